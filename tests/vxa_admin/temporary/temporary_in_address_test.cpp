#include <vxa_admin/vxa_admin_temporary_in_address.h>

#include <tr/tr.h>
#include <pb/cxx/string.hpp>

#include <gtest/gtest.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>

#include "support/command.hpp"
#include "support/descriptors.hpp"
#include "support/runtime.hpp"
#include "support/status.hpp"
#include "support/store.hpp"
#include "support/wait.hpp"

namespace {

Ref<InAddress> parse(const char* address) {
    return inAddressTryCreateFromString(pb::string(address));
}

Ref<VxaAdminTemporaryInAddressOptions> optionsFor(const char* interface, const char* address, int64_t bits) {
    return vxaAdminTemporaryInAddressOptionsCreate(pb::string(interface), parse(address), bits);
}

/// Once it is up or has ended.
Ref<VxaAdminTemporaryInAddress> settled(VxaAdminTemporaryInAddressOptions* options) {
    const Ref held = vxaAdminTemporaryInAddressCreate(options, nullptr);
    EXPECT_TRUE(test::waitUntil(held, vxaAdminTemporaryInAddressUpdateAddSignalable, [&] {
        return vxaAdminTemporaryInAddressUp(held) || vxaAdminTemporaryInAddressEnd(held);
    }));
    return held;
}

bool loopbackHas(const std::string& network) {
    return test::outputOf({"ip", "address", "show", "lo"}).find(" " + network + " ") != std::string::npos;
}

/// The status ends with the thread, so by then nothing is left to happen.
void releaseAndAwait(Ref<VxaAdminTemporaryInAddress> held) {
    const Ref status = vxaAdminTemporaryInAddressCsStatus(held);
    held = nullptr;
    EXPECT_FALSE(test::statusUp(status));
    EXPECT_TRUE(test::waitUntil(status, csStatusUpdateAddSignalable, [&] { return csStatusEnd(status); }));
}

TEST(TemporaryInAddress, IsThereWhileTheHandleLives) {
    for (const auto& [address, bits] : {std::pair{"192.0.2.10", 24}, {"2001:db8::10", 48}}) {
        const std::string network = address + ("/" + std::to_string(bits));
        Ref held = settled(optionsFor("lo", address, bits));
        EXPECT_TRUE(vxaAdminTemporaryInAddressUp(held));
        EXPECT_FALSE(vxaAdminTemporaryInAddressError(held));
        EXPECT_TRUE(test::statusUp(Ref(vxaAdminTemporaryInAddressCsStatus(held))));
        EXPECT_TRUE(loopbackHas(network));

        releaseAndAwait(std::move(held));
        EXPECT_FALSE(loopbackHas(network));
    }
}

TEST(TemporaryInAddress, AReleaseBeforeItIsUpLeavesNothing) {
    releaseAndAwait(vxaAdminTemporaryInAddressCreate(optionsFor("lo", "192.0.2.11", 32), nullptr));
    EXPECT_FALSE(loopbackHas("192.0.2.11/32"));
}

TEST(TemporaryInAddress, AFailureRemovesNothing) {
    Ref prefixTooLong = optionsFor("lo", "2001:db8::1", 64);
    vxaAdminTemporaryInAddressOptionsSetAddress(prefixTooLong.slot(), parse("192.0.2.12"));

    for (const Ref<VxaAdminTemporaryInAddressOptions>& options :
         {optionsFor("lo", "127.0.0.1", 8), optionsFor("absent0", "192.0.2.12", 24), prefixTooLong}) {
        Ref held = settled(options);
        EXPECT_TRUE(vxaAdminTemporaryInAddressError(held) && vxaAdminTemporaryInAddressEnd(held));
        EXPECT_FALSE(vxaAdminTemporaryInAddressUp(held));
        releaseAndAwait(std::move(held));
    }
    EXPECT_TRUE(loopbackHas("127.0.0.1/8"));
}

/// Deleting takes descriptors. What a shortage of them held back is deleted once the shortage has passed.
TEST(TemporaryInAddress, IsDeletedOnceAShortageOfDescriptorsHasPassed) {
    const auto record = [](PbObj* signal, PbString*, bool, PbString* text) {
        if (pb::chars(text).starts_with(U"[vxaAdmin___TemporaryInAddressImpDelAddress()]")) {
            pbSignalAssert(pbSignalFrom(signal));
        }
    };
    Ref held = settled(optionsFor("lo", "192.0.2.14", 32));
    ASSERT_TRUE(vxaAdminTemporaryInAddressUp(held));
    const Ref status = vxaAdminTemporaryInAddressCsStatus(held);
    const Ref failed = pbSignalCreate();
    const Ref recorder = trRecorderCreate(record, failed.obj());
    bool tried = false;
    {
        const test::DescriptorShortage shortage;
        held = nullptr;
        tried = test::waitFor(failed);
    }
    ASSERT_TRUE(tried);
    EXPECT_TRUE(test::waitUntil(status, csStatusUpdateAddSignalable, [&] { return csStatusEnd(status); }));
    EXPECT_FALSE(loopbackHas("192.0.2.14/32"));
}

/// From now on, in this thread and in the threads that it starts, the system call fails with EACCES where its first
/// argument, masked, has that value.
void refuse(long call, uint32_t mask, uint32_t value) {
    const sock_filter program[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<uint32_t>(call), 0, 4),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[0])),
        BPF_STMT(BPF_ALU | BPF_AND | BPF_K, mask),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, value, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EACCES),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog filter = {std::size(program), const_cast<sock_filter*>(program)};
    ASSERT_EQ(prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0), 0);
    ASSERT_EQ(prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter), 0);
}

