/*
 * Walks a format as a formatter would, taking each argument with its proper type, but only to
 * release those marked "~". Arguments without the mark must be read too, since a va_list can only
 * be stepped through in order. The types read here must therefore agree with those that callers
 * pass.
 */
#include "unrecorded.hpp"

#include <pb/pb_mem.h>
#include <pb/pb_obj.h>

#include <algorithm>
#include <string_view>

void tr::releaseHandedOver(const char* format, int64_t formatLength, va_list arguments) {
    std::string_view rest = formatLength == -1 ? format : std::string_view(format, formatLength);
    // Stops once no "~" is left: for "%~s = %s" the first string is released and the second never
    // read.
    for (size_t start; rest.find('~') != rest.npos && (start = rest.find('%')) != rest.npos;) {
        const size_t letter = rest.find_first_not_of("-_+ ^'#~*.!0123456789", start + 1);
        PB_ASSERT_WITH_MESSAGE(letter != rest.npos, "missing conversion", nullptr);
        const std::string_view modifiers = rest.substr(start, letter - start);
        const bool handedOver = modifiers.find('~') != modifiers.npos;
        // Each star takes an argument of its own, ahead of the value.
        for (auto stars = std::ranges::count(modifiers, '*'); stars > 0; --stars) {
            va_arg(arguments, int64_t);
        }

        const char conversion = rest[letter];
        rest.remove_prefix(letter + 1);
        if (conversion == 'i' || conversion == 'X' || conversion == 'A') {
            va_arg(arguments, int64_t);
        } else if (conversion == 'b' || conversion == 'c') {
            va_arg(arguments, int);
        } else if (conversion == 'r') {
            va_arg(arguments, double);
        } else if (conversion == 'o' || conversion == 's') {
            PbObj* object = va_arg(arguments, PbObj*);
            Ref<PbObj>::adopt(handedOver ? object : nullptr);
        } else if (conversion == 'l') {
            void* text = va_arg(arguments, void*);
            pbMemFree(handedOver ? text : nullptr);
            // The letter after 'l' stays in the rest, where the search for the next '%' passes
            // over it.
            if (rest.starts_with('C') || rest.starts_with('W')) {
                va_arg(arguments, int64_t);
            }
        }
    }
}
