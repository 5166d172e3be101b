/*
 * Decides whether a given tag set satisfies a rule made of a match type and a set of wanted tags.
 * The test intersects the two sets and compares the number of common tags with what the type asks
 * for. The rule can be stored and restored, with the type written by name through the table that
 * also parses it.
 */
#include <pb/pb_tag_match.h>

#include <pb/cxx/names.hpp>
#include <pb/cxx/object.hpp>
#include <pb/cxx/store.hpp>

#include "runtime/components.hpp"

struct PbTagMatch : pb::Object<PbTagMatch> {
    // The defaults, OR with no tags, make a new match accept every tag set.
    int64_t type = PB_TAG_MATCH_TYPE_OR;
    Ref<PbTagSet> tagSet = pbTagSetCreate();

    int64_t compare(const PbTagMatch& other) const {
        return pb::compareBy(*this, other, &PbTagMatch::type, &PbTagMatch::tagSet);
    }
};
PB_DEFINE_CLASS(PbTagMatch, pbTagMatch, PB_TAG_MATCH);

namespace {

constexpr pb::Name typeNames[] = {
    PB_NAME(PB_TAG_MATCH_TYPE_OR),
    PB_NAME(PB_TAG_MATCH_TYPE_XOR),
    PB_NAME(PB_TAG_MATCH_TYPE_AND),
    PB_NAME(PB_TAG_MATCH_TYPE_NOT),
};
constinit pb::EnumTable types{typeNames};

}  // namespace

PB_DEFINE_COMPONENT(pb___TagMatchType, types);

PB_DEFINE_CHECKED_NAMES(
    pbTagMatchTypeFromString,
    pbTagMatchTypeToString,
    types,
    PB_TAG_MATCH_TYPE_OK,
    "PB_TAG_MATCH_TYPE_OK( type )");

PB_DEFINE_CREATE(PbTagMatch, pbTagMatchCreate, pbTagMatchCreateFrom);

int64_t pbTagMatchType(PbTagMatch* match) {
    PB_ASSERT(match);
    return match->type;
}

void pbTagMatchSetType(PbTagMatch** match, int64_t type) {
    // pbTagMatchTryMatch treats any type without a case of its own as NOT, so a bad value has to
    // be stopped here.
    PB_ASSERT_AS(PB_TAG_MATCH_TYPE_OK(type), "PB_TAG_MATCH_TYPE_OK( type )");
    pb::unshare(match).type = type;
}

PbTagSet* pbTagMatchTagSet(PbTagMatch* match) {
    PB_ASSERT(match);
    return match->tagSet;
}

void pbTagMatchSetTagSet(PbTagMatch** match, PbTagSet* tagSet) {
    PB_ASSERT(tagSet);
    pb::unshare(match).tagSet = tagSet;
}

bool pbTagMatchTryMatch(PbTagMatch* match, PbTagSet* tagSet) {
    Ref common = pbTagMatchTagSet(match);
    // Counted before the intersection, which may shrink what common refers to.
    const int64_t wanted = pbTagSetTagsLength(common);
    // Works on the slot of the local reference, so the match's own member is not redirected to the
    // result.
    pbTagSetIntersect(common.slot(), tagSet);
    const int64_t found = pbTagSetTagsLength(common);
    if (wanted == 0) {
        return true;
    }
    // Wanted a, b, c and given b, c, d, found is 2 and wanted 3: OR holds, while XOR, AND and NOT
    // fail. The extra d plays no part.
    switch (match->type) {
    case PB_TAG_MATCH_TYPE_OR:
        return found > 0;
    case PB_TAG_MATCH_TYPE_XOR:
        return found == 1;
    case PB_TAG_MATCH_TYPE_AND:
        return found == wanted;
    default:
        return found == 0;
    }
}

PB_NEW(PbStore) pbTagMatchStore(PbTagMatch* match) {
    Ref store = pbStoreCreate();
    pb::put(store, "type", pbTagMatchTypeToString(pbTagMatchType(match)));
    pb::put(store, "tagSet", pbTagSetEncode(match->tagSet));
    return store;
}

PB_NEW(PbTagMatch) pbTagMatchRestore(PbStore* store) {
    PB_ASSERT(store);
    Ref match = pb::make<PbTagMatch>();
    // A type that cannot be read leaves the default OR, and a missing tag set below leaves the
    // empty one.
    match->type = pb::readEnum(store, "type", pbTagMatchTypeFromString).value_or(match->type);
    if (const Ref text = pb::readText(store, "tagSet")) {
        match->tagSet = pbTagSetDecode(text);
    }
    return match;
}
