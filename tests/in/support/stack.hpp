/// Stacks, addresses and names for the tests of the network library, which include this as "in/support/stack.hpp".
#pragma once

#include <in/in_stack.h>

#include <string>
#include <string_view>

namespace test {

/// A malformed text aborts.
Ref<InAddress> address(std::string_view text);

/// A stack with the options of a store's standard text.
Ref<InStack> stack(std::string_view options);

/// A stack that is up on 127.0.0.1, with further options such as "tcpOptions { blacklistEnabled true }".
Ref<InStack> loopbackStack(std::string_view options = "");

/// A domain name of that many characters, which begins with the head and ends in ".test", of labels of up to 63.
std::string domainName(std::string_view head, size_t length);

}  // namespace test
