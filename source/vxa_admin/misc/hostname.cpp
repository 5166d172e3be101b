#include <vxa_admin/vxa_admin_hostname.h>

#include <in/in_dns_idna.h>
#include <pb/cxx/string.hpp>

#include <algorithm>

#include "base/answers.hpp"
#include "base/components.hpp"
#include "base/system_files.hpp"
#include "base/text.hpp"
#include "base/waiting_calls.hpp"
#include "misc/hosts_file.hpp"

using namespace vxa_admin;

namespace {

constexpr char hostnameFile[] = "/etc/hostname";
constexpr char hostsFile[] = "/etc/hosts";

enum class Outcome { failed, unchanged, changed };

bool report(Outcome outcome, bool* rebootRequired) {
    if (rebootRequired) {
        *rebootRequired = outcome == Outcome::changed;
    }
    return outcome != Outcome::failed;
}

/// Whether the text is exactly one field in a line of /etc/hosts.
bool isOneField(PbString* text) {
    const auto fits = [](PbChar character) { return character > U' ' && character <= U'~' && character != U'#'; };
    return pbStringLength(text) > 0 && std::ranges::all_of(pb::chars(text), fits);
}

/// A label in its ASCII form is letters, digits and inner hyphens (RFC 1123). IDNA without the STD3 rules also lets
/// through "-rf" and "a;id", which the boot refuses as a host name and a program may take for an option.
bool isHostLabel(std::string_view label) {
    return isPlainName(label, "-") && !label.ends_with('-');
}

bool isHostDomain(Ref<PbString> asciiDomain) {
    const std::string domain = pb::utf8(asciiDomain);
    return std::ranges::all_of(fieldsOf(domain, '.'), isHostLabel);
}

std::optional<std::string> trimmedField(Ref<PbString> text) {
    pbStringTrim(text.slot());
    return isOneField(text) ? std::optional(pb::utf8(text)) : std::nullopt;
}

std::optional<std::string> currentHostname() {
    const std::string content = readSystemFile(hostnameFile).value_or("");
    const std::string_view name = trimmed(content);
    const bool isAscii = std::ranges::all_of(name, [](unsigned char byte) { return byte < 0x80; });
    return !name.empty() && isAscii ? std::optional<std::string>(name) : std::nullopt;
}

Outcome changeHostname(const std::string& newHost) {
    const SystemFileEditor editor;
    const std::optional host = currentHostname();
    if (!host) {
        return Outcome::failed;
    }
    if (lowerCase(*host) == lowerCase(newHost)) {
        return Outcome::unchanged;
    }
    const std::optional content = readSystemFile(hostsFile);
    if (!content || content->empty() || !editor.replace(hostnameFile, newHost + '\n')) {
        return Outcome::failed;
    }
    // The name has changed by now, even if this fails.
    editor.replace(hostsFile, hosts::withHostRenamed(*content, *host, newHost));
    return Outcome::changed;
}

Outcome changeDomain(const std::string& newDomain) {
    const SystemFileEditor editor;
    const std::optional host = currentHostname();
    const std::optional content = readSystemFile(hostsFile);
    const std::optional domain = host && content ? hosts::domainOf(*content, *host) : std::nullopt;
    if (!domain) {
        return Outcome::failed;
    }
    if (lowerCase(*domain) == lowerCase(newDomain)) {
        return Outcome::unchanged;
    }
    return editor.replace(hostsFile, hosts::withDomain(*content, *host, newDomain)) ? Outcome::changed
                                                                                    : Outcome::failed;
}

void vxaAdmin___Hostname(PbObj*, IpcServerRequest* request) {
    answer(request, "currentHostname", vxaAdminHostname());
}

void vxaAdmin___SetHostname(PbObj*, IpcServerRequest* request) {
    const auto isValid = [](PbString* name) {
        return isOneField(name) && inDnsIdnaLabelOk(name) && isHostLabel(pb::utf8(Ref(inDnsIdnaLabelToAscii(name))));
    };
    setAndAnswer(request, "newHostname", isValid, vxaAdminSetHostname);
}

void vxaAdmin___Domain(PbObj*, IpcServerRequest* request) {
    answer(request, "currentDomain", vxaAdminDomain());
}

void vxaAdmin___SetDomain(PbObj*, IpcServerRequest* request) {
    const auto isValid = [](PbString* name) {
        return isOneField(name) && inDnsIdnaDomainNameOk(name) && isHostDomain(inDnsIdnaDomainNameToAscii(name));
    };
    setAndAnswer(request, "newDomain", isValid, vxaAdminSetDomain);
}

constexpr ipc::Function functions[] = {
    {"vxaAdminHostname", mayWait<vxaAdmin___Hostname>},
    {"vxaAdminSetHostname", mayWait<vxaAdmin___SetHostname>},
    {"vxaAdminDomain", mayWait<vxaAdmin___Domain>},
    {"vxaAdminSetDomain", mayWait<vxaAdmin___SetDomain>},
};
constinit ipc::FunctionSet registered{functions};

}  // namespace

PB_DEFINE_COMPONENT(vxaAdmin___HostnameIpc, registered);

PB_NEW(PbString) vxaAdminHostname() {
    const std::optional host = currentHostname();
    return host ? pb::string(*host) : nullptr;
}

bool vxaAdminSetHostname(PbString* newHostname, bool* rebootRequired) {
    PB_ASSERT(newHostname);
    const std::optional name = trimmedField(newHostname);
    return report(name ? changeHostname(*name) : Outcome::failed, rebootRequired);
}

PB_NEW(PbString) vxaAdminDomain() {
    const std::optional host = currentHostname();
    const std::optional content = readSystemFile(hostsFile);
    const std::optional domain = host && content ? hosts::domainOf(*content, *host) : std::nullopt;
    return domain ? pb::string(*domain) : nullptr;
}

bool vxaAdminSetDomain(PbString* newDomain, bool* rebootRequired) {
    PB_ASSERT(newDomain);
    const std::optional name = trimmedField(newDomain);
    return report(name ? changeDomain(*name) : Outcome::failed, rebootRequired);
}
