/// Reading text in the format of the Unicode Character Database.
#pragma once

#include <string>
#include <vector>

namespace test {

using Fields = std::vector<std::string>;

/// The lines that a shell command prints, cut at each ";". Comments and headings are left out.
std::vector<Fields> readDataFile(const char* command);

/// The characters of a field such as "0044 0307".
std::u32string parseCharacters(const std::string& field);

}  // namespace test
