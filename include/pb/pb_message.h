/// What a tool tells its user: a level, an optional location and a text.
/// A copy-on-write value, whose text form is as in "/etc/hosts(3): warning: unknown address".
#pragma once

#include <pb/pb_location.h>
#include <pb/pb_message_level.h>

PB_DECLARE_CLASS(PB_API, PbMessage, pbMessage);

/// The location may be null. The length -1 means up to the NUL.
PB_API PB_NEW(PbMessage) pbMessageCreate(int64_t lvl, PbLocation* loc, PbString* text);
PB_API PB_NEW(PbMessage) pbMessageCreateCstr(int64_t lvl, PbLocation* loc, const char* cstr, int64_t length);
PB_API PB_NEW(PbMessage) pbMessageCreateWcstr(int64_t lvl, PbLocation* loc, const wchar_t* wcstr, int64_t length);
PB_API PB_NEW(PbMessage) pbMessageCreateFormat(int64_t lvl, PbLocation* loc, PbString* format, ...);
PB_API PB_NEW(PbMessage) pbMessageCreateFormatCstr(int64_t lvl, PbLocation* loc, const char* format, int64_t length,
                                                   ...);
PB_API PB_NEW(PbMessage) pbMessageCreateFormatWcstr(int64_t lvl, PbLocation* loc, const wchar_t* format, int64_t length,
                                                    ...);
PB_API PB_NEW(PbMessage) pbMessageCreateFrom(PbMessage* source);

PB_API int64_t pbMessageLevel(PbMessage* msg);
PB_API void pbMessageSetLevel(PbMessage** msg, int64_t lvl);

/// Null when absent.
PB_API PB_NEW(PbLocation) pbMessageLocation(PbMessage* msg);
PB_API bool pbMessageHasLocation(PbMessage* msg);
PB_API void pbMessageSetLocation(PbMessage** msg, PbLocation* loc);
PB_API void pbMessageDelLocation(PbMessage** msg);

PB_API PB_NEW(PbString) pbMessageText(PbMessage* msg);
PB_API void pbMessageSetText(PbMessage** msg, PbString* text);
