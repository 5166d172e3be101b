#include <in/in_dns_message.h>

#include "fuzz/fuzz.hpp"

void fuzz::run(std::string_view input) {
    if (const Ref message = inDnsMessageTryDecode(pb::buffer(input))) {
        PB_ASSERT(inDnsMessageQuestionLength(message) + inDnsMessageAnswerLength(message) <= std::ssize(input));
    }
}
