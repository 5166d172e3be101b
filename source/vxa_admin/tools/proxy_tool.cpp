#include <pb/pb_store_legacy.h>
#include <vxa_admin/vxa_admin_repository_proxy_data.h>
#include <pb/cxx/command_line.hpp>
#include <pb/cxx/string.hpp>
#include <pb/cxx/vector.hpp>

#include "tools/tools.hpp"

namespace vxa_admin {
namespace {

constexpr char hidden[] = "********";

/// What the options ask for one proxy.
struct ProxyChange {
    Ref<PbString> hostname;
    std::optional<int64_t> port;
    Ref<PbString> username;
    Ref<PbString> password;
    bool deletesStrayPassword = false;  ///< Whether giving a password for a proxy without a user deletes the old one.

    pb::CommandLine::Option portOption(const char* name, PbMessageSink* out) {
        return {name, PB_OPT_FLAG_ARGUMENT, [this, name, out](pb::CommandLine& line) {
                    port = line.intValue(1, 65535);
                    return port || pb::fail(out, "invalid %lc: %s", name, line.option());
                }};
    }

    /// Where there is no proxy, it takes both a host name and a port to make one.
    Ref<VxaAdminProxyData> appliedTo(Ref<VxaAdminProxyData> proxy) const {
        const bool namesHost = hostname && pbStringLength(hostname) > 0;
        if (!proxy) {
            return namesHost && port ? withCredentials(vxaAdminProxyDataCreate(hostname, *port)) : nullptr;
        }
        if (namesHost) {
            vxaAdminProxyDataSetHostname(proxy.slot(), hostname);
        }
        if (port) {
            vxaAdminProxyDataSetPort(proxy.slot(), *port);
        }
        return withCredentials(std::move(proxy));
    }

    Ref<VxaAdminProxyData> withCredentials(Ref<VxaAdminProxyData> proxy) const {
        if (username && pbStringLength(username) > 0) {
            vxaAdminProxyDataSetUsername(proxy.slot(), username);
        } else if (username) {
            vxaAdminProxyDataDelUsername(proxy.slot());
            vxaAdminProxyDataDelPassword(proxy.slot());
        }
        const bool hasUser = vxaAdminProxyDataHasUsername(proxy);
        if (password && hasUser && pbStringLength(password) > 0) {
            vxaAdminProxyDataSetPassword(proxy.slot(), password);
        } else if (password && (hasUser || deletesStrayPassword)) {
            vxaAdminProxyDataDelPassword(proxy.slot());
        }
        return proxy;
    }
};

/// In a malformed command line, any value may be the password.
Ref<PbVector> withoutValues(PbVector* arguments) {
    Ref shown = pbVectorCreate();
    for (PbObj* argument : pb::elements(arguments)) {
        const Ref string = pbObjToString(argument);
        const std::u32string_view text = pb::chars(string);
        pbVectorAppendString(shown.slot(), text.starts_with(U"--http") ? pb::string(text.substr(0, text.find('=')))
                                                                       : pb::string(hidden));
    }
    return shown;
}

bool parse(PbVector* argv, ProxyChange& http, ProxyChange& https, PbMessageSink* out) {
    pb::CommandLine line(argv, out);
    const bool parsed = line.parse({
        {"http-hostname", http.hostname},
        {"http-username", http.username},
        {"http-password", http.password},
        http.portOption("http-port", out),
        {"https-hostname", https.hostname},
        {"https-username", https.username},
        {"https-password", https.password},
        https.portOption("https-port", out),
    });
    if (line.malformed()) {
        pb::fail(out, "argv: %o", withoutValues(line.takeRest()));
    }
    return parsed;
}

void show(const char* scheme, const Ref<VxaAdminProxyData>& proxy, PbMessageSink* out) {
    if (proxy) {
        pb::say(out, "%lc -> host=%~s, port=%i, user=%~s, pass=%lc", scheme, vxaAdminProxyDataHostname(proxy),
                vxaAdminProxyDataPort(proxy), vxaAdminProxyDataUsername(proxy),
                vxaAdminProxyDataHasPassword(proxy) ? hidden : "");
    }
}

/// Null for no proxy.
Ref<PbBuffer> contentOf(VxaAdminProxyData* proxy) {
    return proxy ? pbStoreLegacyBinaryEncodeToBuffer(Ref(vxaAdminProxyDataStore(proxy, /*withPassword=*/true)))
                 : nullptr;
}

/// The proxy as it is to be, or null if the options leave it as it is.
Ref<VxaAdminProxyData> changed(const Ref<VxaAdminProxyData>& proxy, const ProxyChange& change) {
    const Ref result = change.appliedTo(proxy);
    return pb::equal(contentOf(result), contentOf(proxy)) ? nullptr : result;
}

}  // namespace

bool proxyTool(PbVector* argv, PbMessageSink* out, PbSignal*) {
    pb::say(out, "+++++++++++++++++++ proxy ++++++++++++++++++++++");
    ProxyChange http;
    ProxyChange https;
    https.deletesStrayPassword = true;
    if (!parse(argv, http, https, out)) {
        return false;
    }

    Ref settings = vxaAdminRepositoryProxyData();
    if (!settings) {
        pb::warn(out, "could not read repository proxy data!");
        settings = vxaAdminRepositoryProxyDataCreate();
    }
    show("http ", vxaAdminRepositoryProxyDataHttp(settings), out);
    show("https", vxaAdminRepositoryProxyDataHttps(settings), out);

    const Ref newHttp = changed(vxaAdminRepositoryProxyDataHttp(settings), http);
    const Ref newHttps = changed(vxaAdminRepositoryProxyDataHttps(settings), https);
    if (!newHttp && !newHttps) {
        return true;
    }
    if (newHttp) {
        vxaAdminRepositoryProxyDataSetHttp(settings.slot(), newHttp);
    }
    if (newHttps) {
        vxaAdminRepositoryProxyDataSetHttps(settings.slot(), newHttps);
    }
    // The file holds one proxy, and beside an HTTP proxy the other would be dropped without a word.
    const bool fits = !newHttps || !vxaAdminRepositoryProxyDataHasHttp(settings);
    return (fits && vxaAdminSetRepositoryProxyData(settings)) ||
           pb::fail(out, "could not write repository proxy data!");
}

}  // namespace vxa_admin
