#include <vxa_admin/vxa_admin_ssh_config.h>

#include <pb/cxx/string.hpp>
#include <pb/cxx/vector.hpp>

#include <gtest/gtest.h>
#include <unistd.h>

#include "support/store.hpp"
#include "vxa_admin/files.hpp"

namespace {

constexpr char configFile[] = "/etc/ssh/sshd_config";

std::string section(const std::string& lines) {
    return "#vornixad - all lines in section below will be overwritten!\n" + lines +
           "#vornixad - all lines in section above will be overwritten!\n";
}

TEST(SshAddress, ReadsTheLinesThatItWrites) {
    const std::pair<const char*, const char*> cases[] = {
        {"ListenAddress 10.0.0.5", "ListenAddress 10.0.0.5"},
        {"ListenAddress\t10.0.0.5 : 22 ", "ListenAddress 10.0.0.5:22"},
        {"ListenAddress ::1", "ListenAddress [::1]"},
        {"ListenAddress [::1]", "ListenAddress [::1]"},
        {"ListenAddress=[::1]:2222", "ListenAddress [::1]:2222"},
        {"Port  65535 # the last", "Port 65535"},
        {"ListenAddress gate.example:22", "(null)"},
        {"ListenAddress 10.0.0.5:22 rdomain red", "(null)"},
        {"ListenAddress [::1]:65536", "(null)"},
        {"ListenAddress", "(null)"},
        {"Port 0", "(null)"},
        {"Port", "(null)"},
        {"#Port 22", "(null)"},
    };
    for (const auto& [line, written] : cases) {
        const Ref address = vxaAdminSshAddressFromConfig(pb::string(line));
        EXPECT_EQ(test::text(pb::convert(address, vxaAdminSshAddressToConfig)), written) << line;
    }
}

TEST(SshConfig, IsAnOrderedSetThatIsCopiedOnWrite) {
    const Ref config = vxaAdminSshConfigTryRestore(
        test::store("addresses { a { address 10.0.0.5 \n port 22 } \n b { address 10.0.0.5 \n port 0 } \n c text \n"
                    "d { address gate \n port 22 } \n e { port 22 } }"));
    Ref changed = config;
    vxaAdminSshConfigSetAddresses(changed.slot(), Ref(pbVectorCreate()));
    EXPECT_EQ(test::storePaths(Ref(vxaAdminSshConfigStore(changed))), "");

    std::string addresses;
    for (VxaAdminSshAddress* address : pb::elements<VxaAdminSshAddress>(vxaAdminSshConfigAddresses(config))) {
        addresses += test::text(vxaAdminSshAddressToString(address)) + ' ';
    }
    EXPECT_EQ(addresses, ":22 10.0.0.5:-1 10.0.0.5:22 ");
}

TEST(SshConfig, TheSectionTakesThePlaceOfAllOtherAddresses) {
    const std::string written = section("Port 2222\n");
    const std::pair<std::string, std::string> cases[] = {
        {"", written},
        {"Port 22\r\n# caf\xE9 \f\nListenAddress gate", "# Port 22\n# caf\xE9 \f\nListenAddress gate\n\n" + written},
        {section("Port 22\nUseDNS no\n") + "Banner none\n\n", "UseDNS no\nBanner none\n\n" + written},
        {"Matchless yes\n  match all\nMatch User ann\n" + section("Port 22\n"),
         "Matchless yes\n\n" + written + "  match all\nMatch User ann\n"},
    };
    const Ref config = vxaAdminSshConfigTryRestore(test::store("addresses { 0 { port 2222 } \n 1 { port none } }"));
    for (const auto& [before, after] : cases) {
        test::writeFile(configFile, before);
        for (int pass = 0; pass < 2; ++pass) {
            EXPECT_TRUE(vxaAdminSetSshdConfig(config));
            EXPECT_EQ(test::readFile(configFile), after);
            EXPECT_EQ(test::readFile("/etc/ssh/sshd_config.bak"), before);
        }
    }
}

TEST(SshConfig, AMissingFileIsNotCreated) {
    unlink(configFile);
    EXPECT_FALSE(vxaAdminSetSshdConfig(Ref(vxaAdminSshConfigCreate())));
    EXPECT_FALSE(Ref(vxaAdminSshdConfig()));
}

}  // namespace
