/*
 * Runs a shell command and cuts its output into rows of fields, whose hexadecimal numbers can then
 * be turned into characters.
 */
#include "pb/unicode/data_file.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

namespace test {

std::vector<Fields> readDataFile(const char* command) {
    std::vector<Fields> rows;
    FILE* output = popen(command, "r");
    for (char line[1024]; std::fgets(line, sizeof line, output);) {
        const std::string text = line;
        // A line that starts with # or @ is cut to nothing and so gives no fields.
        std::istringstream content(text.substr(0, text.find_first_of("#@\n")));
        Fields fields;
        for (std::string field; std::getline(content, field, ';');) {
            fields.push_back(field);
        }
        if (fields.size() > 1) {
            rows.push_back(std::move(fields));
        }
    }
    EXPECT_EQ(pclose(output), 0) << command;
    return rows;
}

std::u32string parseCharacters(const std::string& field) {
    std::u32string characters;
    char* end = nullptr;
    for (const char* rest = field.c_str(); *rest; rest = end) {
        // strtoul skips the space before a number and leaves end behind its last digit, where the
        // next round starts.
        characters += static_cast<char32_t>(std::strtoul(rest, &end, 16));
    }
    return characters;
}

}  // namespace test
