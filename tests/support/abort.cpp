/*
 * Builds the regular expression that a death test matches against the report of an abort.
 */
#include "support/abort.hpp"

namespace test {
namespace {

std::string reportLine(std::string_view label, std::string_view value) {
    if (value.empty()) {
        return {};
    }
    std::string pattern = ".*" + std::string(label);
    for (const char ch : value) {
        // Signs with a meaning in regular expressions get a backslash, so that ( ch ) becomes \(
        // ch \).
        if (std::string_view(R"(\^$.|?*+()[{)").find(ch) != std::string_view::npos) {
            pattern += '\\';
        }
        pattern += ch;
    }
    return pattern;
}

}  // namespace

std::string abortReport(std::string_view message, std::string_view expression) {
    return "  ABORT\n" + reportLine("Message   : ", message) + reportLine("Expression: ", expression);
}

}  // namespace test
