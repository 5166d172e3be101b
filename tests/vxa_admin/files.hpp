/// Setting up and inspecting the sandbox's own system files.
#pragma once

#include <pb/pb_string.h>

#include <string>
#include <string_view>

namespace test {

/// Creates the directories above it too.
void writeFile(const std::string& name, std::string_view content);
/// The content, or "(missing)".
std::string readFile(const std::string& name);

/// Puts a shell script into the place of a program.
void writeScript(const std::string& name, std::string_view body);

/// UTF-8, or "(null)".
std::string text(const Ref<PbString>& string);

}  // namespace test
