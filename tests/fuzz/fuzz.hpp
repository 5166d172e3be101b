/// What each fuzzer defines, and what it may use. A check is a PB_ASSERT.
#pragma once

#include <pb/cxx/buffer.hpp>
#include <pb/cxx/object.hpp>
#include <pb/cxx/string.hpp>

namespace fuzz {

void run(std::string_view input);

/// Takes the input's first byte as a choice from 0 to `count` - 1.
inline int64_t choose(std::string_view& input, int64_t count) {
    const int64_t choice = input.empty() ? 0 : static_cast<uint8_t>(input[0]) % count;
    input.remove_prefix(input.empty() ? 0 : 1);
    return choice;
}

}  // namespace fuzz
