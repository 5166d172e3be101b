/*
 * Stores which options a command line may have and how they behave. A short option's character or
 * a long option's name leads to an id, and the id leads to its flags, so several spellings can
 * share one id. Setters take the address of the caller's pointer, since pb::unshare may put a
 * separate copy there before the change.
 */
#include <pb/pb_opt_def.h>

#include <pb/cxx/object.hpp>
#include <pb/cxx/string.hpp>

#include <map>

struct PbOptDef : pb::Object<PbOptDef> {
    std::map<int64_t, int64_t> flagsForId;
    std::map<PbChar, int64_t> idForShortOpt;
    // The lookup of abbreviations depends on the sorted order. The transparent comparison lets it
    // search with a view, without building a string.
    std::map<std::u32string, int64_t, std::less<>> idForLongOpt;
    // Starts as an error code, so plain arguments are refused until an id is set.
    int64_t argOnly = PB_OPT_ERROR_NON_OPTION;
    bool reorder = false;
    bool stringize = false;
};
PB_DEFINE_CLASS(PbOptDef, pbOptDef, PB_OPT_DEF);

PB_DEFINE_CREATE(PbOptDef, pbOptDefCreate, pbOptDefCreateFrom);

int64_t pbOptDefFlags(PbOptDef* def, int64_t optId) {
    PB_ASSERT(def);
    const auto found = def->flagsForId.find(optId);
    return found == def->flagsForId.end() ? 0 : found->second;
}

void pbOptDefSetFlags(PbOptDef** def, int64_t optId, int64_t flags) {
    // Ids must not be negative, because lookups return ids and negative error codes through the
    // same result.
    PB_ASSERT(optId >= 0);
    pb::unshare(def).flagsForId[optId] = flags;
}

int64_t pbOptDefShortOpt(PbOptDef* def, PbChar optChar) {
    PB_ASSERT(def);
    const auto found = def->idForShortOpt.find(optChar);
    if (found == def->idForShortOpt.end()) {
        return PB_OPT_ERROR_UNDEFINED;
    }
    return found->second;
}

void pbOptDefSetShortOpt(PbOptDef** def, PbChar optChar, int64_t optId) {
    PB_ASSERT_AS(PB_CHAR_OK(optChar), "PB_CHAR_OK( optChar )");
    PB_ASSERT(optId >= 0);
    pb::unshare(def).idForShortOpt[optChar] = optId;
}

// With "verbose" and "version" defined, "verb" finds the first as an abbreviation, "ver" is
// ambiguous and "version" matches exactly. An exact match wins even if longer names begin with it.
int64_t pbOptDefLongOpt(PbOptDef* def, PbString* optString, bool allowAbbreviation, bool* abbreviated) {
    PB_ASSERT(def);
    if (abbreviated) {
        *abbreviated = false;
    }
    const std::u32string_view given = pb::chars(optString);
    const auto matches = [&](auto entry) {
        return entry != def->idForLongOpt.end() && entry->first.starts_with(given);
    };

    // The names that begin with the given one are neighbours, and an exact match is the first of them.
    const auto first = def->idForLongOpt.lower_bound(given);
    // Every name begins with the empty text, so an empty one has to be refused here.
    if (given.empty() || !matches(first)) {
        return PB_OPT_ERROR_UNDEFINED;
    }
    if (first->first == given) {
        return first->second;
    }
    if (!allowAbbreviation) {
        return PB_OPT_ERROR_UNDEFINED;
    }
    // A look at the next entry is enough, since names with a common beginning are adjacent. Two
    // candidates are ambiguous even if they lead to the same id.
    if (matches(std::next(first))) {
        return PB_OPT_ERROR_AMBIGUOUS;
    }
    if (abbreviated) {
        *abbreviated = true;
    }
    return first->second;
}

void pbOptDefSetLongOpt(PbOptDef** def, PbString* optString, int64_t optId) {
    PB_ASSERT_AS(pbStringLength(optString) > 0, "pbStringLength( optString ) > 0");
    PB_ASSERT(optId >= 0);
    pb::unshare(def).idForLongOpt[std::u32string(pb::chars(optString))] = optId;
}

void pbOptDefSetLongOptCstr(PbOptDef** def, const char* text, int64_t length, int64_t optId) {
    pbOptDefSetLongOpt(def, Ref(pbStringCreateFromCstr(text, length)), optId);
}

void pbOptDefSetLongOptWcstr(PbOptDef** def, const wchar_t* text, int64_t length, int64_t optId) {
    pbOptDefSetLongOpt(def, Ref(pbStringCreateFromWcstr(text, length)), optId);
}

int64_t pbOptDefArgOnly(PbOptDef* def) {
    PB_ASSERT(def);
    return def->argOnly;
}

void pbOptDefSetArgOnly(PbOptDef** def, int64_t optId) {
    PB_ASSERT(optId >= 0);
    pb::unshare(def).argOnly = optId;
}

bool pbOptDefReorder(PbOptDef* def) {
    PB_ASSERT(def);
    return def->reorder;
}

void pbOptDefSetReorder(PbOptDef** def, bool reorder) {
    pb::unshare(def).reorder = reorder;
}

bool pbOptDefStringize(PbOptDef* def) {
    PB_ASSERT(def);
    return def->stringize;
}

void pbOptDefSetStringize(PbOptDef** def, bool stringize) {
    pb::unshare(def).stringize = stringize;
}
