/*
 * Keeps a set of tags in a dictionary keyed by tag, so adding a tag twice leaves one entry. New
 * sets start as one shared empty instance, which pb___TagSetStartup must create before
 * pbTagSetCreate is called; changes go through pb::unshare, so that instance stays empty. The set
 * operations work on the dictionaries directly, and the text form is the tags joined by spaces.
 */
#include <pb/pb_tag_set.h>

#include <pb/pb_name.h>
#include <pb/cxx/string.hpp>

#include "runtime/components.hpp"
#include "tag/tag_table.hpp"

struct PbTagSet : pb::Object<PbTagSet> {
    Ref<PbDict> byTag = pbDictCreate();  ///< Each tag is its own value.

    int64_t compare(const PbTagSet& other) const { return pb::compare(byTag, other.byTag); }
    PB_NEW(PbString) toString() { return pbTagSetEncode(this); }
};
PB_DEFINE_CLASS(PbTagSet, pbTagSet, PB_TAG_SET);

int64_t pbTagSetTagsLength(PbTagSet* set) {
    return pbDictLength(pb::tableOf(set));
}

PB_NEW(PbString) pbTagSetTagAt(PbTagSet* set, int64_t index) {
    return pb::as<PbString>(pbDictValueAt(pb::tableOf(set), index));
}

PB_NEW(PbVector) pbTagSetTagsVector(PbTagSet* set) {
    return pbDictValuesVector(pb::tableOf(set));
}

bool pbTagSetHasTag(PbTagSet* set, PbString* tag) {
    PbDict* const table = pb::tableOf(set);
    return pbDictHasStringKey(table, pb::checkedTag(tag));
}

void pbTagSetSetTag(PbTagSet** set, PbString* tag) {
    pbDictSetStringKey(pb::changedTableOf(set), Ref(pb::checkedTag(tag)), pb::obj(tag));
}

void pbTagSetDelTag(PbTagSet** set, PbString* tag) {
    pbDictDelStringKey(pb::changedTableOf(set), pb::checkedTag(tag));
}

void pbTagSetDelTagAt(PbTagSet** set, int64_t index) {
    pbDictDelAt(pb::changedTableOf(set), index);
}

void pbTagSetClearTags(PbTagSet** set) {
    pbDictClear(pb::changedTableOf(set));
}

void pbTagSetSetTagsVector(PbTagSet** set, PbVector* vec) {
    PB_ASSERT_AS(pbVectorContainsOnly(vec, pbStringSort()), "pbVectorContainsOnly( vec, pbStringSort() )");
    pbTagSetClearTags(set);
    for (PbString* tag : pb::elements<PbString>(vec)) {
        pbTagSetSetTag(set, tag);
    }
}

namespace {

constinit pb::Global<PbTagSet> pb___TagSetEmpty;

/// A reference of its own, as the source may be the set that is about to change.
Ref<PbDict> tagsOf(PbTagSet* src) {
    PB_ASSERT(src);
    return src->byTag;
}

}  // namespace

void pb___TagSetStartup() {
    // Made directly, as pbTagSetCreate would assert on the global that is being filled here.
    pb___TagSetEmpty = pb::make<PbTagSet>();
}

void pb___TagSetShutdown() {
    pb___TagSetEmpty = nullptr;
}

bool pbTagOk(PbString* text) {
    // This one rule decides what a tag is: pb::checkedTag asserts it, while pb::readTag and
    // pbTagSetDecode use it to drop unfit text.
    return pbNameCamelCaseOk(text, true);
}

PB_NEW(PbTagSet) pbTagSetCreate() {
    // Fails before startup and after shutdown, when the global is null.
    PB_ASSERT(pb___TagSetEmpty);
    return pb___TagSetEmpty.get();
}

PB_NEW(PbTagSet) pbTagSetCreateFrom(PbTagSet* source) {
    return pb::copy(source);
}

bool pbTagSetDisjoint(PbTagSet* a, PbTagSet* b) {
    return pbDictDisjoint(tagsOf(a), tagsOf(b));
}

void pbTagSetInclude(PbTagSet** set, PbTagSet* src) {
    // The source's tags are held before unshare opens the target for change; pbTagSetExclude and
    // pbTagSetIntersect keep the same order.
    const Ref tags = tagsOf(src);
    pbDictInclude(pb::unshare(set).byTag.slot(), tags, false);
}

void pbTagSetExclude(PbTagSet** set, PbTagSet* src) {
    const Ref tags = tagsOf(src);
    pbDictExclude(pb::unshare(set).byTag.slot(), tags);
}

void pbTagSetIntersect(PbTagSet** set, PbTagSet* src) {
    const Ref tags = tagsOf(src);
    pbDictIntersect(pb::unshare(set).byTag.slot(), tags, false);
}

PB_NEW(PbString) pbTagSetEncode(PbTagSet* set) {
    std::u32string text;
    for (PbString* tag : pb::elements<PbString>(pbTagSetTagsVector(set))) {
        // The separator goes before every tag but the first, so an empty set gives empty text and
        // there is no trailing space.
        text.append(text.empty() ? U"" : U" ").append(pb::chars(tag));
    }
    return pb::string(text);
}

PB_NEW(PbTagSet) pbTagSetDecode(PbString* text) {
    Ref set = pbTagSetCreate();
    for (PbString* piece : pb::elements<PbString>(pbStringSplitChar(text, U' ', -1))) {
        // Unfit pieces are skipped here, because pbTagSetSetTag would assert on them. Repeated
        // tags merge into one.
        if (pbTagOk(piece)) {
            pbTagSetSetTag(set.slot(), piece);
        }
    }
    return set;
}
