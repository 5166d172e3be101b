/// Stores as text, for compact tables of cases.
///
///     const Ref options = inOptionsRestore(test::store("port 5060 \n dns { domain example.org }"));
///     EXPECT_STORE(Ref(inOptionsStore(options)), "port 5060 \n dns { domain example.org }");
#pragma once

#include <pb/pb_store.h>

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace test {

/// The store of a standard text; a malformed one fails the test. Members are separated by line feeds, and a closing
/// brace or bracket needs white space before it.
Ref<PbStore> store(std::string_view standardText);

/// The standard text, or "(null)".
std::string storeText(PbStore* store);

/// Addresses, texts and nesting only, as they arrive over IPC: "a=1 list.0=x empty.", or "(null)".
std::string storePaths(PbStore* store);

}  // namespace test

/// Expects the entries of the standard text, with their types, whatever its layout.
#define EXPECT_STORE(actual, standardText) \
    EXPECT_EQ(test::storeText(actual), test::storeText(test::store(standardText)))