/// Whether the address has failed; its notable trace lines go to standard error.
bool failsWithCallRefused(long call, uint32_t mask, uint32_t value) {
    const auto record = [](PbObj*, PbString*, bool notable, PbString* text) {
        if (notable) {
            std::fprintf(stderr, "%s\n", pb::utf8(text).c_str());
        }
    };
    const Ref recorder = trRecorderCreate(record, nullptr);
    refuse(call, mask, value);
    return vxaAdminTemporaryInAddressError(settled(optionsFor("lo", "192.0.2.13", 32)));
}

TEST(TemporaryInAddress, TracesTheStepOfOpeningTheSocketThatFailed) {
    const struct {
        long call;
        uint32_t mask;
        uint32_t value;
        const char* line;
    } cases[] = {
        {SYS_socket, ~0u, AF_NETLINK, "creating socket failed: 13"},
        {SYS_bind, 0, 0, "binding socket failed: 13"},
        {SYS_getsockname, 0, 0, "getsockname failed: 13"},
    };
    for (const auto& [call, mask, value, line] : cases) {
        EXPECT_EXIT(test::exitAfterShutdown(failsWithCallRefused(call, mask, value) ? 0 : 1),
                    testing::ExitedWithCode(0),
                    std::string(R"(\[vxaAdmin___TemporaryInAddressImpOpenNetlink\(\)\] )") + line);
    }
}

TEST(TemporaryInAddressOptions, RestoreOnlyWhatIsWholeAndValid) {
    const std::pair<const char*, bool> cases[] = {
        {"interface eth0 \n address 192.0.2.1 \n addressMatchingBits 32", true},
        {"interface eth0 \n address 192.0.2.1 \n addressMatchingBits 33", false},
        {"interface eth0 \n address 192.0.2.1 \n addressMatchingBits -1", false},
        {"interface eth0 \n address \"2001:DB8::1\" \n addressMatchingBits 64", true},
        {"interface eth0 \n address \"2001:DB8::1\" \n addressMatchingBits 65", false},
        {"interface eth0 \n address nowhere \n addressMatchingBits 8", false},
        {"interface eth0 \n address 192.0.2.1", false},
        {"address 192.0.2.1 \n addressMatchingBits 8", false},
    };
    for (const auto& [text, valid] : cases) {
        const Ref options = vxaAdminTemporaryInAddressOptionsTryRestore(test::store(text));
        EXPECT_EQ(test::storePaths(pb::convert(options, vxaAdminTemporaryInAddressOptionsStore)),
                  valid ? test::storePaths(test::store(text)) : "(null)");
    }
    EXPECT_TRUE(pb::equal(optionsFor("eth0", "192.0.2.1", 8), optionsFor("eth0", "192.0.2.1", 24)));
}

}  // namespace
