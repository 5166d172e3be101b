// Every reader gets the same input, since all of them take lines of text.

#include "fuzz/fuzz.hpp"
#include "misc/hosts_file.hpp"
#include "misc/loader_output.hpp"
#include "misc/shadow_file.hpp"
#include "misc/yum_conf_file.hpp"
#include "network/interfaces_file.hpp"
#include "service/sshd_config_file.hpp"
#include "service/systemctl_output.hpp"

using namespace vxa_admin;

namespace {

void checkHosts(std::string_view content) {
    if (hosts::domainOf(content, "box")) {
        // The lookup must now succeed under the new name; which domain it finds is not compared,
        // while the next check does expect the exact one.
        PB_ASSERT(hosts::domainOf(hosts::withHostRenamed(content, "box", "gate"), "gate"));
        PB_ASSERT(hosts::domainOf(hosts::withDomain(content, "box", "corp"), "box") == "corp");
    }
}

void checkSshdConfig(std::string_view content) {
    const Ref config = sshd_config::parse(content);
    const std::string edited = sshd_config::withAddresses(content, config);
    // The edited text is parsed anew, because the first config describes the text before the edit.
    // A second pass must then find nothing more to change.
    PB_ASSERT(sshd_config::withAddresses(edited, sshd_config::parse(edited)) == edited);
}

void checkYumConf(std::string_view content) {
    const Ref data = yum_conf::parse(content);
    if (const std::optional edited = yum_conf::withProxy(content, data)) {
        // Both sides are optionals, so a second edit that returns nothing fails just as a
        // different text does.
        PB_ASSERT(yum_conf::withProxy(*edited, yum_conf::parse(*edited)) == edited);
    }
}

}  // namespace

void fuzz::run(std::string_view input) {
    checkHosts(input);
    checkSshdConfig(input);
    checkYumConf(input);
    // From here on the results are dropped: these readers only have to return on whatever input
    // they get.
    shadow::userState(input, "ann", 20000);
    interfaces::parse(input);
    systemctl::unitFileState(input, "web.service");
    systemctl::parseStatus(input);

    const tr::Stream trace("FUZZER");
    loader::parseDetailed(input, pb::string("vornix"), trace);
    loader::parseSimple(input, pb::string("vornix"), trace);
}
