// Dictionaries as sets of keys. The loops hold what they run over, so a source may be the destination or a part of it.
#include <pb/cxx/dict.hpp>

namespace {

void checkOperands(PbDict** dest, PbDict* src) {
    PB_ASSERT(dest);
    PB_ASSERT(*dest);
    PB_ASSERT(src);
}

}  // namespace

// Keeps the keys of *dest that src also has; with replace, the kept values come from src. For
// {a:1, b:2} and {b:9} the result is {b:9}, or {b:2} without replace.
void pbDictIntersect(PbDict** dest, PbDict* src, bool replace) {
    checkOperands(dest, src);
    if (src == *dest || pbDictLength(*dest) == 0) {
        return;
    }
    // Collected aside and assigned at the end, so *dest is not edited while it is searched.
    Ref common = pbDictCreate();
    for (const auto [key, value] : pb::entries(*dest)) {
        if (const Ref theirs = pbDictObjKey(src, key)) {
            pbDictSetObjKey(common.slot(), key, replace ? theirs.get() : value);
        }
    }
    pb::assign(dest, std::move(common));
}

void pbDictInclude(PbDict** dest, PbDict* src, bool replace) {
    checkOperands(dest, src);
    for (const auto [key, value] : pb::entries(src)) {
        // Without replace, a key that *dest already has keeps its value: {a:1} including {a:5,
        // b:2} gives {a:1, b:2}.
        if (replace || !pbDictHasObjKey(*dest, key)) {
            pbDictSetObjKey(dest, key, value);
        }
    }
}

void pbDictExclude(PbDict** dest, PbDict* src) {
    checkOperands(dest, src);
    for (const auto [key, value] : pb::entries(src)) {
        pbDictDelObjKey(dest, key);
    }
}

bool pbDictDisjoint(PbDict* dictA, PbDict* dictB) {
    PB_ASSERT(dictA);
    PB_ASSERT(dictB);
    // Walking the shorter one means 3 keys against 1000 take at most 3 lookups. The swap touches
    // only the local pointers.
    if (pbDictLength(dictA) > pbDictLength(dictB)) {
        std::swap(dictA, dictB);
    }
    for (const auto [key, value] : pb::entries(dictA)) {
        if (pbDictHasObjKey(dictB, key)) {
            return false;
        }
    }
    return true;
}
