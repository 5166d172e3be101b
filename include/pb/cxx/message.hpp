/// What a tool says, without a location: a fixed text, or a checked format and its arguments.
///
///     if (!path) {
///         return pb::fail(out, "%s: path invalid", option);
///     }
#pragma once

#include <pb/pb_message_sink.h>
#include <pb/cxx/format.hpp>

namespace pb {

/// The result is false exactly for an error, so that a tool can return it.
template <int64_t level>
struct MessageWriter {
    bool operator()(PbMessageSink* out, const char* text) const {
        pbMessageSinkWriteCstr(out, level, nullptr, text, -1);
        return level != PB_MESSAGE_LEVEL_ERROR;
    }

    template <class First, class... Args>
    bool operator()(PbMessageSink* out, Format<First, Args...> text, First&& first, Args&&... args) const {
        pbMessageSinkWrite(out, level, nullptr, format(text, std::forward<First>(first), std::forward<Args>(args)...));
        return level != PB_MESSAGE_LEVEL_ERROR;
    }
};

inline constexpr MessageWriter<PB_MESSAGE_LEVEL_NORMAL> say;
inline constexpr MessageWriter<PB_MESSAGE_LEVEL_WARNING> warn;
inline constexpr MessageWriter<PB_MESSAGE_LEVEL_ERROR> fail;

}  // namespace pb
