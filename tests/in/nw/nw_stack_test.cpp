#include <in/in_nw_stack.h>

#include <cs/cs_object.h>
#include <pb/cxx/string.hpp>

#include <linux/if_ether.h>
#include <net/if.h>
#include <netinet/in.h>
#include <netpacket/packet.h>
#include <poll.h>
#include <sys/resource.h>

#include <algorithm>
#include <memory>

#include "in/support/link_events.hpp"
#include "in/support/stack.hpp"
#include "in/support/veth.hpp"
#include "support/command.hpp"
#include "support/descriptors.hpp"
#include "support/store.hpp"
#include "support/wait.hpp"

namespace {

using NwStack = test::VethTest;
using Bytes = std::vector<uint8_t>;

/// The configuration of a stack that sets "near" up.
std::string config(const std::string& address, const std::string& network) {
    return "interfaceIdentifier near\nstatus true\nlayer3UnicastAddress \"" + address + "\"\nlayer3Network \"" +
           network + "\"\n";
}

Ref<InNwOptions> options(const std::string& text) {
    return inNwOptionsRestore(test::store(text));
}

Ref<PbObj> createObject(const char* name, const char* sort, const std::string& text) {
    return csObjectTableTryCreateObject(pb::string(name), pb::string(sort), test::store(text));
}

/// Receives the ARP frames that arrive at "far".
class ArpListener {
public:
    ArpListener() {
        const sockaddr_ll far = {.sll_family = AF_PACKET,
                                 .sll_protocol = htons(ETH_P_ARP),
                                 .sll_ifindex = static_cast<int>(if_nametoindex("far"))};
        EXPECT_EQ(bind(socket_.get(), reinterpret_cast<const sockaddr*>(&far), sizeof far), 0);
    }

