/*
 * Names single bits of an integer and converts between combinations of them and text such as
 * "A|B". NameValues finds a bit by name, and an array with a slot per bit finds a name by bit;
 * setting and deleting a flag keep the two in step. Generating reads the slots, and parsing uses
 * the names first and the slots to filter plain numbers.
 */
#include <pb/pb_flagset.h>

#include <pb/pb_int.h>
#include <pb/cxx/parse.hpp>
#include <pb/cxx/string.hpp>
#include <pb/cxx/vector.hpp>

#include <array>

#include "base/name_values.hpp"
#include "base/tokens.hpp"

struct PbFlagset : pb::Object<PbFlagset> {
    pb::NameValues values;
    // The slot index is the bit's position, so the flag 4 has its name in slot 2. Null means that
    // no flag has the bit.
    std::array<Ref<PbString>, PB_INT_BITS> bitNames;

    // Drops the bits that pbFlagsetGenerate could not name. With A=1 and B=4, 7 becomes 5.
    int64_t withoutUnnamedBits(int64_t flags) const {
        for (int64_t bit = 0; bit < PB_INT_BITS; ++bit) {
            if (!bitNames[bit]) {
                flags = pbIntBitClear(flags, bit);
            }
        }
        return flags;
    }
};
PB_DEFINE_CLASS(PbFlagset, pbFlagset, PB_FLAGSET);

PB_DEFINE_CREATE(PbFlagset, pbFlagsetCreate, pbFlagsetCreateFrom);

PB_NEW(PbVector) pbFlagsetFlagsVector(PbFlagset* fs) {
    PB_ASSERT(fs);
    return fs->values.names();
}

int64_t pbFlagsetFlag(PbFlagset* fs, PbString* name) {
    PB_ASSERT(fs);
    // 0 can stand for an absent name because a flag has exactly one bit set.
    return fs->values.find(name).value_or(0);
}

int64_t pbFlagsetFlagCstr(PbFlagset* fs, const char* name, int64_t length) {
    return pbFlagsetFlag(fs, Ref(pbStringCreateFromCstr(name, length)));
}

int64_t pbFlagsetFlagWcstr(PbFlagset* fs, const wchar_t* name, int64_t length) {
    return pbFlagsetFlag(fs, Ref(pbStringCreateFromWcstr(name, length)));
}

bool pbFlagsetHasFlag(PbFlagset* fs, PbString* name) {
    return pbFlagsetFlag(fs, name) != 0;
}

bool pbFlagsetHasFlagCstr(PbFlagset* fs, const char* name, int64_t length) {
    return pbFlagsetHasFlag(fs, Ref(pbStringCreateFromCstr(name, length)));
}

bool pbFlagsetHasFlagWcstr(PbFlagset* fs, const wchar_t* name, int64_t length) {
    return pbFlagsetHasFlag(fs, Ref(pbStringCreateFromWcstr(name, length)));
}

void pbFlagsetSetFlag(PbFlagset** fs, PbString* name, int64_t value) {
    PB_ASSERT(fs);
    PB_ASSERT(*fs);
    PB_ASSERT_AS(pbIntBitCount(value) == 1, "value && pbIntBitHighest( value ) == pbIntBitLowest( value )");
    // Moving a name from 1 to 4 must first release slot 0, which would otherwise go on giving this
    // name for bit 0.
    pbFlagsetDelFlag(fs, name);
    PbFlagset& own = pb::unshare(fs);
    own.values.set(name, value);
    // Flags may share a bit; the slot then shows the name set last.
    own.bitNames[pbIntBitLowest(value)] = name;
}

void pbFlagsetSetFlagCstr(PbFlagset** fs, const char* name, int64_t length, int64_t value) {
    pbFlagsetSetFlag(fs, Ref(pbStringCreateFromCstr(name, length)), value);
}

void pbFlagsetSetFlagWcstr(PbFlagset** fs, const wchar_t* name, int64_t length, int64_t value) {
    pbFlagsetSetFlag(fs, Ref(pbStringCreateFromWcstr(name, length)), value);
}

void pbFlagsetDelFlag(PbFlagset** fs, PbString* name) {
    PB_ASSERT(fs);
    PB_ASSERT(*fs);
    if (const std::optional value = pb::NameValues::remove(fs, name)) {
        // The bit keeps a name while any name has it, since generating and parsing read the slots.
        Ref<PbString>& slot = (*fs)->bitNames[pbIntBitLowest(*value)];
        // With A=4 and then B=4, slot 2 holds B. Deleting A leaves the slot as it is, and deleting
        // B instead puts A there.
        if (pb::equal(slot, name)) {
            slot = (*fs)->values.nameWith(*value);
        }
    }
}

void pbFlagsetDelFlagCstr(PbFlagset** fs, const char* name, int64_t length) {
    pbFlagsetDelFlag(fs, Ref(pbStringCreateFromCstr(name, length)));
}

void pbFlagsetDelFlagWcstr(PbFlagset** fs, const wchar_t* name, int64_t length) {
    pbFlagsetDelFlag(fs, Ref(pbStringCreateFromWcstr(name, length)));
}

PB_NEW(PbString) pbFlagsetGenerate(PbFlagset* fs, int64_t flags) {
    PB_ASSERT(fs);
    Ref text = pbStringCreate();
    // Goes from the lowest bit up, so with A=1 and B=4, 5 gives "A|B" whatever order the flags
    // were set in.
    for (int64_t bit = 0; bit < PB_INT_BITS; ++bit) {
        if (pbIntBitIsSet(flags, bit)) {
            PbString* name = fs->bitNames[bit];
            // A set bit without a name is a caller's error here, unlike in parsing, which drops
            // such bits.
            PB_ASSERT(name);
            pbStringDelimitedAppendCharDelimiter(text.slot(), name, '|');
        }
    }
    return text;
}

// Combines the pieces with OR, so repeats do no harm. A piece that is neither a name nor a number
// adds nothing, and the call reports no error for it.
int64_t pbFlagsetParse(PbFlagset* fs, PbString* flags) {
    PB_ASSERT(fs);
    PB_ASSERT(flags);
    int64_t result = 0;
    for (PbString* piece : pb::elements<PbString>(pbStringSplitChar(flags, '|', -1))) {
        const Ref text = pb::trimmed(piece);
        if (const std::optional value = fs->values.find(text)) {
            result |= *value;
        } else if (const std::optional number = pb::parseInt(pb::chars(text), -1)) {
            // With A=1 and B=4, "A|6" gives 5: the 6 loses its unnamed bit 1 and adds 4. The
            // result can thus be given to pbFlagsetGenerate.
            result |= fs->withoutUnnamedBits(*number);
        }
    }
    return result;
}
