/// Buffers to and from the standard library's views.
#pragma once

#include <pb/pb_buffer.h>

#include <span>
#include <string_view>

namespace pb {

/// The whole bytes of a buffer, valid while it is held and unchanged.
inline std::span<const uint8_t> bytes(PbBuffer* buffer) {
    return {pbBufferBacking(buffer), static_cast<size_t>(pbBufferLength(buffer))};
}

/// The same bytes as narrow text.
inline std::string_view byteText(PbBuffer* buffer) {
    return {reinterpret_cast<const char*>(pbBufferBacking(buffer)), static_cast<size_t>(pbBufferLength(buffer))};
}

inline Ref<PbBuffer> buffer(std::span<const uint8_t> bytes) {
    return pbBufferCreateFromBytesCopy(bytes.data(), std::ssize(bytes));
}

inline Ref<PbBuffer> buffer(std::string_view bytes) {
    return pbBufferCreateFromBytesCopy(bytes.data(), std::ssize(bytes));
}

}  // namespace pb
