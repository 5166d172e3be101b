/// An ordered set of tags, which are short camel-case labels; a copy-on-write value.
#pragma once

#include <pb/pb_obj.h>

/// Whether the text is a tag. Passing any other text as a tag aborts.
PB_API bool pbTagOk(PbString* text);

PB_DECLARE_CLASS(PB_API, PbTagSet, pbTagSet);

PB_API PB_NEW(PbTagSet) pbTagSetCreate(void);
PB_API PB_NEW(PbTagSet) pbTagSetCreateFrom(PbTagSet* source);

PB_API int64_t pbTagSetTagsLength(PbTagSet* set);
PB_API PB_NEW(PbString) pbTagSetTagAt(PbTagSet* set, int64_t index);
PB_API PB_NEW(PbVector) pbTagSetTagsVector(PbTagSet* set);
PB_API bool pbTagSetHasTag(PbTagSet* set, PbString* tag);
PB_API bool pbTagSetDisjoint(PbTagSet* a, PbTagSet* b);

PB_API void pbTagSetSetTag(PbTagSet** set, PbString* tag);
PB_API void pbTagSetDelTag(PbTagSet** set, PbString* tag);
PB_API void pbTagSetDelTagAt(PbTagSet** set, int64_t index);
PB_API void pbTagSetClearTags(PbTagSet** set);
/// Replaces all tags.
PB_API void pbTagSetSetTagsVector(PbTagSet** set, PbVector* vec);

/// Union, difference and intersection. The source may be the set itself.
PB_API void pbTagSetInclude(PbTagSet** set, PbTagSet* src);
PB_API void pbTagSetExclude(PbTagSet** set, PbTagSet* src);
PB_API void pbTagSetIntersect(PbTagSet** set, PbTagSet* src);

/// The tags with single spaces between them.
PB_API PB_NEW(PbString) pbTagSetEncode(PbTagSet* set);
/// Passes over whatever between the spaces is no tag.
PB_API PB_NEW(PbTagSet) pbTagSetDecode(PbString* text);
