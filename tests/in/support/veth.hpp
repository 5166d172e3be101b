#pragma once

#include <in/in_nw_interface.h>

#include <gtest/gtest.h>

#include <string>

namespace test {

/// Runs `ip` with these words.
std::string ip(const std::string& arguments);

/// The table's interface of that name, or null.
Ref<InNwInterface> interface(const char* name);

/// Has a pair of links: "near", which is down and has the MAC address 02:00:00:00:00:01, and "far", which is up.
class VethTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Starts the module anew, which is quicker than waiting for it to poll. No object may be alive.
    static void reload();

    /// What `ip` shows of "near", link-local addresses aside: "up 10.0.0.1/24 fd00::1/64", or "down".
    static std::string near();
    static testing::AssertionResult nearBecomes(const std::string& expected);
};

}  // namespace test
