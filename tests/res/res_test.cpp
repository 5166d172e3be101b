#include <res/res.h>

#include <pb/cxx/path.hpp>
#include <pb/cxx/scope.hpp>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "support/command.hpp"

namespace {

std::optional<std::string> resolve(const char* text) {
    const Ref name = resNameTryDecode(pb::string(text));
    const Ref path = name ? resNameTryResolve(name) : nullptr;
    return path ? pb::systemPath(path) : std::nullopt;
}

/// The content of the file, which the directory that comes with it holds by the name's last component.
std::optional<std::string> open(const char* text) {
    const Ref name = resNameTryDecode(pb::string(text));
    int directory = -1;
    const pb::Descriptor file(name ? resNameTryOpen(name, &directory) : -1);
    const pb::Descriptor holder(directory);
    if (!file) {
        EXPECT_EQ(directory, -1) << text;
        return std::nullopt;
    }
    struct stat opened, held;
    const std::string entry = std::strrchr(text, '/') ? std::strrchr(text, '/') + 1 : text;
    EXPECT_EQ(fstat(file.get(), &opened), 0);
    EXPECT_EQ(fstatat(holder.get(), entry.c_str(), &held, AT_SYMLINK_NOFOLLOW), 0) << text;
    EXPECT_EQ(opened.st_ino, held.st_ino) << text;
    char content[64];
    const ssize_t length = read(file.get(), content, sizeof content);
    return std::string(content, std::max<ssize_t>(length, 0));
}

TEST(Resource, NamesCannotLeaveTheDirectory) {
    test::outputOf({"sh", "-ec", R"(
        mkdir -p /opt/drevisk/vornixad/res/packages && cd /opt/drevisk/vornixad/res
        printf shipped >packages/a.rpm
        touch ../outside
        ln -s /etc/passwd file-link
        ln -s /etc directory-link
        mkfifo fifo)"});
    EXPECT_EQ(resolve("packages/a.rpm"), "/opt/drevisk/vornixad/res/packages/a.rpm");
    EXPECT_EQ(open("packages/a.rpm"), "shipped");
    for (const char* text : {"", "missing", "packages", "/etc/passwd", "../outside", "packages/../../outside",
                             "..\\outside", "file-link", "directory-link/passwd", "fifo"}) {
        EXPECT_EQ(resolve(text), std::nullopt) << text;
        EXPECT_EQ(open(text), std::nullopt) << text;
    }
}

}  // namespace
