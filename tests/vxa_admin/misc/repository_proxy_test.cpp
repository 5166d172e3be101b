/*
 * Tests how the package manager's proxy settings are read from and written to /etc/yum.conf, and
 * how a single proxy is restored from and stored to a settings store. Proxies are flattened to
 * "host port user password", with "-" for none, so that one string shows a whole result. Reading
 * and writing meet in that one file: what configure() writes, configured() parses again. The tests
 * overwrite or delete the real file, so they need root and cannot run in parallel.
 */
#include <vxa_admin/vxa_admin_repository_proxy_data.h>

#include <pb/cxx/string.hpp>

#include <gtest/gtest.h>
#include <unistd.h>

#include "support/store.hpp"
#include "vxa_admin/files.hpp"

namespace {

std::string describe(const Ref<VxaAdminProxyData>& proxy) {
    if (!proxy) {
        return "-";
    }
    return test::text(vxaAdminProxyDataHostname(proxy)) + ' ' + std::to_string(vxaAdminProxyDataPort(proxy)) + ' ' +
           test::text(vxaAdminProxyDataUsername(proxy)) + ' ' + test::text(vxaAdminProxyDataPassword(proxy));
}

/// The HTTP entry of the file, then the HTTPS entry.
std::string configured() {
    const Ref data = vxaAdminRepositoryProxyData();
    return describe(vxaAdminRepositoryProxyDataHttp(data)) + ", " + describe(vxaAdminRepositoryProxyDataHttps(data));
}

bool configure(const char* stored) {
    // An empty text restores to data without any proxy, and writing that removes the proxy lines.
    return vxaAdminSetRepositoryProxyData(Ref(vxaAdminRepositoryProxyDataRestore(test::store(stored))));
}

TEST(RepositoryProxy, IsReadFromTheMainSection) {
    // Separate user name and password lines complete an http URL but not an https one, and their
    // values are taken literally, so "a%20=b" stays. Inside the URL the password is
    // percent-decoded, "p%40ss" to "p@ss", and wins over the separate line. A user without a
    // colon, a missing port, a port above 65535, an empty host or another scheme leaves no proxy
    // at all.
    const std::pair<const char*, const char*> cases[] = {
        {"proxy=http://gate:3128/\nproxy_username=ann\nproxy_password=a%20=b", "gate 3128 ann a%20=b, -"},
        {"proxy_username=ann\nproxy= https://[::1]:443 \nproxy_password=x", "-, ::1 443 (null) (null)"},
        {"proxy=http://:p%40ss@gate:1\nproxy_username=ann\nproxy_password=unused", "gate 1 ann p@ss, -"},
        {"[repository]\nproxy=http://gate:3128", "-, -"},
        {"proxy=http://ann@gate:3128", "-, -"},
        {"proxy=http://gate", "-, -"},
        {"proxy=http://gate:65536", "-, -"},
        {"proxy=http://[]:80", "-, -"},
        {"proxy=socks5://gate:1080", "-, -"},
    };
    for (const auto& [lines, expected] : cases) {
        // The entry before [main] belongs to no section and must never show up in a result.
        test::writeFile("/etc/yum.conf", std::string("proxy=http://early:1\n[main]\n") + lines);
        EXPECT_EQ(configured(), expected) << lines;
    }
}

TEST(RepositoryProxy, WritingReplacesOnlyTheProxyLinesOfTheMainSection) {
    const std::string rest = "\n[repository]\nproxy=_none_\n";
    test::writeFile("/etc/yum.conf", "[main]\nproxy = http://old:1\n# caf\xC3\xA9\nproxy_password=old\n" + rest);

    // Both entries are given, but the file ends up with only the HTTP one.
    EXPECT_TRUE(
        configure("http { hostname gate \n port 3128 \n username ann \n password secret } \n"
                  "https { hostname other \n port 443 }"));
    // The old lines are found despite the spaces around "=", and the new ones go after the last
    // text of the section, before the blank line. The proxy line of the other section stays.
    EXPECT_EQ(test::readFile("/etc/yum.conf"),
              "[main]\n# caf\xC3\xA9\nproxy=http://gate:3128\nproxy_username=ann\nproxy_password=secret\n" + rest);

    EXPECT_TRUE(configure(""));
    EXPECT_EQ(test::readFile("/etc/yum.conf"), "[main]\n# caf\xC3\xA9\n" + rest);
}

TEST(RepositoryProxy, WhatIsWrittenReadsBack) {
    // Starts without a [main] section, so writing has to provide one for the entry to be found
    // again.
    test::writeFile("/etc/yum.conf", "");
    EXPECT_TRUE(configure("https { hostname \"::1\" \n port 443 \n password \"a@b:c\" }"));
    // The two spaces enclose an empty user name: one that was not set reads back as empty here,
    // not as "(null)". The "@" and ":" of the password would split a URL if they were written
    // unescaped.
    EXPECT_EQ(configured(), "-, ::1 443  a@b:c");
}

TEST(RepositoryProxy, AValueCannotAddLines) {
    test::writeFile("/etc/yum.conf", "[main]\n");
    for (const auto set : {vxaAdminProxyDataSetHostname, vxaAdminProxyDataSetUsername, vxaAdminProxyDataSetPassword}) {
        // U+2028 is the Unicode line separator, refused just like LF and CR.
        for (const char* value : {"x\ngpgcheck=0", "x\rgpgcheck=0", "x\u2028gpgcheck=0"}) {
            // A fresh proxy each time leaves the tested value as the only possible reason for the
            // refusal.
            Ref proxy = vxaAdminProxyDataCreate(pb::string("gate"), 80);
            set(proxy.slot(), pb::string(value));
            Ref data = vxaAdminRepositoryProxyDataCreate();
            vxaAdminRepositoryProxyDataSetHttp(data.slot(), proxy);
            EXPECT_FALSE(vxaAdminSetRepositoryProxyData(data)) << value;
        }
    }
    EXPECT_EQ(test::readFile("/etc/yum.conf"), "[main]\n");
}

TEST(RepositoryProxy, AFileThatIsNotUtf8CannotBeReadOrChanged) {
    // A Latin-1 letter, a stray continuation byte, a code point above U+10FFFF, and a sequence that the end cuts short.
    for (const char* undecodable : {"proxy_username=caf\xE9\n", "# \x80\n", "# \xF4\x90\x80\x80\n", "# \xC3"}) {
        // The proxy line itself is valid, yet one bad sequence, even in a comment, makes the whole
        // file unreadable and keeps it from being rewritten.
        const std::string content = std::string("[main]\nproxy=http://gate:3128\n") + undecodable;
        test::writeFile("/etc/yum.conf", content);
        EXPECT_FALSE(Ref(vxaAdminRepositoryProxyData())) << undecodable;
        EXPECT_FALSE(configure("http { hostname other \n port 80 }")) << undecodable;
        EXPECT_EQ(test::readFile("/etc/yum.conf"), content);
    }
}

TEST(RepositoryProxy, AMissingFileIsNotCreated) {
    unlink("/etc/yum.conf");
    EXPECT_FALSE(configure("http { hostname gate \n port 80 }"));
    // Null stands for a file that could not be read; a readable file without a proxy gives data
    // with two empty entries instead.
    EXPECT_FALSE(Ref(vxaAdminRepositoryProxyData()));
}

TEST(ProxyData, RestoresWhatIsValidAndStoresThePasswordOnlyOnRequest) {
    const auto restored = [](const std::string& stored) {
        return Ref(vxaAdminProxyDataTryRestore(test::store(stored)));
    };
    EXPECT_EQ(describe(restored("hostname \"\" \n port 80")), "-");
    EXPECT_EQ(describe(restored("hostname gate \n port 0")), "-");

    // The plain password is there to show that it is no fallback: if passwordBase64 is present but
    // cannot be decoded, the proxy is still restored, but without a password.
    const std::string gate = "hostname gate \n port 80 \n password plain \n";
    // Not base64; FF FE and a stray continuation byte, which are no UTF-8.
    for (const char* undecodable : {"?", "//4=", "gA=="}) {
        EXPECT_EQ(describe(restored(gate + "passwordBase64 \"" + undecodable + "\"")), "gate 80 (null) (null)")
            << undecodable;
    }
    // A byte order mark at the start is kept as part of the password, not stripped.
    EXPECT_EQ(describe(restored(gate + "passwordBase64 \"77u/YQ==\"")), "gate 80 (null) \uFEFFa");
    const Ref proxy = restored(gate + "passwordBase64 \"w6Q=\"");
    EXPECT_EQ(describe(proxy), "gate 80 (null) ä");
    // Without the request the password is left out entirely; with it, only the base64 form is
    // stored, even though a plain one was restored from as well.
    EXPECT_EQ(test::storePaths(Ref(vxaAdminProxyDataStore(proxy, false))), "hostname=gate port=80");
    EXPECT_EQ(test::storePaths(Ref(vxaAdminProxyDataStore(proxy, true))), "hostname=gate passwordBase64=w6Q= port=80");
}

}  // namespace
