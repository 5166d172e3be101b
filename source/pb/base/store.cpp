/*
 * Keeps the entries of a store in one of two forms: a dictionary from addresses to entries, or,
 * for a managed array, a vector whose addresses are computed from the indexes. Reads serve both
 * forms. Setting and deleting by address go through unmanage(), inserting and appending through
 * manage(), and either may convert the store, while changes at an index and clearing keep its
 * form. The functions that change entries or hints call pb::unshare first, so that other holders
 * of the store keep the value they had.
 */
#include "base/store.hpp"

#include <pb/pb_dict.h>
#include <pb/pb_format.h>
#include <pb/pb_vector.h>
#include <pb/cxx/options.hpp>
#include <pb/cxx/parse.hpp>
#include <pb/cxx/string.hpp>

#include <algorithm>

#include "runtime/components.hpp"

// Exactly one of keyed and arrayManaged is set between calls, and PB_STORE_HINT_ARRAY_MANAGED goes
// with the latter. Code that changes the form must keep all three in step.
struct PbStore : pb::Object<PbStore> {
    int64_t hints;
    Ref<PbDict> keyed;           ///< From addresses to entries. Null in a managed array...
    Ref<PbVector> arrayManaged;  ///< ...which has this in its place.
    Ref<PbLocation> location;

    // The hints and the form count as well as the entries: a managed array differs from a keyed
    // store with the same addresses and values.
    int64_t compare(const PbStore& other) const {
        return pb::compareBy(*this, other, &PbStore::hints, &PbStore::keyed, &PbStore::arrayManaged,
                             &PbStore::location);
    }

    // Pads the index to the width of the last one. With 10 entries the last index is 9 and index 3
    // is "3"; with 11 it is 10, the width becomes 2 and the same entry is "03". An address
    // therefore holds only as long as the length does.
    Ref<PbString> managedAddress(int64_t index) const {
        int64_t width = 1;
        for (int64_t last = pbVectorLength(arrayManaged) - 1; last >= 10; last /= 10) {
            ++width;
        }
        return pbFormatEncodeInt(index, 10, width, PB_FORMAT_FLAG_ZEROPAD);
    }

    /// -1 when the address is absent.
    int64_t indexOf(PbString* address) const {
        if (keyed) {
            return pbDictIndexOfStringKey(keyed, address);
        }
        // Text that is no number becomes -1 and fails the range check. The comparison then rejects
        // other spellings of a valid index: among 11 entries "3" parses to 3, but the address
        // there is "03", so "3" is absent.
        const int64_t index = pb::parseInt(pb::chars(address), 10).value_or(-1);
        return index >= 0 && index < pbVectorLength(arrayManaged) && pb::equal(managedAddress(index), address) ? index
                                                                                                               : -1;
    }

    /// The entries as a vector, for changing. The store becomes a managed array if it is not one.
    PbVector** manage() {
        // Only the values survive the conversion. The old addresses are dropped, and each entry
        // gets one from its position.
        if (keyed) {
            arrayManaged = pbDictValuesVector(keyed);
            keyed = nullptr;
            hints = PB_STORE_HINT_ARRAY | PB_STORE_HINT_ARRAY_MANAGED;
        }
        return arrayManaged.slot();
    }

    /// The entries as a dictionary, for changing. A managed array stops being managed.
    PbDict** unmanage() {
        if (arrayManaged) {
            keyed = pbDictCreate();
            for (int64_t index = 0; index < pbVectorLength(arrayManaged); ++index) {
                // The vector must stay in place until the loop ends, since managedAddress() takes
                // the width from its length.
                pbDictSetStringKey(keyed.slot(), managedAddress(index), pbVectorBacking(arrayManaged)[index]);
            }
            arrayManaged = nullptr;
            hints = PB_STORE_HINT_ARRAY;
        }
        return keyed.slot();
    }
};
PB_DEFINE_CLASS(PbStore, pbStore, PB_STORE);

namespace {

// Built with pbStoreCreateWithHints, because pbStoreCreate and pbStoreCreateArray read this very
// state.
struct EmptyStores {
    Ref<PbStore> keyed = pbStoreCreateWithHints(0);
    Ref<PbStore> array = pbStoreCreateWithHints(PB_STORE_HINT_ARRAY | PB_STORE_HINT_ARRAY_MANAGED);
};

constinit pb::State<EmptyStores> empty;

bool isAddressChar(PbChar ch) {
    return (ch >= U'a' && ch <= U'z') || (ch >= U'A' && ch <= U'Z') || (ch >= U'0' && ch <= U'9') || ch == U'_' ||
           ch == U'-' || ch == U'.';
}

}  // namespace

PB_DEFINE_COMPONENT(pb___Store, empty);

bool pbStoreAddressOk(PbString* address) {
    PB_ASSERT(address);
    const std::u32string_view text = pb::chars(address);
    return !text.empty() && std::ranges::all_of(text, isAddressChar);
}

PB_NEW(PbStore) pbStoreCreate() {
    // Every caller gets the same object, which costs no allocation. It stays empty because changes
    // go through pb::unshare.
    return empty->keyed;
}

PB_NEW(PbStore) pbStoreCreateArray() {
    return empty->array;
}

