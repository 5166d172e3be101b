#include <in/in_pcap_writer.h>

#include <in/in_pcap_tcp_channel.h>
#include <in/in_pcap_udp_channel.h>
#include <pb/pb_buffer_byte_sink.h>
#include <pb/cxx/buffer.hpp>

#include <fstream>
#include <latch>
#include <thread>
#include <vector>

#include "in/support/stack.hpp"
#include "in/support/tcp.hpp"
#include "in/support/udp.hpp"
#include "support/abort.hpp"
#include "support/command.hpp"
#include "support/wait.hpp"

namespace {

using namespace std::string_view_literals;

class Pcap : public testing::Test {
protected:
    /// The timestamp 5000 is 1700000000 seconds after 1970.
    static Ref<InPcapWriter> writerOn(PbByteSink* sink, int64_t sizeLimit) {
        return inPcapWriterCreate(sink, 5000, Ref(pbTimeTryCreateFromTimeT(1700000000)), sizeLimit);
    }

    Ref<InPcapWriter> writer(int64_t sizeLimit = -1) const {
        return writerOn(Ref(pbBufferByteSinkByteSink(file)), sizeLimit);
    }

    /// A record of 120 bytes.
    bool writeRecord(InPcapWriter* writer) const {
        return inPcapWriterWriteIp(writer, 5000, 253, host, host, data.data(), 84);
    }

    std::string written() const { return std::string(pb::byteText(Ref(pbBufferByteSinkBuffer(file)))); }

    std::string tcpdump() const {
        std::ofstream("/tmp/capture.pcap") << written();
        return test::outputOf({"tcpdump", "-Z", "root", "-n", "-tt", "-S", "-r", "/tmp/capture.pcap"});
    }

