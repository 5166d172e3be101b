/*
 * Creates function handles and checks that the function table lists them while they live and drops
 * them afterwards, and that a taken or wrongly spelled name aborts.
 */
#include <ipc/ipc_function.h>

#include <pb/cxx/store.hpp>
#include <pb/cxx/string.hpp>
#include <pb/cxx/vector.hpp>

#include <gtest/gtest.h>

#include "support/abort.hpp"

namespace {

void ignore(PbObj*, IpcServerRequest*) {}

std::vector<std::string> functionNames() {
    std::vector<std::string> names;
    for (PbString* name : pb::elements<PbString>(ipcFunctionTableFunctionNamesVector())) {
        names.push_back(pb::utf8(name));
    }
    return names;
}

TEST(Function, IsListedWhileItsHandleLives) {
    const std::vector before = functionNames();
    {
        // The handles are made in reverse order of their names, so the checks of front and back
        // hold through sorting by name and not through order of creation.
        const Ref last = ipcFunctionCreateCstr("zzLast", -1, ignore, nullptr);
        const Ref first = ipcFunctionCreateWcstr(L"aa___First", -1, ignore, nullptr);
        const std::vector names = functionNames();
        EXPECT_EQ(names.front(), "aa___First");
        EXPECT_EQ(names.back(), "zzLast");
        EXPECT_TRUE(ipcFunctionTableHasFunction(pb::string("zzLast")));
        EXPECT_FALSE(ipcFunctionTableHasFunction(pb::string("zz")));

        const Ref table = ipcFunctionTableStore();
        // Counted against the earlier listing because the table has entries of its own, such as
        // "ipcVersion".
        EXPECT_EQ(pbStoreLength(table), before.size() + 2);
        EXPECT_TRUE(pb::readStore(table, "zzLast"));
    }
    // Both handles went out of scope at the brace above, and their names with them.
    EXPECT_EQ(functionNames(), before);
}

TEST(Function, NeedsAFreeNameInCamelCase) {
    EXPECT_ABORT(Ref(ipcFunctionCreateCstr("ipcVersion", -1, ignore, nullptr)).get(),
                 "!pbDictHasStringKey( ipc___FunctionsDict, functionName )");
    EXPECT_ABORT(Ref(ipcFunctionCreateCstr("NOT_CAMEL", -1, ignore, nullptr)).get(), "pbNameCamelCaseOk( name, true )");
}

}  // namespace
