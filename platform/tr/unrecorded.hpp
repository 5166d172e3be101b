#pragma once

#include <cstdarg>
#include <cstdint>

namespace tr {

/// Releases the arguments that a format hands over with "~", as carrying it out would have, but makes no text.
void releaseHandedOver(const char* format, int64_t formatLength, va_list arguments);

}  // namespace tr
