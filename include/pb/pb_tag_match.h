/// A predicate over tag sets; a copy-on-write value.
#pragma once

#include <pb/pb_tag_set.h>

enum {
    PB_TAG_MATCH_TYPE_OR,   ///< The set holds at least one of the match's tags.
    PB_TAG_MATCH_TYPE_XOR,  ///< Exactly one.
    PB_TAG_MATCH_TYPE_AND,  ///< All.
    PB_TAG_MATCH_TYPE_NOT,  ///< None.
};
#define PB_TAG_MATCH_TYPE_OK(type) ((type) >= PB_TAG_MATCH_TYPE_OR && (type) <= PB_TAG_MATCH_TYPE_NOT)

/// The value with that name or number, or -1.
PB_API int64_t pbTagMatchTypeFromString(PbString* text);
PB_API PB_NEW(PbString) pbTagMatchTypeToString(int64_t type);

PB_DECLARE_CLASS(PB_API, PbTagMatch, pbTagMatch);

/// Of the type OR, without tags.
PB_API PB_NEW(PbTagMatch) pbTagMatchCreate(void);
PB_API PB_NEW(PbTagMatch) pbTagMatchCreateFrom(PbTagMatch* source);

PB_API int64_t pbTagMatchType(PbTagMatch* match);
PB_API void pbTagMatchSetType(PbTagMatch** match, int64_t type);
/// Borrowed, unlike the result of other getters.
PB_API PbTagSet* pbTagMatchTagSet(PbTagMatch* match);
PB_API void pbTagMatchSetTagSet(PbTagMatch** match, PbTagSet* tagSet);

/// A match without tags accepts every set, whatever its type.
PB_API bool pbTagMatchTryMatch(PbTagMatch* match, PbTagSet* tagSet);

/// The keys are "type" and "tagSet". Restoring passes over what is invalid.
PB_API PB_NEW(PbStore) pbTagMatchStore(PbTagMatch* match);
PB_API PB_NEW(PbTagMatch) pbTagMatchRestore(PbStore* store);
