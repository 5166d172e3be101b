/// What `ip monitor` reports, for the tests of the network library, which include this as "in/support/link_events.hpp".
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "support/command.hpp"
#include "support/wait.hpp"

namespace test {

/// The changes of the links, their addresses and the routes from the start on. A change that is undone a moment later
/// is among them, where a look at the state would miss it.
class LinkEvents {
public:
    /// Watches the links from when it returns, which takes a descriptor or two.
    LinkEvents();

    /// Reads the reports until the condition holds; false if it does not within the patience of a test. It needs no
    /// descriptor.
    bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds patience = defaultPatience);
    /// Reads every report of what has happened until now. It runs `ip`, and so needs descriptors.
    bool catchUp(std::chrono::milliseconds patience = defaultPatience);

    /// How often "near" has gone down since the start, and whether the last report has it up.
    int64_t downs() const { return downs_; }
    bool isUp() const { return up_; }
    /// Whether a report has the text, and how many reports of deletions have it.
    bool saw(std::string_view text) const;
    int64_t deletions(std::string_view text) const;

private:
    static constexpr std::chrono::milliseconds defaultPatience{patienceMs};

    void read(const std::string& line);

    Companion monitor_{{"ip", "monitor", "link", "address", "route"}};
    std::vector<std::string> reports_;
    bool up_;
    int64_t downs_ = 0;
    int64_t markers_ = 0;
};

}  // namespace test
