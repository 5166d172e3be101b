#include <pb/pb_string.h>

#include "base/decoded_text.hpp"
#include "base/format.hpp"
#include "base/forms.hpp"
#include "base/string.hpp"

PB_NEW(PbString) pbStringCreateFromFormatArgList(PbString* format, va_list args) {
    PB_ASSERT(format);
    return pb::formatArgList(format->view(), args);
}

PB_NEW(PbString) pbStringCreateFromFormatCstrArgList(const char* format, int64_t formatLength, va_list args) {
    return pb::formatArgList(pb::DecodedText(format, formatLength), args);
}

PB_NEW(PbString) pbStringCreateFromFormatWcstrArgList(const wchar_t* format, int64_t formatLength, va_list args) {
    return pb::formatArgList(pb::DecodedText(format, formatLength), args);
}

// clang-format off
/// Defines the members of a kind of format over its creation from an argument list: the insertion from an argument
/// list, and every member with variable arguments, which follow the parameter `last`. Prepending and appending from
/// an argument list are insertions at an end, with the other ends of insertions.
#define DEFINE_FORMATS(Form, parameters, arguments, last, ...)                                                     \
    void pbStringInsert##Form##ArgList(PbString** dest, int64_t idx, PB_UNPACK parameters, va_list args) {         \
        pbStringInsert(dest, idx, Ref(pbStringCreateFrom##Form##ArgList(PB_UNPACK arguments, args)));              \
    }                                                                                                              \
    PB_NEW(PbString) pbStringCreateFrom##Form(PB_UNPACK parameters, ...) {                                         \
        Ref<PbString> text;                                                                                        \
        PB_WITH_ARG_LIST(last, text = pbStringCreateFrom##Form##ArgList(PB_UNPACK arguments, args));               \
        return text;                                                                                               \
    }                                                                                                              \
    void pbStringInsert##Form(PbString** dest, int64_t idx, PB_UNPACK parameters, ...) {                           \
        PB_WITH_ARG_LIST(last, pbStringInsert##Form##ArgList(dest, idx, PB_UNPACK arguments, args));               \
    }                                                                                                              \
    void pbStringPrepend##Form(PbString** dest, PB_UNPACK parameters, ...) {                                       \
        PB_WITH_ARG_LIST(last, pbStringPrepend##Form##ArgList(dest, PB_UNPACK arguments, args));                   \
    }                                                                                                              \
    void pbStringAppend##Form(PbString** dest, PB_UNPACK parameters, ...) {                                        \
        PB_WITH_ARG_LIST(last, pbStringAppend##Form##ArgList(dest, PB_UNPACK arguments, args));                    \
    }

PB_FOR_EACH_FORMAT(DEFINE_FORMATS, )
// clang-format on