    const Ref<PbBufferByteSink> file = pbBufferByteSinkCreate();
    const Ref<InAddress> host = test::address("192.0.2.1");
    const std::vector<uint8_t> data = std::vector<uint8_t>(100000, 'x');
};

TEST_F(Pcap, TheFileIsBigEndianWithoutChecksums) {
    const uint8_t payload[] = {'h', 'i'};
    const Ref channel = inPcapUdpChannelCreate(writer(), test::udpAddress("1.2.3.4", 5));
    inPcapUdpChannelSentData(channel, 5001, test::udpAddress("6.7.8.9", 10), payload, 2);
    EXPECT_EQ(written(),
              "\xA1\xB2\xC3\xD4\0\2\0\4\0\0\0\0\0\0\0\0\0\0\xFF\xFF\0\0\0\x65"
              "\x65\x53\xF1\0\0\0\x03\xE8\0\0\0\x1E\0\0\0\x1E"
              "\x45\0\0\x1E\0\0\0\0\xFF\x11\0\0\1\2\3\4\6\7\x08\x09"
              "\0\5\0\x0A\0\x0A\0\0hi"sv);
}

TEST_F(Pcap, TcpDataIsCutIntoNumberedSegments) {
    const Ref pcap = writer();
    const Ref local = test::tcpAddress("192.0.2.1", 40001);
    const Ref v4 = inPcapTcpChannelCreate(pcap, local, test::tcpAddress("192.0.2.2", 40002));
    inPcapTcpChannelSentData(v4, 5000, data.data(), 100000);
    inPcapTcpChannelReceivedData(v4, 6234, data.data(), 3);
    inPcapTcpChannelSentData(v4, 6500, nullptr, 0);
    inPcapTcpChannelSentData(v4, 7000, data.data(), 1);
    const Ref mixed = inPcapTcpChannelCreate(pcap, local, test::tcpAddress("fd00::2", 40002));
    inPcapTcpChannelSentData(mixed, 4999, data.data(), 65476);

    EXPECT_EQ(
        tcpdump(),
        R"(1700000000.000000 IP 192.0.2.1.40001 > 192.0.2.2.40002: Flags [none], seq 1:65496, win 65535, length 65495
1700000000.000000 IP 192.0.2.1.40001 > 192.0.2.2.40002: Flags [none], seq 65496:100001, win 65535, length 34505
1700000001.234000 IP 192.0.2.2.40002 > 192.0.2.1.40001: Flags [none], seq 1:4, win 65535, length 3
1700000002.000000 IP 192.0.2.1.40001 > 192.0.2.2.40002: Flags [none], seq 100001:100002, win 65535, length 1
1699999999.999000 IP6 ::192.0.2.1.40001 > fd00::2.40002: Flags [none], seq 1:65476, win 65535, length 65475
1699999999.999000 IP6 ::192.0.2.1.40001 > fd00::2.40002: Flags [none], seq 65476:65477, win 65535, length 1
)");
}

TEST_F(Pcap, ADatagramIsCutToOnePacket) {
    const Ref channel = inPcapUdpChannelCreate(writer(), test::udpAddress("192.0.2.1", 40001));
    inPcapUdpChannelSentData(channel, 5000, test::udpAddress("192.0.2.2", 40002), data.data(), 65535);
    inPcapUdpChannelReceivedData(channel, 5001, test::udpAddress("fd00::2", 40002), data.data(), 65535);
    inPcapUdpChannelReceivedData(channel, 5002, test::udpAddress("192.0.2.3", 40003), nullptr, 0);
    inPcapUdpChannelSentData(channel, INT64_MAX, test::udpAddress("192.0.2.3", 40003), nullptr, 0);

    EXPECT_EQ(tcpdump(),
              "1700000000.000000 IP 192.0.2.1.40001 > 192.0.2.2.40002: UDP, length 65507\n"
              "1700000000.001000 IP6 fd00::2.40002 > ::192.0.2.1.40001: UDP, length 65487\n"
              "1700000000.002000 IP 192.0.2.3.40003 > 192.0.2.1.40001: UDP, length 0\n"
              "0.000000 IP 192.0.2.1.40001 > 192.0.2.3.40003: UDP, length 0\n");
}

TEST_F(Pcap, TheRecordThatCrossesTheLimitIsTheLastWhoeverWrites) {
    constexpr int threadCount = 4;
    const Ref pcap = writer(1000 * 120 + 1);
    EXPECT_TRUE(writeRecord(pcap));
    {
        std::latch ready(threadCount);
        std::vector<std::jthread> threads;
        for (int i = 0; i < threadCount; ++i) {
            threads.emplace_back([&] {
                ready.arrive_and_wait();
                for (int count = 0; count < 1000; ++count) {
                    writeRecord(pcap);
                }
            });
        }
    }
    EXPECT_FALSE(writeRecord(pcap));
    EXPECT_EQ(written().size(), 24 + 1001 * 120);
    EXPECT_TRUE(test::waitFor(pcap, inPcapWriterEndAddSignalable));
    EXPECT_FALSE(inPcapWriterError(pcap));
}

TEST_F(Pcap, AFailingSinkEndsTheWriterAtItsFirstRecord) {
    const Ref broken = pb___ByteSinkCreate([](PbObj*, const uint8_t*, int64_t) { return false; },
                                           [](PbObj*) { return true; }, nullptr);
    const Ref pcap = writerOn(broken, -1);
    EXPECT_FALSE(inPcapWriterEnd(pcap));
    EXPECT_FALSE(writeRecord(pcap));
    EXPECT_TRUE(inPcapWriterEnd(pcap));
    EXPECT_TRUE(test::waitFor(pcap, inPcapWriterErrorAddSignalable));
}

using PcapDeathTest = Pcap;

TEST_F(PcapDeathTest, APacketMustBeOfOneVersionAndFit) {
    EXPECT_ABORT(inPcapWriterWriteIp(writer(), 0, 6, host, test::address("::1"), nullptr, 0), "inAddressVersion(");
    EXPECT_ABORT(inPcapWriterWriteIp(writer(), 0, 6, host, host, data.data(), 65516), "totalLength <= 65535");
}

}  // namespace