PB_NEW(PbStore) pbStoreCreateWithHints(int64_t hints) {
    // Starts out keyed, so that pbStoreSetHints can turn the empty dictionary into a vector if the
    // hints ask for a managed array.
    Ref store = pb::make<PbStore>(0, pbDictCreate());
    pbStoreSetHints(store.slot(), hints);
    return store;
}

PB_NEW(PbStore) pbStoreCreateFrom(PbStore* source) {
    return pb::copy(source);
}

Ref<PbStore> pb___StoreCreateKeyed(PbDict* entries) {
    return pbDictLength(entries) == 0 ? empty->keyed : pb::make<PbStore>(0, entries);
}

int64_t pbStoreHints(PbStore* store) {
    PB_ASSERT(store);
    return store->hints;
}

void pbStoreSetHints(PbStore** store, int64_t hints) {
    PbStore& self = pb::unshare(store);
    hints = pbStoreHintsNormalize(hints);
    if (hints & PB_STORE_HINT_ARRAY_MANAGED) {
        self.manage();
    } else {
        self.unmanage();
    }
    // Written last, since a conversion sets hints of its own. When a managed array is given hints
    // of 0, unmanage() leaves PB_STORE_HINT_ARRAY, which this line then clears.
    self.hints = hints;
}

int64_t pbStoreLength(PbStore* store) {
    PB_ASSERT(store);
    return store->keyed ? pbDictLength(store->keyed) : pbVectorLength(store->arrayManaged);
}

void pbStoreClear(PbStore** store) {
    PbStore& self = pb::unshare(store);
    if (self.keyed) {
        pbDictClear(self.keyed.slot());
    } else {
        pbVectorClear(self.arrayManaged.slot());
    }
}

PB_DEFINE_OPTIONAL(PbStore, pbStoreLocation, pbStoreSetLocation, pbStoreHasLocation, pbStoreDelLocation, location);

PB_NEW(PbString) pbStoreAddressAt(PbStore* store, int64_t index) {
    PB_ASSERT_AS(index >= 0 && index < pbStoreLength(store), "index >= 0 && index < pbStoreLength( store )");
    return store->keyed ? pb::as<PbString>(pbDictKeyAt(store->keyed, index)) : store->managedAddress(index);
}

PbObj* pb___StoreEntry(PbStore* store, PbString* address) {
    PB_ASSERT(store);
    PB_ASSERT_AS(pbStoreAddressOk(address), "pbStoreAddressOk( address )");
    // Going through the index lets both forms share the lookup, and the -1 of an absent address
    // never reaches the bounds check of pb___StoreEntryAt.
    const int64_t index = store->indexOf(address);
    return index >= 0 ? pb___StoreEntryAt(store, index) : nullptr;
}

PbObj* pb___StoreEntryAt(PbStore* store, int64_t index) {
    PB_ASSERT_AS(index >= 0 && index < pbStoreLength(store), "index >= 0 && index < pbStoreLength( store )");
    return store->keyed ? pb___DictBacking(store->keyed)[index].val : pbVectorBacking(store->arrayManaged)[index];
}

// Ends the management of an array even if the address exists already. The entry is held by value,
// so if it is the store itself, that second reference makes pb::unshare copy, and no store comes
// to contain itself.
void pb___StoreSetEntry(PbStore** store, PbString* address, Ref<PbObj> entry) {
    PB_ASSERT_AS(pbStoreAddressOk(address), "pbStoreAddressOk( address )");
    PB_ASSERT(entry);
    pbDictSetStringKey(pb::unshare(store).unmanage(), address, entry);
}

void pb___StoreSetEntryAt(PbStore** store, int64_t index, Ref<PbObj> entry) {
    PB_ASSERT(entry);
    PbStore& self = pb::unshare(store);
    PB_ASSERT_AS(index >= 0 && index < pbStoreLength(*store), "index >= 0 && index < pbStoreLength( *store )");
    if (self.keyed) {
        pbDictSetValueAt(self.keyed.slot(), index, entry);
    } else {
        pbVectorSetObjAt(self.arrayManaged.slot(), index, entry);
    }
}

// A keyed store loses its addresses here: inserting at 0 into a store of "a" and "b" leaves "0",
// "1" and "2". The index is left to pbVectorInsertObj to check.
void pb___StoreInsertEntry(PbStore** store, int64_t index, Ref<PbObj> entry) {
    PB_ASSERT(entry);
    pbVectorInsertObj(pb::unshare(store).manage(), index, entry);
}

void pb___StoreAppendEntry(PbStore** store, Ref<PbObj> entry) {
    PB_ASSERT(entry);
    pbVectorAppendObj(pb::unshare(store).manage(), entry);
}

// Leaves a gap in what was a managed array: without "1", three entries keep the addresses "0" and
// "2". pbStoreDelAt with index 1 would leave "0" and "1" instead.
void pbStoreDel(PbStore** store, PbString* address) {
    PB_ASSERT_AS(pbStoreAddressOk(address), "pbStoreAddressOk( address )");
    pbDictDelStringKey(pb::unshare(store).unmanage(), address);
}

// In a managed array the entries behind the index move up, and going from 11 entries to 10 also
// shortens the addresses, from "03" to "3".
void pbStoreDelAt(PbStore** store, int64_t index) {
    PbStore& self = pb::unshare(store);
    if (self.keyed) {
        pbDictDelAt(self.keyed.slot(), index);
    } else {
        pbVectorDelAt(self.arrayManaged.slot(), index);
    }
}
