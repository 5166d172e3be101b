/*
 * Pairs a severity level and a text with an optional location and renders them as one line of
 * diagnosis. The creators for C strings and formats build a string and end in `pbMessageCreate`,
 * where level and text are checked.
 */
#include <pb/pb_message.h>

#include <pb/pb_string.h>
#include <pb/cxx/options.hpp>

#include "base/forms.hpp"

struct PbMessage : pb::Object<PbMessage> {
    int64_t level;
    Ref<PbLocation> location;
    Ref<PbString> text;

    PB_NEW(PbString) toString() const {
        Ref result = location ? pbLocationToString(location) : pbStringCreate();
        // Relies on the levels being ordered by severity: those below warning get no word, and
        // those above it count as errors.
        if (level >= PB_MESSAGE_LEVEL_WARNING) {
            const char* word = level == PB_MESSAGE_LEVEL_WARNING ? "warning" : "error";
            pbStringDelimitedAppendCstr(result.slot(), word, -1, ": ", -1);
        }
        // An empty text adds nothing, so no delimiter is left dangling. Location "a.txt(3)", level
        // error and text "type invalid" give "a.txt(3): error: type invalid".
        if (pbStringLength(text) > 0) {
            pbStringDelimitedAppendCstrDelimiter(result.slot(), text, ": ", -1);
        }
        return result;
    }
};
PB_DEFINE_CLASS(PbMessage, pbMessage, PB_MESSAGE);

PB_NEW(PbMessage) pbMessageCreate(int64_t lvl, PbLocation* loc, PbString* text) {
    PB_ASSERT_AS(PB_MESSAGE_LEVEL_OK(lvl), "PB_MESSAGE_LEVEL_OK( lvl )");
    // `toString` reads the text without a null check, so it must be present; the location may be
    // null.
    PB_ASSERT(text);
    return pb::make<PbMessage>(lvl, loc, text);
}

PB_NEW(PbMessage) pbMessageCreateCstr(int64_t lvl, PbLocation* loc, const char* cstr, int64_t length) {
    return pbMessageCreate(lvl, loc, Ref(pbStringCreateFromCstr(cstr, length)));
}

PB_NEW(PbMessage) pbMessageCreateWcstr(int64_t lvl, PbLocation* loc, const wchar_t* wcstr, int64_t length) {
    return pbMessageCreate(lvl, loc, Ref(pbStringCreateFromWcstr(wcstr, length)));
}

PB_DEFINE_FORMAT_FORMS(
    pbMessageCreateFormat,
    pbMessageCreateFormatCstr,
    pbMessageCreateFormatWcstr,
    PB_NEW(PbMessage),
    pbMessageCreate,
    (int64_t lvl, PbLocation* loc),
    (lvl, loc, text));

PB_NEW(PbMessage) pbMessageCreateFrom(PbMessage* source) {
    return pb::copy(source);
}

int64_t pbMessageLevel(PbMessage* msg) {
    PB_ASSERT(msg);
    return msg->level;
}

void pbMessageSetLevel(PbMessage** msg, int64_t lvl) {
    PB_ASSERT_AS(PB_MESSAGE_LEVEL_OK(lvl), "PB_MESSAGE_LEVEL_OK( lvl )");
    pb::unshare(msg).level = lvl;
}

PB_DEFINE_OPTIONAL(
    PbMessage,
    pbMessageLocation,
    pbMessageSetLocation,
    pbMessageHasLocation,
    pbMessageDelLocation,
    location);
// Required, unlike the location, so there is no way to remove the text from an existing message.
PB_DEFINE_REQUIRED(PbMessage, pbMessageText, pbMessageSetText, text);
