/// The command line of the tool "initialize".
#pragma once

#include <in/in_address.h>
#include <ipc/ipc_transport.h>
#include <pb/pb_message_sink.h>
#include <pb/pb_path.h>

#include <optional>

namespace ipc {

/// What to do about files that are there already.
enum class InitializeMode {
    safe,       ///< Change nothing.
    overwrite,  ///< Start from an empty configuration.
    merge,      ///< Keep all of the configuration but the tool's own objects.
};

struct InitializeArguments {
    /// Without the options they are the product's own; null if it has no data directory.
    Ref<PbPath> configurationFile;
    Ref<PbPath> accessFile;
    InitializeMode mode = InitializeMode::safe;
    bool resetSystemIdentifier = false;

    int64_t transport = IPC_TRANSPORT_TLS;
    int64_t certificateYears = 5;

    bool loopbackOnly = false;
    Ref<InAddress> address;
    Ref<PbString> interface;
    std::optional<int64_t> port;
};

/// Nothing, after one error message, when the command line is not valid.
std::optional<InitializeArguments> parseInitializeArguments(PbVector* argv, PbMessageSink* out);

}  // namespace ipc
