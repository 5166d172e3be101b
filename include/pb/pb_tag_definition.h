/// Describes a tag for people, with a comment and a colour; a copy-on-write value.
#pragma once

#include <pb/pb_tag_set.h>

enum {
    PB_TAG_COLOR_RED,
    PB_TAG_COLOR_ORANGE,
    PB_TAG_COLOR_YELLOW,
    PB_TAG_COLOR_GREEN,
    PB_TAG_COLOR_BLUE,
    PB_TAG_COLOR_INDIGO,
    PB_TAG_COLOR_VIOLET,
    PB_TAG_COLOR_WHITE,
    PB_TAG_COLOR_GREY,
    PB_TAG_COLOR_BLACK,
};
#define PB_TAG_COLOR_OK(color) ((color) >= PB_TAG_COLOR_RED && (color) <= PB_TAG_COLOR_BLACK)

/// The value with that name or number, or -1.
PB_API int64_t pbTagColorFromString(PbString* text);
PB_API PB_NEW(PbString) pbTagColorToString(int64_t color);

PB_DECLARE_CLASS(PB_API, PbTagDefinition, pbTagDefinition);

PB_API PB_NEW(PbTagDefinition) pbTagDefinitionCreate(PbString* tag);
PB_API PB_NEW(PbTagDefinition) pbTagDefinitionCreateFrom(PbTagDefinition* source);

PB_API PB_NEW(PbString) pbTagDefinitionTag(PbTagDefinition* definition);
PB_API void pbTagDefinitionSetTag(PbTagDefinition** definition, PbString* tag);

/// Null when there is none.
PB_API PB_NEW(PbString) pbTagDefinitionComment(PbTagDefinition* definition);
PB_API bool pbTagDefinitionHasComment(PbTagDefinition* definition);
PB_API void pbTagDefinitionSetComment(PbTagDefinition** definition, PbString* comment);
PB_API void pbTagDefinitionDelComment(PbTagDefinition** definition);

/// -1 when there is none.
PB_API int64_t pbTagDefinitionColor(PbTagDefinition* definition);
PB_API bool pbTagDefinitionHasColor(PbTagDefinition* definition);
PB_API void pbTagDefinitionSetColor(PbTagDefinition** definition, int64_t color);
PB_API void pbTagDefinitionDelColor(PbTagDefinition** definition);

/// The keys are "tag", "comment" and "color". Only the first is needed to restore.
PB_API PB_NEW(PbStore) pbTagDefinitionStore(PbTagDefinition* definition);
PB_API PB_NEW(PbTagDefinition) pbTagDefinitionTryRestore(PbStore* store);
