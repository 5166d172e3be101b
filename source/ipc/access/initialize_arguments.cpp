#include "access/initialize_arguments.hpp"

#include <cs/cs_config_store.h>
#include <ipc/ipc_access.h>
#include <pb/pb_opt_seq.h>
#include <pb/cxx/message.hpp>

namespace ipc {
namespace {

enum class Option {
    configurationFile,
    accessFile,
    tcp,
    tls,
    loopbackOnly,
    address,
    interface,
    port,
    certificateLifetime,
    safe,
    overwrite,
    merge,
    resetSysid,
};

constexpr struct {
    Option option;
    const char* name;
    int64_t flags = 0;
} optionTable[] = {
    {Option::configurationFile, "configuration-file", PB_OPT_FLAG_ARGUMENT},
    {Option::accessFile, "access-file", PB_OPT_FLAG_ARGUMENT},
    {Option::tcp, "tcp"},
    {Option::tls, "tls"},
    {Option::loopbackOnly, "loopback-only"},
    {Option::address, "address", PB_OPT_FLAG_ARGUMENT},
    {Option::interface, "interface", PB_OPT_FLAG_ARGUMENT},
    {Option::port, "port", PB_OPT_FLAG_ARGUMENT},
    {Option::certificateLifetime, "certificate-lifetime", PB_OPT_FLAG_ARGUMENT},
    {Option::safe, "safe"},
    {Option::overwrite, "overwrite", PB_OPT_FLAG_NO_ABBREV},
    {Option::merge, "merge"},
    {Option::resetSysid, "reset-sysid", PB_OPT_FLAG_NO_ABBREV},
};

Ref<PbOptDef> optionDefinition() {
    Ref definition = pbOptDefCreate();
    for (const auto& [option, name, flags] : optionTable) {
        const auto id = static_cast<int64_t>(option);
        pbOptDefSetLongOptCstr(definition.slot(), name, -1, id);
        pbOptDefSetFlags(definition.slot(), id, flags | PB_OPT_FLAG_ONCE);
    }
    return definition;
}

/// Each step is false after it has reported an error.
class Parser {
public:
    Parser(PbVector* argv, PbMessageSink* out) : sequence_(pbOptSeqCreate(optionDefinition(), argv)), out_(out) {}

    std::optional<InitializeArguments> parse() {
        while (pbOptSeqHasNext(sequence_)) {
            if (!takeNext()) {
                return std::nullopt;
            }
        }
        return complete() ? std::optional(arguments_) : std::nullopt;
    }

private:
    bool takeNext() {
        switch (static_cast<Option>(pbOptSeqNext(sequence_))) {
        case Option::configurationFile:
            return takePath(arguments_.configurationFile);
        case Option::accessFile:
            return takePath(arguments_.accessFile);
        case Option::tcp:
            return chooseTransport(IPC_TRANSPORT_TCP);
        case Option::tls:
            return chooseTransport(IPC_TRANSPORT_TLS);
        case Option::loopbackOnly:
            arguments_.loopbackOnly = true;
            return true;
        case Option::address:
            arguments_.address = inAddressTryCreateFromString(value());
            return arguments_.address || refuse("invalid address");
        case Option::interface:
            arguments_.interface = value();
            return true;
        case Option::port:
            arguments_.port = pbOptSeqArgInt(sequence_);
            return valueIsWithin(1, 65535) || refuse("invalid port");
        case Option::certificateLifetime:
            arguments_.certificateYears = pbOptSeqArgInt(sequence_);
            return valueIsWithin(1, 36500) || refuse("invalid lifetime");
        case Option::safe:
            return chooseMode(InitializeMode::safe);
        case Option::overwrite:
            return chooseMode(InitializeMode::overwrite);
        case Option::merge:
            return chooseMode(InitializeMode::merge);
        case Option::resetSysid:
            arguments_.resetSystemIdentifier = true;
            return true;
        }
        return pb::fail(out_, "%~s", pbOptSeqError(sequence_));
    }

    bool takePath(Ref<PbPath>& path) {
        path = pbPathTryDecode(value());
        return path || refuse("path invalid");
    }

    bool chooseTransport(int64_t transport) {
        arguments_.transport = transport;
        return !std::exchange(transportChosen_, true) || refuse("transport already specified");
    }

    bool chooseMode(InitializeMode mode) {
        arguments_.mode = mode;
        return !std::exchange(modeChosen_, true) || refuse("mode already specified");
    }

    /// Checks the options against each other, and fills in what they leave open.
    bool complete() {
        if (arguments_.configurationFile && !arguments_.accessFile) {
            return pb::fail(out_, "--configuration-file: --access-file required");
        }
        if (arguments_.loopbackOnly && arguments_.address && !inAddressIsLoopback(arguments_.address)) {
            return pb::fail(out_, "--loopback-only: loopback address required for --address");
        }
        if (!arguments_.address && !arguments_.interface) {
            arguments_.loopbackOnly = true;
        }
        if (!arguments_.configurationFile) {
            arguments_.configurationFile = cs___ConfigStorePath();
        }
        if (!arguments_.accessFile) {
            arguments_.accessFile = ipc___AccessFilePath();
        }
        return true;
    }

    Ref<PbString> value() const { return pbOptSeqArgString(sequence_); }

    bool valueIsWithin(int64_t min, int64_t max) const {
        return pbOptSeqArgIsInt(sequence_) && pbOptSeqArgInt(sequence_) >= min && pbOptSeqArgInt(sequence_) <= max;
    }

    bool refuse(const char* problem) const { return pb::fail(out_, "%~s: %lc", pbOptSeqOpt(sequence_), problem); }

    const Ref<PbOptSeq> sequence_;
    PbMessageSink* const out_;
    InitializeArguments arguments_;
    bool transportChosen_ = false;
    bool modeChosen_ = false;
};

}  // namespace

std::optional<InitializeArguments> parseInitializeArguments(PbVector* argv, PbMessageSink* out) {
    return Parser(argv, out).parse();
}

}  // namespace ipc
