/*
 * Exercises reading and changing the host name and domain on the real /etc/hostname and
 * /etc/hosts. Each test writes both files, calls a getter or setter, and compares the result and
 * the bytes left behind. The domain has no file of its own: it is the rest of the qualified name
 * in a hosts line that also lists the bare host name. Both setters may therefore edit the same
 * line. The tests need root and a system whose files may be overwritten.
 */
#include <vxa_admin/vxa_admin_hostname.h>

#include <pb/cxx/string.hpp>

#include <gtest/gtest.h>
#include <sys/mount.h>

#include <thread>

#include "vxa_admin/files.hpp"

namespace {

constexpr char qualified[] = "10.0.0.5 box.lab box\n";

void setUp(std::string_view hostname, std::string_view hosts) {
    test::writeFile("/etc/hostname", hostname);
    test::writeFile("/etc/hosts", hosts);
}

std::string outcomeOf(bool (*set)(PbString*, bool*), std::string_view value) {
    // Starts as true, so that an outcome without "reboot" proves that the setter cleared it.
    bool rebootRequired = true;
    const bool success = set(pb::string(value), &rebootRequired);
    return std::string(success ? "success" : "failure") + (rebootRequired ? ", reboot" : "");
}

TEST(Hostname, TheDomainComesFromTheFirstLineThatQualifiesTheHost) {
    // A line counts if its first name is the host name, a dot and a domain, and a later name
    // equals the host name. The later name may differ in case, as BOX does, but the qualified one
    // may not: BOX.lab gives nothing. A bare CR ends a line, and # starts a comment even without a
    // space before it.
    const std::pair<const char*, const char*> cases[] = {
        {"10.0.0.5 box.lab.example loghost BOX\n10.0.0.6 box.later box\n", "lab.example"},
        {"10.0.0.5 boxer.lab box\r10.0.0.5 box.lab box#comment", "lab"},
        {"#10.0.0.5 box.lab box\n", "(null)"},
        {"10.0.0.5 box.lab other # box\n", "(null)"},
        {"10.0.0.5 box.lab\n10.0.0.5 box box\n10.0.0.5 box. box\n10.0.0.5 BOX.lab box\n", "(null)"},
    };
    for (const auto& [hosts, domain] : cases) {
        setUp(" box \n", hosts);
        EXPECT_EQ(test::text(vxaAdminDomain()), domain) << hosts;
    }
}

TEST(Hostname, RenamingEditsEveryLineOfTheHostAndNoOther) {
    setUp("box\n",
          "# caf\xE9 \v\f\r\n10.0.0.5  box.lab  Box loghost # the box\n\n::5 box.v6 box\n10.0.0.6  boxer.lab box");
    EXPECT_EQ(outcomeOf(vxaAdminSetHostname, " gate\n"), "success, reboot");
    EXPECT_EQ(test::readFile("/etc/hostname"), "gate\n");
    // Edited lines are joined again with tabs, while others keep their spacing and even bytes that
    // are not UTF-8. Every line now ends in a line feed, so the CR is gone and the last line has
    // gained one.
    EXPECT_EQ(test::readFile("/etc/hosts"),
              "# caf\xE9 \v\f\n10.0.0.5\tgate.lab\tgate\tloghost\t# the box\n\n::5\tgate.v6\tgate\n10.0.0.6  boxer.lab "
              "box\n");
}

TEST(Hostname, ANewDomainEditsOnlyTheFirstLine) {
    setUp("box\n", "10.0.0.5 box.lab box loghost\n::5 box.lab box\n");
    EXPECT_EQ(outcomeOf(vxaAdminSetDomain, "corp.example"), "success, reboot");
    EXPECT_EQ(test::readFile("/etc/hosts"), "10.0.0.5\tbox.corp.example\tbox\n::5 box.lab box\n");
}

TEST(Hostname, TheSameNameOrAnUnfitOneChangesNothing) {
    setUp("box\n", qualified);
    EXPECT_EQ(outcomeOf(vxaAdminSetHostname, "BOX"), "success");
    EXPECT_EQ(outcomeOf(vxaAdminSetDomain, "Lab"), "success");
    // Written as it is, the value with a line feed would become a hosts entry of its own.
    for (const char* value : {"", " ", "a b", "a\n6.6.6.6\tbank", "a\x7F", "bücher", "a#b"}) {
        EXPECT_EQ(outcomeOf(vxaAdminSetHostname, value), "failure") << value;
        EXPECT_EQ(outcomeOf(vxaAdminSetDomain, value), "failure") << value;
    }
    EXPECT_EQ(test::readFile("/etc/hostname"), "box\n");
    EXPECT_EQ(test::readFile("/etc/hosts"), qualified);
}

TEST(Hostname, NothingIsSetWithoutANameOrWithoutHosts) {
    for (const auto& [hostname, hosts] : {std::pair{"\n", qualified}, {"b\xF6x", qualified}, {"box", ""}}) {
        setUp(hostname, hosts);
        EXPECT_EQ(outcomeOf(vxaAdminSetHostname, "gate"), "failure") << hostname;
        EXPECT_EQ(outcomeOf(vxaAdminSetDomain, "corp"), "failure") << hostname;
        // With empty hosts the name file is unchanged too, so the hosts are examined before the
        // name is written.
        EXPECT_EQ(test::readFile("/etc/hostname"), hostname);
    }
}

TEST(Hostname, TheNameHasChangedEvenIfTheHostsCannotBeReplaced) {
    setUp("box\n", qualified);
    // A file bound onto itself is a mount point: it can be read, but no other file can be renamed
    // over it. The checks up to umount() are not ASSERTs, since an early return would leave the
    // mount in place.
    ASSERT_EQ(mount("/etc/hosts", "/etc/hosts", nullptr, MS_BIND, nullptr), 0);
    EXPECT_EQ(outcomeOf(vxaAdminSetDomain, "corp"), "failure");
    EXPECT_EQ(outcomeOf(vxaAdminSetHostname, "gate"), "success, reboot");
    umount("/etc/hosts");
    EXPECT_EQ(test::text(vxaAdminHostname()), "gate");
    EXPECT_EQ(test::readFile("/etc/hosts"), qualified);
}

TEST(Hostname, ConcurrentChangesDoNotUndoEachOther) {
    setUp("box\n", qualified);
    const auto changeOften = [](bool (*set)(PbString*, bool*), std::string stem) {
        for (int count = 1; count <= 50; ++count) {
            EXPECT_TRUE(set(pb::string(stem + std::to_string(count)), nullptr));
        }
    };
    // Both threads rewrite the same line. If one worked from a stale copy, it would put back an
    // old host or domain, and the final line could lack one of the two last values.
    std::thread other(changeOften, vxaAdminSetHostname, "host");
    changeOften(vxaAdminSetDomain, "domain");
    other.join();
    EXPECT_EQ(test::readFile("/etc/hosts"), "10.0.0.5\thost50.domain50\thost50\n");
}

}  // namespace
