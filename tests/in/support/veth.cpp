#include "in/support/veth.hpp"

#include <in/in_nw_interfaces.h>
#include <pb/cxx/string.hpp>

#include <iterator>
#include <sstream>

#include "support/command.hpp"
#include "support/runtime.hpp"
#include "support/wait.hpp"

namespace test {
namespace {

std::vector<std::string> words(const std::string& text) {
    std::istringstream stream(text);
    return {std::istream_iterator<std::string>(stream), {}};
}

}  // namespace

std::string ip(const std::string& arguments) {
    return outputOf(words("ip " + arguments));
}

Ref<InNwInterface> interface(const char* name) {
    return inNwInterfacesInterfaceByIdentifier(pb::string(name));
}

void VethTest::SetUp() {
    ip("link add near address 02:00:00:00:00:01 type veth peer name far");
    ip("link set far up");
    reload();
}

void VethTest::TearDown() {
    reload();
    ip("link del far");
}

void VethTest::reload() {
    pbRuntimeShutdown();
    startRuntime(defaultRuntimeFlags(), "in");
}

std::string VethTest::near() {
    std::string shown = ip("link show dev near up").empty() ? "down" : "up";
    for (const std::string& word : words(ip("-brief address show dev near scope global"))) {
        if (word.find('/') != word.npos) {
            shown += " " + word;
        }
    }
    return shown;
}

testing::AssertionResult VethTest::nearBecomes(const std::string& expected) {
    return testing::AssertionResult(waitUntil([&] { return near() == expected; })) << "it is " << near();
}

}  // namespace test
