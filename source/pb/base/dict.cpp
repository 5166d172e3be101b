/*
 * Keeps a dictionary as one array of entries sorted by key, each key once, so that a lookup is a
 * binary search and listings come out in key order. Functions that change a dict take the caller's
 * variable, because a shared dict must not be altered in place: they write through pb::unshare or
 * put another dict into the variable. Empty dicts from pbDictCreate and pbDictClear are one global
 * object, so pb___DictStartup has to run before either is used.
 */
#include <pb/pb_dict.h>

#include <pb/pb_vector.h>
#include <pb/cxx/format.hpp>

#include "base/container.hpp"
#include "runtime/components.hpp"

struct PbDict : pb::Object<PbDict> {
    /// PbDictEntry with ownership.
    struct Entry {
        // pb___DictBacking hands these entries out as PbDictEntry, so key and val must keep
        // matching its layout, with no field added here alone.
        Ref<PbObj> key;
        Ref<PbObj> val;
    };

    /// Where a key is or, if it is not `found`, where it belongs.
    struct Place {
        int64_t index;
        bool found;
    };

    pb::Slots<Entry, 32> entries{pb::obj(this)};

    PbDict() = default;
    // The slots are given the new dict as their object, not the one they are copied from.
    PbDict(const PbDict& other) : Object(), entries(pb::obj(this), other.entries) {}

    // The index is that of the first key not below the sought one. With keys a and c, looking for
    // b gives index 1 and not found, which is where b must be inserted to keep the order.
    Place find(PbObj* key) const {
        const int64_t index = entries.partitionPoint([&](const Entry& e) { return pb::precedes(e.key, key); });
        return {index, index < entries.size() && pbObjCompare(entries[index].key, key) == 0};
    }

    // Entries are compared in key order, by key and then by value; if one dict runs out first, it
    // is the smaller.
    int64_t compare(const PbDict& other) const {
        return pb::compareItems(entries, other.entries, [](const Entry& a, const Entry& b) {
            return pb::compareBy(a, b, &Entry::key, &Entry::val);
        });
    }

    PB_NEW(PbString) toString() const {
        return pb::listItems('{', entries, '}', [](const Entry& e) { return pb::format("%o=%o", e.key, e.val); });
    }
};
PB_DEFINE_CLASS(PbDict, pbDict, PB_DICT);

namespace {

using Entry = PbDict::Entry;

constinit pb::Global<PbDict> emptyDict;

void checkVariable(PbDict** dict) {
    PB_ASSERT(dict);
    PB_ASSERT(*dict);
}

void checkIndex(PbDict** dict, int64_t idx) {
    checkVariable(dict);
    PB_ASSERT(idx >= 0);
    PB_ASSERT_AS(idx < (*dict)->entries.size(), "idx < (*dict)->length");
}

const Entry& entryAt(PbDict* dict, int64_t idx) {
    PB_ASSERT(dict);
    PB_ASSERT(idx >= 0);
    PB_ASSERT_AS(idx < dict->entries.size(), "idx < dict->length");
    return dict->entries[idx];
}

// Appends in entry order, so index i of the keys vector and of the values vector belong to the
// same entry.
Ref<PbVector> collect(PbDict* dict, Ref<PbObj> Entry::*member) {
    PB_ASSERT(dict);
    Ref vector = pbVectorCreate();
    for (const Entry& entry : dict->entries) {
        pbVectorAppendObj(vector.slot(), entry.*member);
    }
    return vector;
}

}  // namespace

void pb___DictStartup() {
    emptyDict = pb::make<PbDict>();
}

void pb___DictShutdown() {
    emptyDict = nullptr;
}

PB_NEW(PbDict) pbDictCreate() {
    return emptyDict.get();
}

PB_NEW(PbDict) pbDictCreateFrom(PbDict* src) {
    PB_ASSERT(src);
    return pb::copy(src);
}

PB_NEW(PbDict) pbDictCreateWithKeysAndValues(PbVector* keysVector, PbVector* valuesVector) {
    PB_ASSERT(keysVector);
    PB_ASSERT(valuesVector);
    const int64_t length = pbVectorLength(keysVector);
    PB_ASSERT_AS(length == pbVectorLength(valuesVector),
                 "pbVectorLength( keysVector ) == pbVectorLength( valuesVector )");
    Ref dict = pb::make<PbDict>();
    auto& entries = dict->entries;
    for (int64_t index = 0; index < length; ++index) {
        entries.append({pbVectorObjAt(keysVector, index), pbVectorObjAt(valuesVector, index)});
    }
    // The sort must be stable, since unique keeps the first of equal keys: the earliest pair given
    // wins. Keys b, a, b with values 1, 2, 3 sort to a=2, b=1, b=3; one entry is repeated, and
    // erasing 1 at index 2 leaves a=2, b=1.
    std::ranges::stable_sort(entries, pb::precedes, &Entry::key);
    const auto sameKey = [](const Entry& a, const Entry& b) { return pb::equal(a.key, b.key); };
    const int64_t repeated = std::ssize(std::ranges::unique(entries, sameKey));
    entries.erase(length - repeated, repeated);
    return dict;
}

