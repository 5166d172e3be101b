#include "misc/yum_conf_file.hpp"

#include <in/in_tcp_address.h>
#include <iri/iri.h>
#include <pb/pb_nlf_flags.h>
#include <pb/cxx/format.hpp>
#include <pb/cxx/string.hpp>

#include <algorithm>
#include <array>

#include "base/text.hpp"

namespace vxa_admin::yum_conf {
namespace {

constexpr std::string_view mainHeading = "[main]";
constexpr std::array<std::string_view, 3> keys = {"proxy", "proxy_username", "proxy_password"};

/// The value of each key, or null.
using Settings = std::array<Ref<PbString>, keys.size()>;

/// The lines below the heading; none if that is missing.
std::span<std::string_view> mainSection(Pieces& lines) {
    const auto heading = std::ranges::find(lines, mainHeading);
    const auto first = heading == lines.end() ? heading : heading + 1;
    return {first, std::find_if(first, lines.end(), [](std::string_view line) { return line.starts_with('['); })};
}

Settings readSettings(std::string_view content) {
    Pieces lines = linesOf(content);
    Settings settings;
    size_t next = 0;
    for (std::string_view line : mainSection(lines)) {
        if (next < keys.size() && takeUntil(line, '=') == keys[next]) {
            settings[next++] = pb::string(line);
        }
    }
    return settings;
}

/// From "[user:password@]host:port", and the credentials for where that has none. Null if it is malformed.
Ref<VxaAdminProxyData> parseAuthority(std::string_view authority, Ref<PbString> username, Ref<PbString> password) {
    if (std::optional credentials = takeUntil(authority, '@')) {
        const std::optional user = takeUntil(*credentials, ':');
        if (!user) {
            return nullptr;
        }
        if (!user->empty()) {
            username = iriPctDecode(pb::string(*user));
        }
        if (!credentials->empty()) {
            password = iriPctDecode(pb::string(*credentials));
        }
    }

    const size_t colon = authority.rfind(':');
    if (colon == authority.npos) {
        return nullptr;
    }
    const Ref host = pb::string(withoutBrackets(authority.substr(0, colon)));
    const int64_t port = leadingNumber<int64_t>(authority.substr(colon + 1)).value_or(0);
    if (pbStringLength(host) == 0 || !IN_TCP_PORT_OK(port)) {
        return nullptr;
    }

    Ref proxy = vxaAdminProxyDataCreate(host, port);
    if (username) {
        vxaAdminProxyDataSetUsername(proxy.slot(), username);
    }
    if (password) {
        vxaAdminProxyDataSetPassword(proxy.slot(), password);
    }
    return proxy;
}

bool fitsOneLine(PbString* value) {
    const std::u32string_view text = pb::chars(value);
    return text.find(U'\0') == text.npos &&
           pb___NlfFlagsSkipCharsNonNlf(text.data(), std::ssize(text), PB_NLF_FLAGS_ALL) == std::ssize(text);
}

std::optional<Settings> settingsOf(const char* scheme, VxaAdminProxyData* proxy) {
    Ref host = pb::string(withoutBrackets(pb::utf8(Ref(vxaAdminProxyDataHostname(proxy)))));
    if (pbStringLength(host) == 0 || pb::chars(host).find_first_of(U"@/[] \t") != std::u32string_view::npos) {
        return std::nullopt;
    }
    if (pbStringFindChar(host, 0, U':') >= 0) {
        host = pb::format("[%s]", host);
    }
    Ref username = vxaAdminProxyDataUsername(proxy);
    const Ref password = vxaAdminProxyDataPassword(proxy);
    // A password is read only after a user name.
    if (password && !username) {
        username = pbStringCreate();
    }
    const Settings settings = {pb::format("%lc://%s:%i", scheme, host, vxaAdminProxyDataPort(proxy)), username,
                               password};
    const auto fits = [](PbString* value) { return !value || fitsOneLine(value); };
    return std::ranges::all_of(settings, fits) ? std::optional(settings) : std::nullopt;
}

std::optional<Settings> settingsOf(VxaAdminRepositoryProxyData* data) {
    if (const Ref proxy = vxaAdminRepositoryProxyDataHttp(data)) {
        return settingsOf("http", proxy);
    }
    if (const Ref proxy = vxaAdminRepositoryProxyDataHttps(data)) {
        return settingsOf("https", proxy);
    }
    return Settings();
}

/// Also with blanks before the "=", which the package manager accepts.
bool isProxyLine(std::string_view line) {
    const std::optional key = takeUntil(line, '=');
    return key && std::ranges::count(keys, trimmed(*key)) > 0;
}

}  // namespace

Ref<VxaAdminRepositoryProxyData> parse(std::string_view content) {
    const auto [value, username, password] = readSettings(content);
    const std::string text = value ? pb::utf8(value) : "";
    std::string_view url = trimmed(text);

    Ref data = vxaAdminRepositoryProxyDataCreate();
    const bool isHttps = skipPrefix(url, "https://");
    if (isHttps || skipPrefix(url, "http://")) {
        if (const Ref proxy = parseAuthority(url, username, password)) {
            (isHttps ? vxaAdminRepositoryProxyDataSetHttps : vxaAdminRepositoryProxyDataSetHttp)(data.slot(), proxy);
        }
    }
    return data;
}

std::optional<std::string> withProxy(std::string_view content, VxaAdminRepositoryProxyData* data) {
    const std::optional settings = settingsOf(data);
    if (!settings) {
        return std::nullopt;
    }
    Pieces lines = linesOf(content);
    if (std::ranges::count(lines, mainHeading) == 0) {
        lines.push_back(mainHeading);
    }

    // The new lines come last in the section, ahead of the empty ones that set it off from the next.
    std::span section = mainSection(lines);
    while (!section.empty() && trimmed(section.back()).empty()) {
        section = section.first(section.size() - 1);
    }
    std::string edited = joinLines({lines.data(), section.data()});
    for (const std::string_view line : section) {
        if (!isProxyLine(line)) {
            edited.append(line).append("\n");
        }
    }
    for (size_t index = 0; index < keys.size(); ++index) {
        if (PbString* value = (*settings)[index]) {
            edited.append(keys[index]).append("=").append(pb::utf8(value)).append("\n");
        }
    }
    return edited + joinLines({section.data() + section.size(), lines.data() + lines.size()});
}

}  // namespace vxa_admin::yum_conf
