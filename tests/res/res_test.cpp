/*
 * Checks that a resource name leads to a regular file inside the resource directory, and to
 * nothing when it names a directory, a link, a fifo or a place outside.
 */
#include <res/res.h>

#include <pb/cxx/path.hpp>

#include <gtest/gtest.h>

#include "support/command.hpp"

namespace {

std::optional<std::string> resolve(const char* text) {
    const Ref name = resNameTryDecode(pb::string(text));
    const Ref path = name ? resNameTryResolve(name) : nullptr;
    return path ? pb::systemPath(path) : std::nullopt;
}

TEST(Resource, NamesCannotLeaveTheDirectory) {
    // With -e the script stops at the first failed step, and ln -s fails if the link exists, so
    // the directory has to be fresh.
    test::outputOf({"sh", "-ec", R"(
        mkdir -p /opt/drevisk/vornixad/res/packages && cd /opt/drevisk/vornixad/res
        printf shipped >packages/a.rpm
        touch ../outside
        ln -s /etc/passwd file-link
        ln -s /etc directory-link
        mkfifo fifo)"});
    EXPECT_EQ(resolve("packages/a.rpm"), "/opt/drevisk/vornixad/res/packages/a.rpm");
    for (const char* text : {"", "missing", "packages", "/etc/passwd", "../outside", "packages/../../outside",
                             "..\\outside", "file-link", "directory-link/passwd", "fifo"}) {
        EXPECT_EQ(resolve(text), std::nullopt) << text;
    }
}

}  // namespace
