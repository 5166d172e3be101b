/*
 * Keeps environment variables whose names match whatever their case, while remembering how each
 * name was written. Lookups fold the name and search the values; changes go through an unshared
 * copy and touch both dictionaries alike, so that an index or a folded key means the same variable
 * in each. The conversions to and from string vectors and stores are built on the public accessors
 * and on pbEnvironmentSetVariable, which folds the names afresh.
 */
#include <pb/pb_environment.h>

#include <pb/pb_dict.h>
#include <pb/cxx/format.hpp>
#include <pb/cxx/object.hpp>
#include <pb/cxx/store.hpp>
#include <pb/cxx/string.hpp>
#include <pb/cxx/vector.hpp>

#include "base/tokens.hpp"

/// Both dictionaries have the folded names as their keys, so one index serves both.
struct PbEnvironment : pb::Object<PbEnvironment> {
    // The value under a folded key is the name as it was last written, which is what callers get
    // to see.
    Ref<PbDict> names = pbDictCreate();
    Ref<PbDict> values = pbDictCreate();
};
PB_DEFINE_CLASS(PbEnvironment, pbEnvironment, PB_ENVIRONMENT);

namespace {

// Writers come through here, so that an environment shared with other holders is not changed under
// them.
PbEnvironment& edit(PbEnvironment** envi) {
    PB_ASSERT(envi);
    PB_ASSERT(*envi);
    return pb::unshare(envi);
}

// The reference is taken by value, so folding replaces this local one and the caller keeps the
// name as written. A null name stops at the assertion, for lookups as well as changes.
Ref<PbString> folded(Ref<PbString> name) {
    PB_ASSERT(name);
    pbStringToCaseFold(name.slot());
    return name;
}

}  // namespace

PB_DEFINE_CREATE(PbEnvironment, pbEnvironmentCreate, pbEnvironmentCreateFrom);

int64_t pbEnvironmentVariablesLength(PbEnvironment* envi) {
    PB_ASSERT(envi);
    return pbDictLength(envi->values);
}

PB_NEW(PbString) pbEnvironmentVariableNameAt(PbEnvironment* envi, int64_t idx) {
    PB_ASSERT(envi);
    return pb::as<PbString>(pbDictValueAt(envi->names, idx));
}

PB_NEW(PbString) pbEnvironmentVariableValueAt(PbEnvironment* envi, int64_t idx) {
    PB_ASSERT(envi);
    return pb::as<PbString>(pbDictValueAt(envi->values, idx));
}

// Changes the value alone: the key and the spelling of the name stay, so the two dictionaries keep
// their common order.
void pbEnvironmentSetVariableValueAt(PbEnvironment** envi, int64_t idx, PbString* value) {
    PB_ASSERT(value);
    pbDictSetValueAt(edit(envi).values.slot(), idx, pb::obj(value));
}

void pbEnvironmentDelVariableAt(PbEnvironment** envi, int64_t idx) {
    PbEnvironment& self = edit(envi);
    // Both deletions use the same index. Leaving one out would pair the later names with the wrong
    // values.
    pbDictDelAt(self.names.slot(), idx);
    pbDictDelAt(self.values.slot(), idx);
}

void pbEnvironmentClearVariables(PbEnvironment** envi) {
    // Assigns a default-made environment, whose two dictionaries are new and empty.
    edit(envi) = {};
}

PB_NEW(PbString) pbEnvironmentVariable(PbEnvironment* envi, PbString* name) {
    PB_ASSERT(envi);
    return pb::as<PbString>(pbDictStringKey(envi->values, folded(name)));
}

bool pbEnvironmentHasVariable(PbEnvironment* envi, PbString* name) {
    PB_ASSERT(envi);
    return pbDictHasStringKey(envi->values, folded(name));
}

// Setting "Path" to "a" and then "PATH" to "b" leaves one variable, since both fold to "path"; its
// name is now "PATH" and its value "b".
void pbEnvironmentSetVariable(PbEnvironment** envi, PbString* name, PbString* value) {
    PbEnvironment& self = edit(envi);
    const Ref key = folded(name);
    PB_ASSERT(value);
    // The same key goes into both dictionaries at the same step, which keeps their positions
    // equal.
    pbDictSetStringKey(self.names.slot(), key, pb::obj(name));
    pbDictSetStringKey(self.values.slot(), key, pb::obj(value));
}

void pbEnvironmentDelVariable(PbEnvironment** envi, PbString* name) {
    PbEnvironment& self = edit(envi);
    const Ref key = folded(name);
    pbDictDelStringKey(self.names.slot(), key);
    pbDictDelStringKey(self.values.slot(), key);
}

// Makes dest agree with src about one name: a variable that src lacks is deleted from dest rather
// than left alone.
void pbEnvironmentCopyVariable(PbEnvironment** dest, PbEnvironment* src, PbString* name) {
    PB_ASSERT(dest);
    PB_ASSERT(*dest);
    PB_ASSERT(src);
    if (const Ref value = pbEnvironmentVariable(src, name)) {
        pbEnvironmentSetVariable(dest, name, value);
    } else {
        pbEnvironmentDelVariable(dest, name);
    }
}

void pbEnvironmentInclude(PbEnvironment** dest, PbEnvironment* src) {
    PB_ASSERT(dest);
    PB_ASSERT(*dest);
    PB_ASSERT(src);
    // Nothing would change in these cases, so return before unsharing makes a needless copy.
    if (src == *dest || pbEnvironmentVariablesLength(src) == 0) {
        return;
    }
    PbEnvironment& self = pb::unshare(dest);
    // Replacing in both takes the spelling along with the value. If dest has "Path" and src has
    // "PATH", dest ends with src's name and src's value.
    pbDictInclude(self.names.slot(), src->names, true);
    pbDictInclude(self.values.slot(), src->values, true);
}

