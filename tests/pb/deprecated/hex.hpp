/// Buffers as "01 ab ff".
#pragma once

#include <pb/cxx/buffer.hpp>

#include <string>

namespace test {

inline Ref<PbBuffer> fromHex(std::string_view hex) {
    std::string bytes;
    for (size_t start = 0; start < hex.size(); start += 3) {
        bytes += static_cast<char>(std::stoi(std::string(hex.substr(start, 2)), nullptr, 16));
    }
    return pb::buffer(bytes);
}

inline std::string toHex(PbBuffer* buffer) {
    constexpr std::string_view digits = "0123456789abcdef";
    std::string hex;
    for (const uint8_t byte : pb::bytes(buffer)) {
        hex += {' ', digits[byte / 16], digits[byte % 16]};
    }
    return hex.erase(0, 1);
}

}  // namespace test
