/*
 * A test fixture that mounts a fresh tmpfs for each test, works inside it and unmounts it
 * afterwards.
 */
#pragma once

#include <pb/cxx/path.hpp>

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace test {

/// Runs each test in the root of an empty file system of its own.
class FileTree : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp() writes the final name into root_, which the later calls then use.
        ASSERT_TRUE(mkdtemp(root_.data()));
        ASSERT_EQ(mount("none", root_.c_str(), "tmpfs", 0, "size=64m"), 0);
        ASSERT_EQ(chdir(root_.c_str()), 0);
    }

    void TearDown() override {
        // A working directory inside the mount would keep it busy and make umount() fail.
        ASSERT_EQ(chdir("/"), 0);
        EXPECT_EQ(umount(root_.c_str()), 0) << "something was left open";
    }

    void shrinkToOnePage() { ASSERT_EQ(mount("none", root_.c_str(), "tmpfs", MS_REMOUNT, "size=4k"), 0); }

    static void put(const std::string& name, std::string_view content) { std::ofstream(name) << content; }

    static std::string get(const std::string& name) {
        return (std::ostringstream() << std::ifstream(name).rdbuf()).str();
    }

private:
    std::string root_ = "/tmp/tree-XXXXXX";
};

}  // namespace test
