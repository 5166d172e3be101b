#include "in/support/link_events.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "in/support/veth.hpp"
#include "support/wait.hpp"

namespace test {
namespace {

/// A line such as "7: near@far: <BROADCAST,MULTICAST,UP,LOWER_UP> mtu 1500 ...", or "" when it is another.
std::string_view nearFlags(std::string_view line) {
    const size_t name = line.find(": near@");
    const size_t start = line.find('<');
    const size_t end = line.find('>');
    const bool fits = name != line.npos && start != line.npos && end != line.npos && name < start && start < end;
    return fits && line.substr(0, name).find_first_not_of("0123456789") == line.npos
               ? line.substr(start + 1, end - start - 1)
               : "";
}

bool hasUp(std::string_view flags) {
    for (size_t start = 0; start <= flags.size();) {
        const size_t comma = std::min(flags.find(',', start), flags.size());
        if (flags.substr(start, comma - start) == "UP") {
            return true;
        }
        start = comma + 1;
    }
    return false;
}

}  // namespace

/// The monitor reports nothing of what happens before it has begun to listen, and does not say when that is: it is
/// asked again, at growing intervals, until it reports a marker.
LinkEvents::LinkEvents() : up_(!ip("link show dev near up").empty()) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(patienceMs);
    for (auto patience = std::chrono::milliseconds(10); !catchUp(patience); patience *= 2) {
        if (std::chrono::steady_clock::now() >= deadline) {
            ADD_FAILURE() << "ip monitor reports nothing";
            return;
        }
    }
}

bool LinkEvents::waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!condition()) {
        const std::optional line = monitor_.readLine(deadline);
        if (!line) {
            return false;
        }
        read(*line);
    }
    return true;
}

/// An address on "far" marks the point: what was reported before it has happened before.
bool LinkEvents::catchUp(std::chrono::milliseconds patience) {
    const std::string marker = "198.51.100." + std::to_string(++markers_) + "/32";
    ip("address add " + marker + " dev far");
    return waitUntil([&] { return saw(marker); }, patience);
}

bool LinkEvents::saw(std::string_view text) const {
    return std::ranges::any_of(reports_, [&](const std::string& report) { return report.find(text) != report.npos; });
}

int64_t LinkEvents::deletions(std::string_view text) const {
    return std::ranges::count_if(reports_, [&](const std::string& report) {
        return report.starts_with("Deleted ") && report.find(text) != report.npos;
    });
}

void LinkEvents::read(const std::string& line) {
    if (const std::string_view flags = nearFlags(line); !flags.empty()) {
        const bool up = hasUp(flags);
        downs_ += up_ && !up;
        up_ = up;
    }
    reports_.push_back(line);
}

}  // namespace test
