/*
 * Opens a tun device and runs a thread that gives each IPv4 packet back to the kernel with source
 * and destination swapped, half the round trip after it was read. The constructor finishes setting
 * up the device before it starts the thread, which from then on does all the reading and writing.
 * The destructor wakes the thread through an eventfd and joins it while the members it uses still
 * exist.
 */
#include "ins/support/delay_line.hpp"

#include <fcntl.h>
#include <linux/if_tun.h>
#include <net/if.h>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <vector>

#include "support/command.hpp"

namespace test {
namespace {

constexpr char deviceName[] = "vxdelay0";
constexpr size_t addressesAt = 12;  // in an IPv4 header: the source, then the destination

}  // namespace

DelayLine::DelayLine(std::chrono::milliseconds roundTrip)
    : delay_(roundTrip / 2), tun_(open("/dev/net/tun", O_RDWR | O_CLOEXEC)), stop_(eventfd(0, EFD_CLOEXEC)) {
    ifreq request = {};
    std::strncpy(request.ifr_name, deviceName, IFNAMSIZ - 1);
    // Without the packet information prefix a read starts at the IP header itself, which relay()
    // counts its offsets from.
    request.ifr_flags = IFF_TUN | IFF_NO_PI;
    EXPECT_EQ(ioctl(tun_.get(), TUNSETIFF, &request), 0) << "no tun device";
    // The /24 takes in `far` as well, so the kernel routes packets for it into the device.
    outputOf({"ip", "address", "add", std::string(near) + "/24", "dev", deviceName});
    outputOf({"ip", "link", "set", deviceName, "up"});
    relay_ = std::thread([this] { relay(); });
    // Above the busy loops of a loaded machine and level with the servers' highest workers, so that the path keeps its
    // length however busy they are; it only ever waits for packets.
    const sched_param priority = {.sched_priority = sched_get_priority_max(SCHED_FIFO)};
    pthread_setschedparam(relay_.native_handle(), SCHED_FIFO, &priority);
}

DelayLine::~DelayLine() {
    const uint64_t one = 1;
    EXPECT_EQ(write(stop_.get(), &one, sizeof one), static_cast<ssize_t>(sizeof one));
    relay_.join();
}

void DelayLine::relay() {
    using Clock = std::chrono::steady_clock;
    struct Packet {
        Clock::time_point due;
        std::vector<uint8_t> bytes;
    };
    // Each packet waits equally long on a steady clock, so the queue stays in order of `due` and
    // the front is the next to leave.
    std::deque<Packet> onTheWay;
    for (;;) {
        int timeoutMs = -1;
        if (!onTheWay.empty()) {
            // Rounded up, as 0.4 ms left would otherwise become a timeout of 0 and poll would spin
            // until the packet is due. An overdue packet gives a negative count, which poll would
            // take as no timeout, hence the 0 below.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(onTheWay.front().due - Clock::now());
            timeoutMs = static_cast<int>(std::max<int64_t>(left.count(), 0));
        }
        pollfd watched[] = {{.fd = tun_.get(), .events = POLLIN, .revents = 0},
                            {.fd = stop_.get(), .events = POLLIN, .revents = 0}};
        poll(watched, 2, timeoutMs);
        if (watched[1].revents) {
            return;
        }
        if (watched[0].revents & POLLIN) {
            std::vector<uint8_t> bytes(65536);
            const ssize_t length = read(tun_.get(), bytes.data(), bytes.size());
            if (length >= 20 && bytes[0] >> 4 == 4) {
                bytes.resize(static_cast<size_t>(length));
                // The checksums are sums over both addresses, and so hold.
                std::swap_ranges(&bytes[addressesAt], &bytes[addressesAt + 4], &bytes[addressesAt + 4]);
                onTheWay.push_back({Clock::now() + delay_, std::move(bytes)});
            }
        }
        while (!onTheWay.empty() && onTheWay.front().due <= Clock::now()) {
            const std::vector<uint8_t>& bytes = onTheWay.front().bytes;
            EXPECT_EQ(write(tun_.get(), bytes.data(), bytes.size()), std::ssize(bytes));
            onTheWay.pop_front();
        }
    }
}

}  // namespace test
