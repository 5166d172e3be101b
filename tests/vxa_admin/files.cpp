#include "vxa_admin/files.hpp"

#include <pb/cxx/string.hpp>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>

namespace test {

void writeFile(const std::string& name, std::string_view content) {
    for (size_t slash = 0; (slash = name.find('/', slash + 1)) != name.npos;) {
        mkdir(name.substr(0, slash).c_str(), 0755);
    }
    EXPECT_TRUE(std::ofstream(name) << content << std::flush) << name;
}

std::string readFile(const std::string& name) {
    std::ifstream file(name);
    return file ? std::string(std::istreambuf_iterator<char>(file), {}) : "(missing)";
}

void writeScript(const std::string& name, std::string_view body) {
    writeFile(name, "#!/bin/sh\n" + std::string(body));
    chmod(name.c_str(), 0755);
}

std::string text(const Ref<PbString>& string) {
    return string ? pb::utf8(string) : "(null)";
}

}  // namespace test