PB_NEW(PbVector) pbEnvironmentConvertToStringVector(PbEnvironment* envi) {
    Ref strings = pbVectorCreate();
    for (int64_t idx = 0; idx < pbEnvironmentVariablesLength(envi); ++idx) {
        // The accessors return new references, and the '~' in "%~s" makes the formatter take them
        // over and release them after writing.
        pbVectorAppendString(strings.slot(), pb::format("%~s=%~s", pbEnvironmentVariableNameAt(envi, idx),
                                                        pbEnvironmentVariableValueAt(envi, idx)));
    }
    return strings;
}

PB_NEW(PbEnvironment) pbEnvironmentConvertFromStringVector(PbVector* vec) {
    PB_ASSERT_AS(pbVectorContainsOnly(vec, pbStringSort()), "pbVectorContainsOnly( vec, pbStringSort() )");
    Ref envi = pbEnvironmentCreate();
    for (PbString* entry : pb::elements<PbString>(vec)) {
        const std::u32string_view text = pb::chars(entry);
        // Splits at the first equals sign, so " PATH =a=b" gives the name "PATH" and the value
        // "a=b". The name is trimmed and the value is not. Entries without an equals sign are
        // skipped, and of two entries for one name the later wins.
        if (const size_t equals = text.find(U'='); equals != text.npos) {
            const Ref name = pb::trimmed(pb::string(text.substr(0, equals)));
            pbEnvironmentSetVariable(envi.slot(), name, pb::string(text.substr(equals + 1)));
        }
    }
    return envi;
}

// Writes an array with one {name, value} store per variable, in index order. The folded keys are
// not written, as restoring derives them again.
PB_NEW(PbStore) pbEnvironmentStore(PbEnvironment* envi) {
    Ref store = pbStoreCreateArray();
    for (int64_t idx = 0; idx < pbEnvironmentVariablesLength(envi); ++idx) {
        Ref variable = pbStoreCreate();
        pb::put(variable, "name", pbEnvironmentVariableNameAt(envi, idx));
        pb::put(variable, "value", pbEnvironmentVariableValueAt(envi, idx));
        pbStoreAppendStore(store.slot(), variable);
    }
    return store;
}

PB_NEW(PbEnvironment) pbEnvironmentRestore(PbStore* store) {
    PB_ASSERT(store);
    Ref envi = pbEnvironmentCreate();
    for (const pb::StoreEntry& entry : pb::entries(store)) {
        const Ref name = pb::readText(entry.store, "name");
        const Ref value = pb::readText(entry.store, "value");
        // An entry that lacks either text is passed over, and the rest are still restored.
        if (name && value) {
            pbEnvironmentSetVariable(envi.slot(), name, value);
        }
    }
    return envi;
}

// The temporary Ref keeps the converted name until the call has returned; the other forms for char
// and wchar_t names work the same way.
PB_NEW(PbString) pbEnvironmentVariableCstr(PbEnvironment* envi, const char* name, int64_t length) {
    return pbEnvironmentVariable(envi, Ref(pbStringCreateFromCstr(name, length)));
}

bool pbEnvironmentHasVariableCstr(PbEnvironment* envi, const char* name, int64_t length) {
    return pbEnvironmentHasVariable(envi, Ref(pbStringCreateFromCstr(name, length)));
}

// Only the name is converted: the value has to be a PbString already.
void pbEnvironmentSetVariableCstr(PbEnvironment** envi, const char* name, int64_t length, PbString* value) {
    pbEnvironmentSetVariable(envi, Ref(pbStringCreateFromCstr(name, length)), value);
}

void pbEnvironmentDelVariableCstr(PbEnvironment** envi, const char* name, int64_t length) {
    pbEnvironmentDelVariable(envi, Ref(pbStringCreateFromCstr(name, length)));
}

void pbEnvironmentCopyVariableCstr(PbEnvironment** dest, PbEnvironment* src, const char* name, int64_t length) {
    pbEnvironmentCopyVariable(dest, src, Ref(pbStringCreateFromCstr(name, length)));
}

PB_NEW(PbString) pbEnvironmentVariableWcstr(PbEnvironment* envi, const wchar_t* name, int64_t length) {
    return pbEnvironmentVariable(envi, Ref(pbStringCreateFromWcstr(name, length)));
}

bool pbEnvironmentHasVariableWcstr(PbEnvironment* envi, const wchar_t* name, int64_t length) {
    return pbEnvironmentHasVariable(envi, Ref(pbStringCreateFromWcstr(name, length)));
}

void pbEnvironmentSetVariableWcstr(PbEnvironment** envi, const wchar_t* name, int64_t length, PbString* value) {
    pbEnvironmentSetVariable(envi, Ref(pbStringCreateFromWcstr(name, length)), value);
}

void pbEnvironmentDelVariableWcstr(PbEnvironment** envi, const wchar_t* name, int64_t length) {
    pbEnvironmentDelVariable(envi, Ref(pbStringCreateFromWcstr(name, length)));
}

// One converted name serves both the lookup in src and the change in dest.
void pbEnvironmentCopyVariableWcstr(PbEnvironment** dest, PbEnvironment* src, const wchar_t* name, int64_t length) {
    pbEnvironmentCopyVariable(dest, src, Ref(pbStringCreateFromWcstr(name, length)));
}
