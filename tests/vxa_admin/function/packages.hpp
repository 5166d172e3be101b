/// What the tests of the two jobs share.
#pragma once

#include <pb/cxx/string.hpp>

#include <cstdlib>
#include <string>

#include "support/command.hpp"

namespace test {

/// Runs Python statements that may use everything in tests/system/support/packages.py. Gives what they print, without
/// the last line end.
inline std::string withPackages(const std::string& statements) {
    const std::string modules = "PYTHONPATH=" + std::string(std::getenv("VORNIXAD_SOURCE_DIR")) + "/tests/system";
    const std::string output =
        outputOf({"env", modules, "python3", "-Bc", "from support.packages import *\n" + statements});
    return output.substr(0, output.find_last_not_of('\n') + 1);
}

/// Takes a job's queued lines, and ends each with a line feed.
template <class Job>
std::string takeLines(const Ref<Job>& job, PB_NEW(PbString) (*output)(Job*)) {
    std::string lines;
    while (const Ref line = output(job)) {
        lines += pb::utf8(line) + '\n';
    }
    return lines;
}

}  // namespace test