int64_t pbDictLength(PbDict* dict) {
    PB_ASSERT(dict);
    return dict->entries.size();
}

const PbDictEntry* pb___DictBacking(PbDict* dict) {
    static_assert(sizeof(Entry) == sizeof(PbDictEntry));
    PB_ASSERT(dict);
    return reinterpret_cast<const PbDictEntry*>(dict->entries.begin());
}

PB_NEW(PbObj) pbDictKeyAt(PbDict* dict, int64_t idx) {
    return entryAt(dict, idx).key;
}

PB_NEW(PbObj) pbDictValueAt(PbDict* dict, int64_t idx) {
    return entryAt(dict, idx).val;
}

PB_NEW(PbVector) pbDictKeysVector(PbDict* dict) {
    return collect(dict, &Entry::key);
}

PB_NEW(PbVector) pbDictValuesVector(PbDict* dict) {
    return collect(dict, &Entry::val);
}

void pbDictSetValueAt(PbDict** dict, int64_t idx, PbObj* value) {
    checkIndex(dict, idx);
    PB_ASSERT(value);
    // The value may be held only by the entry about to be overwritten, so it gets its own
    // reference first.
    Ref held = value;
    pb::unshare(dict).entries[idx].val = std::move(held);
}

void pbDictDelAt(PbDict** dict, int64_t idx) {
    checkIndex(dict, idx);
    // Removing the only entry switches to the global empty dict, which spares copying a shared one
    // just to empty it.
    if ((*dict)->entries.size() == 1) {
        pbDictClear(dict);
    } else {
        pb::unshare(dict).entries.erase(idx);
    }
}

void pbDictDelValue(PbDict** dict, PbObj* value, bool compare) {
    checkVariable(dict);
    PB_ASSERT(value);
    // Deleting an entry could release the last reference to value, which later rounds still
    // compare with.
    const Ref held = value;
    // Going backwards, a deletion moves only entries already visited. The variable is read anew
    // each round because pbDictDelAt may replace the dict.
    for (int64_t index = (*dict)->entries.size(); index-- > 0;) {
        if (pb::matches((*dict)->entries[index].val, value, compare)) {
            pbDictDelAt(dict, index);
        }
    }
}

void pbDictClear(PbDict** dict) {
    checkVariable(dict);
    pb::assign(dict, pbDictCreate());
}

// Unlike pbDictClear, this empties an unshared dict in place and keeps the object.
void pb___DictClear(PbDict** dict) {
    checkVariable(dict);
    if (pb::isShared(*dict)) {
        pbDictClear(dict);
    } else {
        (*dict)->entries.erase(0, (*dict)->entries.size());
    }
}

// Returns null if the key is absent.
PB_NEW(PbObj) pbDictObjKey(PbDict* dict, PbObj* key) {
    const int64_t index = pbDictIndexOfObjKey(dict, key);
    return index == -1 ? nullptr : dict->entries[index].val.get();
}

bool pbDictHasObjKey(PbDict* dict, PbObj* key) {
    return pbDictIndexOfObjKey(dict, key) != -1;
}

int64_t pbDictIndexOfObjKey(PbDict* dict, PbObj* key) {
    PB_ASSERT(dict);
    PB_ASSERT(key);
    const auto [index, found] = dict->find(key);
    return found ? index : -1;
}

void pbDictSetObjKey(PbDict** dict, PbObj* key, PbObj* value) {
    checkVariable(dict);
    PB_ASSERT(key);
    PB_ASSERT(value);
    // Takes references to key and value before the dict changes, as either may be held only by the
    // entry being replaced.
    Entry entry{key, value};
    PbDict& own = pb::unshare(dict);
    if (const auto [index, found] = own.find(key); found) {
        // The new key object replaces the equal old one along with the value.
        own.entries[index] = std::move(entry);
    } else {
        own.entries.insert(index, std::move(entry));
    }
}

void pbDictDelObjKey(PbDict** dict, PbObj* key) {
    checkVariable(dict);
    // An absent key leaves the variable untouched, so a shared dict is not copied for nothing.
    if (const int64_t index = pbDictIndexOfObjKey(*dict, key); index != -1) {
        pbDictDelAt(dict, index);
    }
}
