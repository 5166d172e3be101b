#include "in/support/stack.hpp"

#include <pb/cxx/string.hpp>

#include "support/store.hpp"

namespace test {

Ref<InAddress> address(std::string_view text) {
    Ref parsed = inAddressTryCreateFromString(pb::string(text));
    PB_ASSERT(parsed);
    return parsed;
}

Ref<InStack> stack(std::string_view options) {
    return inStackCreate(Ref(inOptionsRestore(store(options))), nullptr);
}

Ref<InStack> loopbackStack(std::string_view options) {
    Ref loopback = stack("address 127.0.0.1\n" + std::string(options));
    EXPECT_TRUE(inStackUp(loopback));
    return loopback;
}

}  // namespace test
