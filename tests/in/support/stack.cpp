#include "in/support/stack.hpp"

#include <pb/cxx/string.hpp>

#include <algorithm>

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

std::string domainName(std::string_view head, size_t length) {
    constexpr std::string_view end = ".test";
    PB_ASSERT(!head.empty() && head.size() < 63 && head.size() + end.size() <= length);
    std::string name(head);
    while (name.size() + end.size() < length) {
        const size_t rest = length - name.size() - end.size();
        if (rest == 1) {
            name += 'a';  // onto a label of 62 at most
        } else {
            name += '.';
            name.append(std::min<size_t>(62, rest - 1), 'a');
        }
    }
    return name + std::string(end);
}

}  // namespace test
