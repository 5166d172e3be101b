#include <vxa_admin/vxa_admin_execute_options.h>

#include <pb/pb_charset.h>
#include <pb/pb_charset_flags.h>
#include <pb/pb_nlf_flags.h>
#include <pb/cxx/options.hpp>
#include <pb/cxx/store.hpp>

struct VxaAdminExecuteOptions : pb::Object<VxaAdminExecuteOptions> {
    Ref<PbString> command;
    pb::Setting<int64_t, PB_CHARSET_ASCII> charset = {};
    pb::Setting<int64_t, 0> charsetFlags = {};
    pb::Setting<int64_t, PB_NLF_FLAG_LF> nlfFlags = {};
    bool daemonize = false;
    bool replaceParent = false;
    Ref<PbString> logFile = nullptr;
};
PB_DEFINE_CLASS(VxaAdminExecuteOptions, vxaAdminExecuteOptions, VXA_ADMIN_EXECUTE_OPTIONS);

PB_DEFINE_CHECKED_SETTING(
    VxaAdminExecuteOptions,
    vxaAdminExecuteOptionsCharset,
    vxaAdminExecuteOptionsCharsetDefault,
    vxaAdminExecuteOptionsSetCharset,
    vxaAdminExecuteOptionsSetCharsetDefault,
    charset,
    charset,
    PB_CHARSET_OK( charset ));
PB_DEFINE_SETTING(
    VxaAdminExecuteOptions,
    vxaAdminExecuteOptionsCharsetFlags,
    vxaAdminExecuteOptionsCharsetFlagsDefault,
    vxaAdminExecuteOptionsSetCharsetFlags,
    vxaAdminExecuteOptionsSetCharsetFlagsDefault,
    charsetFlags);
PB_DEFINE_SETTING(
    VxaAdminExecuteOptions,
    vxaAdminExecuteOptionsNlfFlags,
    vxaAdminExecuteOptionsNlfFlagsDefault,
    vxaAdminExecuteOptionsSetNlfFlags,
    vxaAdminExecuteOptionsSetNlfFlagsDefault,
    nlfFlags);
PB_DEFINE_OPTIONAL(
    VxaAdminExecuteOptions,
    vxaAdminExecuteOptionsDaemonizeLog,
    vxaAdminExecuteOptionsSetDaemonizeLog,
    vxaAdminExecuteOptionsHasDaemonizeLog,
    vxaAdminExecuteOptionsDelDaemonizeLog,
    logFile);

PB_NEW(VxaAdminExecuteOptions) vxaAdminExecuteOptionsCreate(PbString* command) {
    PB_ASSERT(command);
    return pb::make<VxaAdminExecuteOptions>(command);
}

PB_NEW(VxaAdminExecuteOptions) vxaAdminExecuteOptionsCreateFrom(VxaAdminExecuteOptions* source) {
    return pb::copy(source);
}

PB_NEW(PbStore) vxaAdminExecuteOptionsStore(VxaAdminExecuteOptions* options, bool withDefaults) {
    PB_ASSERT(options);
    Ref store = pbStoreCreate();
    pb::put(store, "command", options->command);
    pb::put(store, "daemonizeLog", options->logFile);
    if (const std::optional charset = options->charset.stored(withDefaults)) {
        pb::put(store, "charset", pbCharsetToString(*charset));
    }
    if (const std::optional flags = options->charsetFlags.stored(withDefaults)) {
        pb::put(store, "charsetFlags", pbCharsetFlagsToString(*flags));
    }
    if (const std::optional flags = options->nlfFlags.stored(withDefaults)) {
        pb::put(store, "nlfFlags", pbNlfFlagsToString(*flags));
    }
    if (options->daemonize) {
        pb::put(store, "daemonize", true);
    }
    if (options->replaceParent) {
        pb::put(store, "replaceParent", true);
    }
    return store;
}

PB_NEW(VxaAdminExecuteOptions) vxaAdminExecuteOptionsTryRestore(PbStore* store) {
    PB_ASSERT(store);
    Ref options = pb::convert(pb::readText(store, "command"), vxaAdminExecuteOptionsCreate);
    if (!options) {
        return nullptr;
    }
    options->logFile = pb::readText(store, "daemonizeLog");
    options->charset.restore(pb::readEnum(store, "charset", pbCharsetFromString));
    options->charsetFlags.restore(pb::readEnum(store, "charsetFlags", pbCharsetFlagsFromString));
    options->nlfFlags.restore(pb::readEnum(store, "nlfFlags", pbNlfFlagsFromString));
    options->daemonize = pb::readBool(store, "daemonize").value_or(false);
    options->replaceParent = pb::readBool(store, "replaceParent").value_or(false);
    return options;
}

PB_NEW(PbString) vxaAdminExecuteOptionsCommand(VxaAdminExecuteOptions* options) {
    PB_ASSERT(options);
    return options->command;
}

bool vxaAdminExecuteOptionsDaemonize(VxaAdminExecuteOptions* options) {
    PB_ASSERT(options);
    return options->daemonize;
}

void vxaAdminExecuteOptionsSetDaemonize(VxaAdminExecuteOptions** options, bool daemonize) {
    pb::unshare(options).daemonize = daemonize;
}

bool vxaAdminExecuteOptionsReplaceParent(VxaAdminExecuteOptions* options) {
    PB_ASSERT(options);
    return options->replaceParent;
}

void vxaAdminExecuteOptionsSetReplaceParent(VxaAdminExecuteOptions** options, bool replaceParent) {
    pb::unshare(options).replaceParent = replaceParent;
}
