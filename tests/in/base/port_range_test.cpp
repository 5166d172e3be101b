/*
 * Runs the same checks on the TCP and the UDP port range. Two structs give the functions of each
 * protocol common names, and the templates take such a struct as their parameter. A mix-up of
 * first port and count would compile unnoticed, so the figures are chosen to expose it.
 */
#include <in/in_tcp_port_range.h>
#include <in/in_udp_port_range.h>

#include <gtest/gtest.h>

#include "support/abort.hpp"
#include "support/store.hpp"

namespace {

// The names must match those in Udp, since the templates refer to them through Protocol.
struct Tcp {
    static constexpr auto create = inTcpPortRangeCreate;
    static constexpr auto firstPort = inTcpPortRangeFirstPort;
    static constexpr auto setFirstPort = inTcpPortRangeSetFirstPort;
    static constexpr auto count = inTcpPortRangeCount;
    static constexpr auto setCount = inTcpPortRangeSetCount;
    static constexpr auto store = inTcpPortRangeStore;
    // The text of the failed condition that an abort is expected to report; it differs by
    // protocol, unlike the one for the count.
    static constexpr const char* portCheck = "IN_TCP_PORT_OK( firstPort )";
};

struct Udp {
    static constexpr auto create = inUdpPortRangeCreate;
    static constexpr auto firstPort = inUdpPortRangeFirstPort;
    static constexpr auto setFirstPort = inUdpPortRangeSetFirstPort;
    static constexpr auto count = inUdpPortRangeCount;
    static constexpr auto setCount = inUdpPortRangeSetCount;
    static constexpr auto store = inUdpPortRangeStore;
    static constexpr const char* portCheck = "IN_UDP_PORT_OK( firstPort )";
};

/// The two figures have one type, so only their values tell a first port from a count.
template <class Protocol>
void expectEachFigureInItsPlace() {
    Ref range = Protocol::create(5060, 10);
    EXPECT_EQ(Protocol::firstPort(range), 5060);
    EXPECT_EQ(Protocol::count(range), 10);
    EXPECT_STORE(Ref(Protocol::store(range)), "firstPort 5060 \n count 10");

    Protocol::setFirstPort(range.slot(), 1);
    // From port 1, a count of 65535 reaches exactly port 65535, so both figures are valid at this
    // limit.
    Protocol::setCount(range.slot(), 65535);
    EXPECT_STORE(Ref(Protocol::store(range)), "firstPort 1 \n count 65535");
}

template <class Protocol>
void expectEachCheckOnItsFigure() {
    // A count of 0 is allowed while a first port of 0 is not, so checks applied to the wrong
    // figure would abort here.
    Ref range = Protocol::create(1, 0);
    EXPECT_ABORT(Ref(Protocol::create(0, 10)), Protocol::portCheck);
    EXPECT_ABORT(Ref(Protocol::create(5060, 65536)), "count >= 0 && count <= 65535");
    // The setters must apply the same limits as the constructor, here one above the highest port
    // and one below the lowest count.
    EXPECT_ABORT(Protocol::setFirstPort(range.slot(), 65536), Protocol::portCheck);
    EXPECT_ABORT(Protocol::setCount(range.slot(), -1), "count >= 0 && count <= 65535");
}

TEST(PortRange, KeepsEachFigureInItsPlace) {
    expectEachFigureInItsPlace<Tcp>();
    expectEachFigureInItsPlace<Udp>();
}

TEST(PortRange, ChecksEachFigureByItsOwnRule) {
    expectEachCheckOnItsFigure<Tcp>();
    expectEachCheckOnItsFigure<Udp>();
}

}  // namespace
