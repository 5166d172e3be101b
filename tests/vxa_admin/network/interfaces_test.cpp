#include <vxa_admin/vxa_admin_interfaces.h>

#include <pb/cxx/string.hpp>

#include <gtest/gtest.h>

#include "vxa_admin/files.hpp"

namespace {

TEST(Interfaces, AcceptsOptionsOnlyInStanzasAndFollowsSources) {
    test::writeFile("/tmp/good.d/a", "allow-hotplug eth0\n");
    test::writeFile("/tmp/good.d/b", "iface eth0 inet dhcp\n");
    test::writeFile("/tmp/bad", "address 10.0.0.5\n");
    const std::pair<const char*, bool> cases[] = {
        {"", true},
        {"# comment\n\nAUTO eth0\n  iface eth0 inet static\n  address 10.0.0.5\n", true},
        {"address 10.0.0.5\niface eth0 inet static\n", false},
        {"# a comment \\\naddress 10.0.0.5\n", true},
        {"# a comment \\\n\naddress 10.0.0.5\n", false},
        {"source /tmp/good.d/* \\\n /tmp/good.d/a\n", true},
        {"auto eth0\nsource /tmp/good.d/a /tmp/bad\n", false},
        {"source /tmp/missing\n", false},
        {"source $(echo /tmp/good.d/a)\n", false},
        {"source /etc/network/interfaces /etc/network/interfaces\n", false},
    };
    for (const auto& [content, accepted] : cases) {
        test::writeFile("/etc/network/interfaces", content);
        EXPECT_EQ(Ref(vxaAdminInterfacesTryCreate(nullptr)) != nullptr, accepted) << content;
    }
    EXPECT_TRUE(Ref(vxaAdminInterfacesTryCreate(pb::string("/tmp/good.d/b"))));
}

}  // namespace