    Bytes next() {
        pollfd readable = {.fd = socket_.get(), .events = POLLIN};
        Bytes frame(ETH_FRAME_LEN);
        frame.resize(poll(&readable, 1, test::patienceMs) == 1 ? read(socket_.get(), frame.data(), frame.size()) : 0);
        return frame;
    }

private:
    const pb::Descriptor socket_{socket(AF_PACKET, SOCK_RAW | SOCK_CLOEXEC, 0)};
};

/// The announcement of 10.0.0.<host> by "near".
Bytes announcement(uint8_t host) {
    // clang-format off
    return {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,  2, 0, 0, 0, 0, 1,  0x08, 0x06,
            0, 1,  0x08, 0x00,  6,  4,  0, 1,
            2, 0, 0, 0, 0, 1,  10, 0, 0, host,
            0, 0, 0, 0, 0, 0,  10, 0, 0, host};
    // clang-format on
}

TEST_F(NwStack, StacksOfTheDatabaseFollowTheirCondition) {
    ArpListener arp;
    const Ref condition = createObject("active", "CS_CONDITION", "value false");
    createObject("v4", "IN_NW_STACK", config("10.0.0.1", "10.0.0.0/24") + "csConditionName active");
    createObject("v6", "IN_NW_STACK", config("fd00::1", "fd00::/64") + "csConditionName active");
    EXPECT_EQ(near(), "down");

    csConditionSetValue(csConditionFrom(condition), true);
    EXPECT_TRUE(nearBecomes("up 10.0.0.1/24 fd00::1/64"));
    for (int count = 0; count < 3; ++count) {
        EXPECT_EQ(arp.next(), announcement(1));
    }

    csConditionSetValue(csConditionFrom(condition), false);
    EXPECT_TRUE(nearBecomes("down"));
    for (const char* name : {"v4", "v6", "active"}) {
        csObjectTableDelObject(pb::string(name));
    }
}

TEST_F(NwStack, OtherOptionsReplaceTheAddressAndReleaseTakesItBack) {
    Ref stack = inNwStackCreate(options(config("10.0.0.1", "10.0.0.0/24")), nullptr);
    EXPECT_EQ(near(), "up 10.0.0.1/24");
    EXPECT_EQ(Ref(inNwStackStateInterface(Ref(inNwStackState(stack)))).get(), test::interface("near").get());

    ArpListener arp;
    inNwStackSetOptions(stack, options(config("10.0.0.2", "10.0.0.0/8")));
    EXPECT_EQ(arp.next(), announcement(2));
    EXPECT_TRUE(nearBecomes("up 10.0.0.2/8"));

    stack = nullptr;
    EXPECT_TRUE(nearBecomes("down"));
}

TEST_F(NwStack, WaitsForItsInterfaceAndPutsBackALostAddress) {
    test::ip("link set near name away");
    reload();
    const Ref stack = inNwStackCreate(options(config("10.0.0.1", "10.0.0.0/24")), nullptr);
    EXPECT_FALSE(inNwStackStateHasInterface(Ref(inNwStackState(stack))));

    test::ip("link set away name near");
    ASSERT_TRUE(test::waitUntil(stack, inNwStackUpdateAddSignalable,
                                [&] { return inNwStackStateHasInterface(Ref(inNwStackState(stack))); }));
    EXPECT_EQ(near(), "up 10.0.0.1/24");

    const Ref interface = test::interface("near");
    ASSERT_TRUE(test::waitUntil(interface, inNwInterfaceUpdateAddSignalable, [&] {
        return inNwInterfaceStateLayer3HasUnicastAddress(Ref(inNwInterfaceState(interface)), test::address("10.0.0.1"));
    }));
    test::ip("address flush dev near");
    EXPECT_TRUE(nearBecomes("up 10.0.0.1/24"));
}

TEST_F(NwStack, RetriesWhatTheKernelRefuses) {
    // Linux has no IPv6 on a link whose MTU is below 1280.
    test::ip("link set near mtu 1000");
    const Ref stack = inNwStackCreate(options(config("fd00::1", "fd00::/64")), nullptr);
    EXPECT_EQ(near(), "up");

    test::ip("link set near mtu 1500");
    EXPECT_TRUE(nearBecomes("up fd00::1/64"));
}

TEST_F(NwStack, AnAddressOutsideItsNetworkFailsAtGrowingIntervals) {
    const Ref thirdFailure = pbSignalCreate();
    const auto record = [](PbObj* signal, PbString*, bool notable, PbString* text) {
        if (notable && pb::chars(text).ends_with(U"starting timer (400 ms)")) {
            pbSignalAssert(pbSignalFrom(signal));
        }
    };
    const Ref recorder = trRecorderCreate(record, thirdFailure.obj());

    const Ref stack = inNwStackCreate(options(config("10.0.0.1", "192.168.0.0/24")), nullptr);
    EXPECT_TRUE(test::waitFor(thirdFailure));
    EXPECT_EQ(near(), "up");
}

/// The lines that stacks trace while it lives.
class TraceLines {
public:
    /// From now on, `waitFor` looks only at lines traced later.
    void mark() {
        const pb::MonitorGuard guard(lines_->monitor);
        mark_ = lines_->texts.size();
    }

    /// True once `count` lines since the mark have the text.
    bool waitFor(std::string_view text, int64_t count = 1) {
        for (const int64_t deadline = pbTimestamp() + test::patienceMs;;) {
            pb::MonitorGuard guard(lines_->monitor);
            const Ref added = lines_->added;
            const auto& texts = lines_->texts;
            const auto hasText = [&](const std::string& line) { return line.find(text) != line.npos; };
            if (std::count_if(texts.begin() + mark_, texts.end(), hasText) >= count) {
                return true;
            }
            guard.leave();
            if (pbTimestamp() >= deadline) {
                return false;
            }
            test::waitFor(added, pbTimestampDiff(deadline, pbTimestamp()));
        }
    }

private:
    struct Lines : pb::Object<Lines> {
        static constexpr char sortName[] = "TEST___LINES";
        const Ref<PbMonitor> monitor = pbMonitorCreate();
        std::vector<std::string> texts;
        Ref<PbSignal> added = pbSignalCreate();
    };

    static void record(PbObj* closure, PbString*, bool, PbString* text) {
        Lines& lines = *pb::as<Lines>(closure);
        const pb::MonitorGuard guard(lines.monitor);
        lines.texts.push_back(pb::utf8(text));
        pb::assertAndRenew(lines.added);
    }

