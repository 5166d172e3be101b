/*
 * Checks how server options are read from a store, written back, defaulted and validated.
 * Restoring drops invalid values without complaint, whereas the setters abort on them.
 */
#include <ipc/ipc_server_options.h>

#include <pb/cxx/string.hpp>

#include <gtest/gtest.h>

#include "support/abort.hpp"
#include "support/store.hpp"

namespace {

TEST(ServerOptions, KeepWhatIsValidOfAStore) {
    constexpr char everything[] =
        "identifier \"a b\" \n transport IPC_TRANSPORT_TLS \n inStackName a \n insStackName b \n inQosStackName c \n"
        "inFilterName d \n port 12100 \n maxFrameSize 0";
    // With "full" set, defaults are written out too: "transport 1" comes back as TCP with port
    // 12101 and the default frame size. Without it just the values that were given appear, even
    // where they equal a default, as port 12100 does for TLS. A frame size of 0 is kept but -1 is
    // dropped, and ports 0 and 65536 are out of range.
    const struct {
        const char* given;
        bool full;
        const char* stored;
    } cases[] = {
        {"", false, ""},
        {"", true, "transport IPC_TRANSPORT_TLS \n port 12100 \n maxFrameSize 40000000"},
        {"transport 1", true, "transport IPC_TRANSPORT_TCP \n port 12101 \n maxFrameSize 40000000"},
        {everything, false, everything},
        {"transport 2 \n port 0 \n maxFrameSize -1 \n inStackName \"a b\" \n other 1", false, ""},
        {"transport UDP \n port 65536 \n identifier { a b }", false, ""},
    };
    for (const auto& [given, full, stored] : cases) {
        const Ref options = ipcServerOptionsRestore(test::store(given));
        EXPECT_STORE(Ref(ipcServerOptionsStore(options, full)), stored) << given;
    }
}

TEST(ServerOptions, OnlyADefaultPortFollowsTheTransport) {
    const Ref defaults = ipcServerOptionsCreate();
    // Both handles start with the same options; setting through the slot must change this one and
    // leave "defaults" alone.
    Ref options = defaults;
    ipcServerOptionsSetTransport(options.slot(), IPC_TRANSPORT_TCP);
    EXPECT_EQ(ipcServerOptionsPort(options), 12101);
    EXPECT_EQ(ipcServerOptionsPort(defaults), 12100);

    // The same number as the TCP default, but now set explicitly, so going back to TLS must not
    // turn it into 12100.
    ipcServerOptionsSetPort(options.slot(), 12101);
    ipcServerOptionsSetTransportDefault(options.slot());
    EXPECT_EQ(ipcServerOptionsPort(options), 12101);
    EXPECT_FALSE(ipcServerOptionsEquals(options, defaults));

    ipcServerOptionsSetPortDefault(options.slot());
    EXPECT_TRUE(ipcServerOptionsEquals(options, defaults));
}

TEST(ServerOptions, RefuseInvalidValues) {
    Ref options = ipcServerOptionsCreate();
    EXPECT_ABORT(ipcServerOptionsSetTransport(options.slot(), 2), "IPC_TRANSPORT_OK( transport )");
    // A store with this name would merely lose the entry.
    EXPECT_ABORT(ipcServerOptionsSetInStackName(options.slot(), pb::string("a b")),
                 "csObjectRecordNameOk( inStackName )");
}

}  // namespace
