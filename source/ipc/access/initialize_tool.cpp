// The tool "initialize": it configures an IPC server for this installation, and writes the access file to match.

#include <cs/cs_config_store.h>
#include <in/in_dns_idna.h>
#include <in/in_dns_query.h>
#include <in/in_nw_util.h>
#include <ipc/ipc_access.h>
#include <ipc/ipc_server_options.h>
#include <pb/pb_path_file.h>
#include <pb/pb_path_trust.h>
#include <pb/cxx/message.hpp>
#include <pb/cxx/store.hpp>
#include <pb/cxx/string.hpp>

#include "access/credentials.hpp"
#include "access/initialize_arguments.hpp"
#include "base/components.hpp"

#include <cerrno>
#include <cstring>
#include <optional>

namespace ipc {
namespace {

constexpr char x509StackName[] = "ipcAccessToolInitializeCryX509Stack";
constexpr char tlsStackName[] = "ipcAccessToolInitializeInsStack";
constexpr char networkStackName[] = "ipcAccessToolInitializeInStack";
constexpr char serverName[] = "ipcAccessToolInitializeIpcServer";

constexpr int64_t rsaKeyBits = 4096;

struct TlsMaterial {
    Credentials server;
    Credentials client;
};

bool exists(PbPath* file) {
    return file && pbPathFileExists(file);
}

/// Null, after an error message that says where and why, when the file does not load.
Ref<PbStore> loadConfiguration(PbPath* file, PbMessageSink* out) {
    Ref configuration = cs___ConfigStoreLoadFromFile(file);
    if (!configuration) {
        Ref<PbMessage> error;
        if (!Ref(pb___PathSecretReadStoreStrictly(file, nullptr, error.slot()))) {
            pbMessageSinkWriteMessage(out, error);
        } else {
            pb::fail(out, "%o: is not a configuration file", file);
        }
    }
    return configuration;
}

/// The configuration to add to. Null, after an error message, when merging would lose a file that does not load.
Ref<PbStore> baseConfiguration(const InitializeArguments& arguments, PbMessageSink* out) {
    if (arguments.mode != InitializeMode::merge) {
        return pbStoreCreate();
    }
    Ref<PbString> reason;
    if (exists(arguments.accessFile) && !Ref(ipc___AccessLoadFromFileWithReason(arguments.accessFile, reason.slot()))) {
        reason ? pb::fail(out, "failed to load access file: %o: %s", arguments.accessFile, reason)
               : pb::fail(out, "failed to load access file");
        return nullptr;
    }
    return exists(arguments.configurationFile) ? loadConfiguration(arguments.configurationFile, out)
                                               : Ref(pbStoreCreate());
}

Ref<InOptions> networkOptions(const InitializeArguments& arguments) {
    Ref options = inOptionsCreate();
    if (arguments.loopbackOnly) {
        inOptionsSetFlags(options.slot(), IN_FLAG_LOOPBACK_ONLY);
    }
    if (arguments.interface) {
        inOptionsSetInterface(options.slot(), arguments.interface);
    }
    if (arguments.address) {
        inOptionsSetAddress(options.slot(), arguments.address);
    }
    return options;
}

/// Where the server's stack is going to listen, or null. An address that was given need not be up yet.
Ref<InAddress> serverAddress(const InitializeArguments& arguments) {
    Ref address = arguments.address;
    if (!address) {
        Ref<InNwInterface> primaryInterface;
        Ref<PbVector> interfaces;
        in___NwUtilFindAddressAndInterface(networkOptions(arguments), nullptr, nullptr, address.slot(),
                                           primaryInterface.slot(), interfaces.slot());
    }
    return address;
}

Ref<PbString> hostNameOf(InAddress* address) {
    const Ref stack = inStackCreate(Ref(inOptionsCreate()), nullptr);
    const Ref name = inDnsQueryDomainNameForAddress(stack, address, nullptr, nullptr);
    return name && inDnsIdnaDomainNameOk(name) ? name : nullptr;
}

bool generate(Credentials& credentials, int64_t years, PbMessageSink* out) {
    credentials.privateKey = cryTryGenerateRsaKeyPair(rsaKeyBits);
    if (!credentials.privateKey) {
        return pb::fail(out, "failed to generate RSA key pair");
    }
    credentials.certificate = cryTryGenerateCertificate(credentials.privateKey, nullptr, nullptr, years);
    return credentials.certificate || pb::fail(out, "failed to generate certificate");
}

void putObject(Ref<PbStore>& objects, const char* name, std::string_view sortName, const Ref<PbStore>& config) {
    Ref object = pbStoreCreate();
    pb::put(object, "config", config);
    pb::put(object, "sort", pb::string(sortName));
    pb::put(objects, name, object);
}

void putTlsStacks(Ref<PbStore>& objects, const TlsMaterial& tls) {
    const Ref x509Options = x509OptionsFor(tls.server, tls.client.certificate);
    putObject(objects, x509StackName, "CRY_X509_STACK", cryX509StackOptionsStore(x509Options, false, true));

    // The options name their X.509 stack only in their stored form.
    Ref tlsStore = insStackOptionsStore(Ref(pinningTlsOptions()), false);
    pb::put(tlsStore, "cryX509StackName", pb::string(x509StackName));
    putObject(objects, tlsStackName, "INS_STACK", insStackOptionsStore(Ref(insStackOptionsRestore(tlsStore)), false));
}

Ref<IpcServerOptions> serverOptions(const InitializeArguments& arguments) {
    Ref options = ipcServerOptionsCreate();
    ipcServerOptionsSetIdentifierRandom(options.slot());
    ipcServerOptionsSetInStackName(options.slot(), pb::string(networkStackName));
    ipcServerOptionsSetTransport(options.slot(), arguments.transport);
    if (arguments.transport == IPC_TRANSPORT_TLS) {
        ipcServerOptionsSetInsStackName(options.slot(), pb::string(tlsStackName));
    }
    if (arguments.port) {
        ipcServerOptionsSetPort(options.slot(), *arguments.port);
    }
    return options;
}

void putObjects(Ref<PbStore>& configuration, const InitializeArguments& arguments,
                const std::optional<TlsMaterial>& tls) {
    Ref objects = pb::readStore(configuration, "objects");
    if (!objects) {
        objects = pbStoreCreate();
    }
    if (tls) {
        putTlsStacks(objects, *tls);
    }
    putObject(objects, networkStackName, "IN_STACK", inOptionsStore(networkOptions(arguments), false));
    putObject(objects, serverName, "IPC_SERVER", ipcServerOptionsStore(serverOptions(arguments), false));
    pb::put(configuration, "objects", objects);
}

void deleteSystemIdentifier(Ref<PbStore>& configuration) {
    Ref modules = pb::readStore(configuration, "modules");
    Ref module = pb::readStore(modules, "cs");
    if (Ref config = pb::readStore(module, "config")) {
        pbStoreDel(config.slot(), pb::string("systemIdentifier"));
        pb::put(module, "config", config);
        pb::put(modules, "cs", module);
        pb::put(configuration, "modules", modules);
    }
}

Ref<IpcAccess> accessRecord(const InitializeArguments& arguments, InAddress* address,
                            const std::optional<TlsMaterial>& tls) {
    Ref access = ipcAccessCreate();
    ipcAccessSetTransport(access.slot(), arguments.transport);
    ipcAccessSetAddress(access.slot(), address);
    if (const Ref host = hostNameOf(address)) {
        ipcAccessSetHost(access.slot(), host);
    }
    if (arguments.port) {
        ipcAccessSetPort(access.slot(), *arguments.port);
    }
    if (tls) {
        ipcAccessSetServerCertificate(access.slot(), tls->server.certificate);
        ipcAccessSetClientCertificate(access.slot(), tls->client.certificate);
        ipcAccessSetClientPrivateKey(access.slot(), tls->client.privateKey);
    }
    return access;
}

/// Hidden beside the file, for its new content until the other new file is written too. Null without a file name.
Ref<PbPath> stagingPathFor(PbPath* file) {
    const int64_t last = file ? pbPathComponentsLength(file) - 1 : -1;
    if (last < 0) {
        return nullptr;
    }
    Ref path = file;
    pbPathSetComponentAt(path.slot(), last, pb::format(".%~s.new", pbPathComponentAt(file, last)));
    return path;
}

/// Runs a step of the save, and gives nothing if it succeeds. Otherwise the system's reason, taken before cleaning up
/// can set errno anew, or 0 where the step gave none: errno is cleared first, since a reason left from an earlier call
/// would be a wrong one, and the configuration database does not promise to set it.
std::optional<int> failureOf(auto step) {
    errno = 0;
    if (step()) {
        return std::nullopt;
    }
    return errno;
}

bool failToSave(PbMessageSink* out, const char* what, PbPath* file, int error) {
    return error ? pb::fail(out, "failed to save %lc: %o: %lc", what, file, strerrordesc_np(error))
                 : pb::fail(out, "failed to save %lc: %o", what, file);
}

/// Both new files are written before either replaces its old one, since the server and its tools need a pair that
/// agree: a failure, such as a full disk, leaves the old pair. Only a kill between the two renames leaves the new
/// configuration beside the old access file, with the new one staged, which finishInterruptedSave then renames.
bool save(const InitializeArguments& arguments, PbStore* configuration, IpcAccess* access, PbMessageSink* out) {
    const Ref newConfiguration = stagingPathFor(arguments.configurationFile);
    if (const auto error = failureOf([&] { return cs___ConfigStoreSaveToFile(configuration, newConfiguration); })) {
        return failToSave(out, "configuration", arguments.configurationFile, *error);
    }
    const Ref newAccess = stagingPathFor(arguments.accessFile);
    if (const auto error = failureOf([&] { return ipcAccessSaveToFile(access, newAccess); })) {
        pbPathFileDelete(newConfiguration);
        return failToSave(out, "access file", arguments.accessFile, *error);
    }
    const auto replace = [](PbPath* file, PbPath* staged) {
        return failureOf([&] { return pb___PathFileReplaceWithFile(file, staged); });
    };
    if (const auto error = replace(arguments.configurationFile, newConfiguration)) {
        pbPathFileDelete(newConfiguration);
        pbPathFileDelete(newAccess);
        return failToSave(out, "configuration", arguments.configurationFile, *error);
    }
    if (const auto error = replace(arguments.accessFile, newAccess)) {
        pbPathFileDelete(newAccess);
        return failToSave(out, "access file", arguments.accessFile, *error);
    }
    return true;
}

/// Makes the pair agree again after a save that a kill cut short. A staged configuration means that neither file was
/// replaced yet, so both staged files go; a staged access file alone belongs to the configuration that replaced the
/// old one, and takes its place if it loads. Each staged file is this user's own, as the directory is trusted. A kill
/// while a file was being staged leaves a temporary file, perhaps with the client's private key, which the next
/// replacement would remove; but a run that finds the pair present replaces nothing.
void finishInterruptedSave(const InitializeArguments& arguments, PbMessageSink* out) {
    pb___PathFileRemoveReplaceLeftovers(arguments.configurationFile);
    pb___PathFileRemoveReplaceLeftovers(arguments.accessFile);
    const Ref newConfiguration = stagingPathFor(arguments.configurationFile);
    const Ref newAccess = stagingPathFor(arguments.accessFile);
    if (exists(newConfiguration)) {
        pbPathFileDelete(newConfiguration);
        pbPathFileDelete(newAccess);
    } else if (exists(newAccess)) {
        if (Ref(ipcAccessLoadFromFile(newAccess)) && pb___PathFileReplaceWithFile(arguments.accessFile, newAccess)) {
            pb::say(out, "%o: finished the replacement that was cut short", arguments.accessFile);
        } else {
            pbPathFileDelete(newAccess);
        }
    }
}

/// Refuses to write where the readers would refuse what it writes.
bool mayWrite(const char* what, PbPath* file, PbMessageSink* out) {
    if (!file) {
        return pb::fail(out, "failed to save %lc: there is no data directory; set HOME or QX_VORNIXAD_DATA_PATH", what);
    }
    Ref<PbString> reason;
    return pb___PathTrustedForReplacing(file, reason.slot()) ||
           pb::fail(out, "failed to save %lc: %o: %s", what, file, reason);
}

bool initialize(const InitializeArguments& arguments, PbMessageSink* out) {
    if (!mayWrite("configuration", arguments.configurationFile, out) ||
        !mayWrite("access file", arguments.accessFile, out)) {
        return false;
    }
    finishInterruptedSave(arguments, out);
    if (arguments.mode == InitializeMode::safe &&
        (exists(arguments.configurationFile) || exists(arguments.accessFile))) {
        return pb::say(out, "configuration and/or access file already present and operating in safe mode");
    }
    Ref configuration = baseConfiguration(arguments, out);
    if (!configuration) {
        return false;
    }
    const Ref address = serverAddress(arguments);
    if (!address) {
        return pb::fail(out, "no suitable network configuration found");
    }

    std::optional<TlsMaterial> tls;
    if (arguments.transport == IPC_TRANSPORT_TLS) {
        tls.emplace();
        if (!generate(tls->server, arguments.certificateYears, out) ||
            !generate(tls->client, arguments.certificateYears, out)) {
            return false;
        }
    }

    putObjects(configuration, arguments, tls);
    if (arguments.resetSystemIdentifier) {
        deleteSystemIdentifier(configuration);
    }
    return save(arguments, configuration, accessRecord(arguments, address, tls), out);
}

}  // namespace
}  // namespace ipc

bool ipc___AccessToolInitialize(PbVector* argv, PbMessageSink* out, PbSignal*) {
    PB_ASSERT(argv);
    PB_ASSERT(out);
    const std::optional arguments = ipc::parseInitializeArguments(argv, out);
    return arguments && ipc::initialize(*arguments, out);
}