    const Ref<Lines> lines_ = pb::make<Lines>();
    const Ref<TrRecorder> recorder_ = trRecorderCreate(record, pb::obj(lines_.get()));
    size_t mark_ = 0;
};

double cpuSeconds() {
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) { return time.tv_sec + time.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

constexpr char retried[] = "starting timer";
constexpr char refusedDeletion[] = "[in___NwStackImpRevert()] in___NwInterfaceTryDelLayer3UnicastAddress(): false";
constexpr char leftForAnother[] = "kept, claimed on the link: 10.0.0.1";

/// A stack that applied 10.0.0.1 to "near" under the condition "active", what else is on the link, and a program
/// that adds to the link while the process has no descriptor to spare.
struct Trial {
    TraceLines lines;
    Ref<PbObj> condition = createObject("active", "CS_CONDITION", "value true");
    Ref<InNwStack> stack =
        inNwStackCreate(options(config("10.0.0.1", "10.0.0.0/24") + "csConditionName active"), nullptr);
    Ref<InNwStack> successor;
    Ref<InNwStack> neighbour;
    std::unique_ptr<test::LinkEvents> events;
    test::Companion otherProgram{{"ip", "-batch", "-"}};

    ~Trial() {
        stack = successor = neighbour = nullptr;
        csObjectTableDelObject(pb::string("active"));
    }

    void setCondition(bool value) { csConditionSetValue(csConditionFrom(condition), value); }
    void reconfigure(const char* address) { inNwStackSetOptions(stack, options(config(address, "10.0.0.0/24"))); }
    void createSuccessor(const char* address) {
        successor = inNwStackCreate(options(config(address, "10.0.0.0/24")), nullptr);
    }
};

/// What a shortage of descriptors may cost the link. Deleting an address takes descriptors, and setting a link up or
/// down does not, so a stack can do the one and not the other while there are none.
struct ShortageCase {
    const char* name;
    void (*before)(Trial&);  ///< Before the link is watched.
    void (*during)(Trial&);
    void (*after)(Trial&);
    std::string afterwards;         ///< What `near()` shows in the end.
    int64_t downs;                  ///< How often "near" may go down from the shortage on.
    std::vector<std::string> kept;  ///< What must never be deleted.
};

void nothing(Trial&) {}

void promoteSecondaries(Trial&) {
    test::outputOf({"sysctl", "-w", "net.ipv4.conf.near.promote_secondaries=1"});
}

void addNeighbour(Trial& trial) {
    trial.neighbour = inNwStackCreate(options(config("fd00::1", "fd00::/64")), nullptr);
}

/// The other program adds a route and an address once the link is up again after the reset.
void reconfigureBesideAnotherProgram(Trial& trial) {
    trial.reconfigure("10.0.0.2");
    ASSERT_TRUE(trial.lines.waitFor(retried));
    ASSERT_TRUE(trial.events->waitUntil([&] { return trial.events->downs() == 1 && trial.events->isUp(); }));
    trial.otherProgram.write("route add 192.0.2.0/24 dev near\naddress add fd00::9/64 dev near nodad\n");
    ASSERT_TRUE(trial.events->waitUntil(
        [&] { return trial.events->saw("192.0.2.0/24 dev near") && trial.events->saw("fd00::9/64"); }));
    trial.lines.mark();
    ASSERT_TRUE(trial.lines.waitFor(retried, 2));
}

void reconfigure(Trial& trial) {
    trial.reconfigure("10.0.0.2");
    ASSERT_TRUE(trial.lines.waitFor(retried, 3));
}

void reconfigureAndBack(Trial& trial) {
    trial.reconfigure("10.0.0.2");
    ASSERT_TRUE(trial.lines.waitFor(retried));
    trial.lines.mark();
    trial.reconfigure("10.0.0.1");
    ASSERT_TRUE(trial.lines.waitFor(retried, 2));
}

void release(Trial& trial) {
    trial.stack = nullptr;
    ASSERT_TRUE(trial.lines.waitFor(retried, 2));
}

/// Until the released stack's next try is 1.6 s away, long enough for a successor to come first.
void releaseForLong(Trial& trial) {
    trial.stack = nullptr;
    ASSERT_TRUE(trial.lines.waitFor("starting timer (1600 ms)"));
}

void replaceByEqualOptions(Trial& trial) {
    trial.stack = nullptr;
    ASSERT_TRUE(trial.lines.waitFor(refusedDeletion));
    trial.createSuccessor("10.0.0.1");
    ASSERT_TRUE(trial.lines.waitFor(leftForAnother));
}

void replaceByOtherOptions(Trial& trial) {
    trial.stack = nullptr;
    ASSERT_TRUE(trial.lines.waitFor(refusedDeletion));
    trial.createSuccessor("10.0.0.2");
    trial.lines.mark();
    ASSERT_TRUE(trial.lines.waitFor(retried, 3));
}

void succeed(Trial& trial) {
    trial.createSuccessor("10.0.0.1");
    ASSERT_TRUE(trial.lines.waitFor(leftForAnother));
}

void setConditionFalseThenTrue(Trial& trial) {
    trial.setCondition(false);
    ASSERT_TRUE(trial.events->waitUntil([&] { return trial.events->downs() == 1; }));
    trial.setCondition(true);
    ASSERT_TRUE(trial.events->waitUntil([&] { return trial.events->isUp(); }));
}

// Linux drops the routes through a link when its last IPv4 address goes, and it takes the secondary addresses with the
// primary one unless it is told to promote them; so only then can a route of another program outlast the change.
// clang-format off
const ShortageCase shortageCases[] = {
    {"Reconfigured", nothing, reconfigureBesideAnotherProgram, nothing,
     "up 10.0.0.2/24 fd00::9/64", 1, {"fd00::9/64"}},
    {"ReconfiguredWhereSecondariesArePromoted", promoteSecondaries, reconfigureBesideAnotherProgram, nothing,
     "up 10.0.0.2/24 fd00::9/64", 1, {"192.0.2.0/24", "fd00::9/64"}},
    {"ReconfiguredAndBack", nothing, reconfigureAndBack, nothing,
     "up 10.0.0.1/24", 2, {"10.0.0.1/24"}},
    {"ReconfiguredBesideAnotherStack", addNeighbour, reconfigure, nothing,
     "up 10.0.0.2/24 fd00::1/64", 0, {"fd00::1/64"}},
    {"Released", nothing, release, nothing,
     "down", 1, {}},
    {"ReplacedByEqualOptions", nothing, replaceByEqualOptions, nothing,
     "up 10.0.0.1/24", 1, {"10.0.0.1/24"}},
    {"ReplacedByOtherOptions", nothing, replaceByOtherOptions, nothing,
     "up 10.0.0.2/24", 1, {}},
    {"ReleasedThenSucceeded", nothing, releaseForLong, succeed,
     "up 10.0.0.1/24", 1, {"10.0.0.1/24"}},
    {"ConditionFalseThenTrue", nothing, setConditionFalseThenTrue, nothing,
     "up 10.0.0.1/24", 1, {}},
};
// clang-format on

void PrintTo(const ShortageCase& row, std::ostream* out) {
    *out << row.name;
}

class NwStackShortage : public test::VethTest, public testing::WithParamInterface<ShortageCase> {};

/// What a stack could not take back during the shortage, it takes back after it; but only what it put there, once,
/// and nothing that another stack or another program has put there.
TEST_P(NwStackShortage, CostsTheLinkNothingThatItsStacksDoNotChange) {
    const ShortageCase& row = GetParam();
    Trial trial;
    ASSERT_EQ(near(), "up 10.0.0.1/24");
    row.before(trial);
    trial.events = std::make_unique<test::LinkEvents>();
    const double cpuBefore = cpuSeconds();
    {
        const test::DescriptorShortage shortage;
        row.during(trial);
    }
    EXPECT_LT(cpuSeconds() - cpuBefore, 0.1);
    row.after(trial);
    EXPECT_TRUE(nearBecomes(row.afterwards));
    ASSERT_TRUE(trial.events->catchUp());
    EXPECT_LE(trial.events->downs(), row.downs);
    // Linux does not report the routes that it drops with a link that goes down.
    const std::string now = test::ip("address show dev near") + test::ip("route show dev near");
    for (const std::string& kept : row.kept) {
        EXPECT_EQ(trial.events->deletions(kept), 0) << kept;
        EXPECT_NE(now.find(kept), now.npos) << kept;
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, NwStackShortage, testing::ValuesIn(shortageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NwOptions, RestoringDropsWhatIsNotValid) {
    const Ref restored = options(R"(
        interfaceIdentifier eth0
        csConditionName ""
        status perhaps
        layer3UnicastAddress "224.0.0.1"
        layer3Network "10.1.2.3/8"
    )");
    EXPECT_STORE(Ref(inNwOptionsStore(restored)),
                 "interfaceIdentifier eth0\nstatus false\nlayer3Network \"10.0.0.0/8\"");
}

}  // namespace
