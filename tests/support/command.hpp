#pragma once

#include <string>
#include <vector>

namespace test {

/// Runs a program from the PATH and gives its standard output. The test fails unless it exits with 0.
std::string outputOf(std::vector<std::string> arguments);

}  // namespace test
