/*
 * Holds a tag with an optional comment and an optional color, and converts it to and from a store.
 * Every change goes through pb::unshare, which takes the address of the caller's pointer, and a
 * tag passes pb::checkedTag before it is set. One name table serves both directions of the color
 * conversion, so stores hold color names instead of numbers.
 */
#include <pb/pb_tag_definition.h>

#include <pb/cxx/names.hpp>
#include <pb/cxx/options.hpp>

#include "runtime/components.hpp"
#include "tag/tag_table.hpp"

struct PbTagDefinition : pb::Object<PbTagDefinition> {
    Ref<PbString> tag;
    Ref<PbString> comment;
    // -1 stands for no color; pbTagDefinitionHasColor, the deletion and the restore all rely on
    // it.
    int64_t color = -1;

    int64_t compare(const PbTagDefinition& other) const {
        // The order of the members is the sort order: the comment counts only between equal tags,
        // and the color only when both are equal.
        return pb::compareBy(*this, other, &PbTagDefinition::tag, &PbTagDefinition::comment, &PbTagDefinition::color);
    }
};
PB_DEFINE_CLASS(PbTagDefinition, pbTagDefinition, PB_TAG_DEFINITION);
PB_DEFINE_OPTIONAL(
    PbTagDefinition,
    pbTagDefinitionComment,
    pbTagDefinitionSetComment,
    pbTagDefinitionHasComment,
    pbTagDefinitionDelComment,
    comment);

namespace {

constexpr pb::Name colorNames[] = {
    PB_NAME(PB_TAG_COLOR_RED),  PB_NAME(PB_TAG_COLOR_ORANGE), PB_NAME(PB_TAG_COLOR_YELLOW), PB_NAME(PB_TAG_COLOR_GREEN),
    PB_NAME(PB_TAG_COLOR_BLUE), PB_NAME(PB_TAG_COLOR_INDIGO), PB_NAME(PB_TAG_COLOR_VIOLET), PB_NAME(PB_TAG_COLOR_WHITE),
    PB_NAME(PB_TAG_COLOR_GREY), PB_NAME(PB_TAG_COLOR_BLACK),
};
constinit pb::EnumTable colors{colorNames};

}  // namespace

PB_DEFINE_COMPONENT(pb___TagColor, colors);

PB_DEFINE_CHECKED_NAMES(pbTagColorFromString, pbTagColorToString, colors, PB_TAG_COLOR_OK, "PB_TAG_COLOR_OK( color )");

PB_NEW(PbTagDefinition) pbTagDefinitionCreate(PbString* tag) {
    return pb::make<PbTagDefinition>(pb::checkedTag(tag));
}

PB_NEW(PbTagDefinition) pbTagDefinitionCreateFrom(PbTagDefinition* source) {
    return pb::copy(source);
}

PB_NEW(PbString) pbTagDefinitionTag(PbTagDefinition* definition) {
    PB_ASSERT(definition);
    return definition->tag;
}

void pbTagDefinitionSetTag(PbTagDefinition** definition, PbString* tag) {
    pb::unshare(definition).tag = pb::checkedTag(tag);
}

int64_t pbTagDefinitionColor(PbTagDefinition* definition) {
    PB_ASSERT(definition);
    return definition->color;
}

bool pbTagDefinitionHasColor(PbTagDefinition* definition) {
    return pbTagDefinitionColor(definition) != -1;
}

void pbTagDefinitionSetColor(PbTagDefinition** definition, int64_t color) {
    // Checked before pb::unshare, so a bad color stops here with the definition untouched.
    PB_ASSERT_AS(PB_TAG_COLOR_OK(color), "PB_TAG_COLOR_OK( color )");
    pb::unshare(definition).color = color;
}

void pbTagDefinitionDelColor(PbTagDefinition** definition) {
    pb::unshare(definition).color = -1;
}

PB_NEW(PbStore) pbTagDefinitionStore(PbTagDefinition* definition) {
    Ref store = pbStoreCreate();
    // The getter asserts that the definition is not null, so it must come before the direct member
    // reads below.
    pb::put(store, "tag", pbTagDefinitionTag(definition));
    pb::put(store, "comment", definition->comment);
    // Without a color the key is left out, as -1 is no color to look up a name for.
    if (pbTagDefinitionHasColor(definition)) {
        pb::put(store, "color", pbTagColorToString(definition->color));
    }
    return store;
}

PB_NEW(PbTagDefinition) pbTagDefinitionTryRestore(PbStore* store) {
    const Ref tag = pb::readTag(store);
    const int64_t color = pb::readEnum(store, "color", pbTagColorFromString).value_or(-1);
    // Without a tag there is no definition, and the result is null. The arguments follow the order
    // of the struct's members.
    return tag ? pb::make<PbTagDefinition>(tag, pb::readText(store, "comment"), color) : nullptr;
}
