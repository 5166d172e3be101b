/*
 * Checks strings that are edited through the slot of the caller's Ref, where an edit may put
 * another string into the Ref. EditModel sends random edits to such a string and to a
 * std::u32string and compares the two after each step. The storage tests read heapSlots and the
 * backing pointer to tell whether text lies in the object, lies on the heap or has moved. The
 * other tests use small fixed cases for sources, delimiters, conversions, ordering, Unicode
 * operations and aborts.
 */
#include <pb/pb_string.h>

#include <pb/pb_mem.h>
#include <pb/pb_unicode_normal_form.h>
#include <pb/cxx/string.hpp>

#include <algorithm>
#include <array>
#include <random>

#include "support/abort.hpp"

using namespace std::literals;

namespace {

// Compares the references and not the text, so an empty string with storage of its own does not
// pass. The temporary Ref holds its string until the comparison is done.
bool isSharedEmpty(PbString* string) {
    return string == Ref(pbStringCreate());
}

// Turns the allocated bytes into a number of characters, spare room included; 0 means that the
// text lies in the object itself.
int64_t heapSlots(PbString* string) {
    return pb::obj(string)->dbgAllocationSize / int64_t{sizeof(PbChar)};
}

/// Applies the same random edits to a string and to a standard one.
class EditModel {
public:
    // The seed fixes the whole sequence of edits, so the seed and step in a failure message are
    // enough to replay it.
    explicit EditModel(unsigned seed) : random_(seed) {}

    void step() {
        // In one step of four a second reference is held, so the edit meets a shared string and
        // must leave the held text as it was. In the other steps the string has a single holder
        // and may change in place.
        const Ref held = upTo(3) == 0 ? string_ : nullptr;
        const std::u32string before = model_;
        // Below 400 characters two steps in three insert; from 400 on each step erases, which
        // keeps the length moving up and down across the limit for heap storage.
        if (model_.size() < 400 && upTo(2) > 0) {
            insert();
        } else {
            erase();
        }
        ASSERT_EQ(pb::chars(string_), model_);
        ASSERT_TRUE(!held || pb::chars(held) == before);
    }

private:
    // The maximum is included, so upTo(3) == 0 holds once in four draws.
    int64_t upTo(size_t max) { return static_cast<int64_t>(random_() % (max + 1)); }

    /// Mostly one of the two ends, where the storage has rules of its own.
    int64_t position(size_t max) { return std::array{int64_t{0}, static_cast<int64_t>(max), upTo(max)}[upTo(2)]; }

    void insert() {
        // About half of the texts have at most 8 characters, the others up to 90, enough to
        // outgrow the object in one edit.
        std::u32string text(upTo(upTo(1) ? 8 : 90), 0);
        std::ranges::generate(text, [&] { return static_cast<PbChar>(upTo(PB_CHAR_MAX)); });
        const Ref other = pb::string(text);
        // One insertion in four takes the string itself as source, so the edit must not overwrite
        // characters it still has to read. The text is read again from the source for that case.
        PbString* const src = upTo(3) == 0 ? string_ : other;
        text = pb::chars(src);
        const int64_t idx = position(model_.size());
        // The count is drawn from what lies behind the offset, so the range is always valid, and
        // both an empty range and one at the very end occur.
        const int64_t offset = upTo(text.size());
        const int64_t count = upTo(text.size() - offset);

        switch (upTo(6)) {
        case 0:
            pbStringInsert(string_.slot(), idx, src);
            break;
        case 1:
            pbStringInsertInner(string_.slot(), idx, src, offset, count);
            text = text.substr(offset, count);
            break;
        case 2:
            // Inserts everything except the range, so the model cuts the range out of the text.
            pbStringInsertOuter(string_.slot(), idx, src, offset, count);
            text.erase(offset, count);
            break;
        case 3:
            pbStringInsertLeading(string_.slot(), idx, src, count);
            // The count never exceeds the text, so this only shortens and adds no zeros.
            text.resize(count);
            break;
        case 4:
            pbStringInsertTrailing(string_.slot(), idx, src, count);
            text.erase(0, text.size() - count);
            break;
        case 5:
            pbStringInsertCharRun(string_.slot(), idx, U'x', count);
            text.assign(count, U'x');
            break;
        default:
            // The array may lie in the storage of the string that changes.
            pbStringInsertChars(string_.slot(), idx, pbStringBacking(src) + offset, count);
            text = text.substr(offset, count);
        }
        // By now text holds exactly what the chosen call inserted.
        model_.insert(idx, text);
    }

    void erase() {
        // Half of the draws reach up to the whole length, the other half only up to an eighth of
        // it, so small deletions are frequent as well.
        const int64_t count = upTo(upTo(1) ? model_.size() : model_.size() / 8);
        const int64_t offset = position(model_.size() - count);
        if (upTo(3) == 0) {
            // Keeps only the range; a count of 0 therefore empties the string.
            pbStringDelOuter(string_.slot(), offset, count);
            model_ = model_.substr(offset, count);
        } else {
            pbStringDelInner(string_.slot(), offset, count);
            model_.erase(offset, count);
        }
    }

    std::mt19937 random_;
    // Between steps this and model_ hold the same text; both start empty.
    Ref<PbString> string_ = pbStringCreate();
    std::u32string model_;
};

TEST(String, RandomEditsAgreeWithAStandardString) {
    for (unsigned seed = 0; seed < 10; ++seed) {
        EditModel model(seed);
        for (int step = 0; step < 2000; ++step) {
            // A failed assertion inside step only returns from step, so this check is what ends
            // the loops.
            ASSERT_NO_FATAL_FAILURE(model.step()) << "seed " << seed << ", step " << step;
        }
    }
}

TEST(String, OnlyLongTextLivesOnTheHeap) {
    // Up to 64 characters fit in the object; the 65th moves the text to the heap, with 32 spare
    // slots on each side.
    EXPECT_EQ(heapSlots(pb::string(std::string(64, 'a'))), 0);
    EXPECT_EQ(heapSlots(pb::string(std::string(65, 'a'))), 32 + 65 + 32);

    Ref string = pb::string(std::string(70'000, 'a'));
    EXPECT_EQ(heapSlots(string), 32 + 70'000 + 0x20000);
    const PbChar* const start = pbStringBacking(string);
    pbStringDelLeading(string.slot(), 10);
    // Deleting 10 in front only moves the start. The 69,990 remaining characters and 100,000 new
    // ones end at slot 32 + 10 + 169,990 = 170,032 of 201,104, so the text can stay in place.
    pbStringAppendCharRun(string.slot(), 'b', 100'000);
    EXPECT_EQ(pbStringBacking(string), start + 10);

    // Index 69,989 is the last a, so one a and 99 b remain, and the large storage is given up for
    // a small one.
    pbStringDelOuter(string.slot(), 69'989, 100);
    EXPECT_EQ(heapSlots(string), 32 + 100 + 32);
    // With three characters left the text returns to the object.
    pbStringDelTrailing(string.slot(), 97);
    EXPECT_EQ(heapSlots(string), 0);
    EXPECT_EQ(pb::utf8(string), "abb");
    pbStringDelTrailing(string.slot(), 3);
    EXPECT_TRUE(isSharedEmpty(string));
}

TEST(String, ManySmallEditsAtEitherEndSeldomMoveTheText) {
    void (*const edits[])(PbString**, int64_t) = {
        [](PbString** pbs, int64_t count) { pbStringAppendCharRun(pbs, 'a', count); },
        pbStringDelLeading,
        [](PbString** pbs, int64_t count) { pbStringPrependCharRun(pbs, 'p', count); },
        pbStringDelTrailing,
    };
    // Each phase starts from what the previous one left: appending 10,000 times 40 gives 400,001
    // characters, deleting in front leaves one, and the same follows from the other side.
    Ref string = pb::string("x");
    for (const auto edit : edits) {
        int moves = 0;
        for (int step = 0; step < 10'000; ++step) {
            const std::u32string_view before = pb::chars(string);
            const int64_t slotsBefore = heapSlots(string);
            edit(string.slot(), 40);
            const std::u32string_view after = pb::chars(string);
            // An edit at one end leaves the other end in place, so the text has moved if both ends
            // changed or the allocation has another size. The old view is only compared by
            // address, since its storage may be gone.
            moves +=
                heapSlots(string) != slotsBefore || (after.begin() != before.begin() && after.end() != before.end());
            ASSERT_LT(moves, 100);
        }
        // After a deleting phase one character is left, so the heap storage must be gone by then.
        EXPECT_LT(heapSlots(string), 2 * pbStringLength(string));
    }
}

TEST(String, AnAdoptedArrayGrowsAndIsFreed) {
    // The string takes over the array, so it comes from pbMemDupN and is not freed here.
    Ref string = pbStringCreateFromCharsUse(static_cast<PbChar*>(pbMemDupN(U"bc", 2, sizeof(PbChar))), 2);
    // Setting at the length appends and setting at -1 prepends: bc becomes bcd and then abcd.
    pbStringSetCharAt(string.slot(), 2, 'd');
    pbStringSetCharAt(string.slot(), -1, 'a');
    EXPECT_EQ(pb::utf8(string), "abcd");
}

TEST(String, OverwritingLeavesOtherHoldersAlone) {
    const Ref original = pb::string("abc");
    Ref first = original;
    Ref second = original;
    pbStringSetCharAt(first.slot(), 1, 'X');
    // Asking for writable storage also separates the string from its other holders before the
    // pointer is handed out.
    pbStringMutableBacking(second.slot())[2] = 'Y';
    EXPECT_EQ(pb::utf8(original) + pb::utf8(first) + pb::utf8(second), "abcaXcabY");
}

TEST(String, TakesEveryKindOfSource) {
    const Ref src = pb::string("abcdef");
    Ref string = pbStringCreateFromOuter(src, 2, 2);
    pbStringPrependWcstr(string.slot(), L"\u20AC<ignored>", 1);
    pbStringAppendCstr(string.slot(), "é", -1);
    pbStringInsertFormatCstr(string.slot(), 3, "[%i]", -1, int64_t{7});
    // The string is an argument of its own edit, so the format must be worked out first: from
    // "€ab[7]efé" it takes "€a". A variadic call needs the plain pointer, hence get().
    pbStringAppendFormatWcstr(string.slot(), L"|%.2s", -1, string.get());
    pbStringPrependObj(string.slot(), src.obj());
    pbStringAppendCstr(string.slot(), std::string(200, '.').c_str(), -1);
    EXPECT_EQ(pb::utf8(string), "abcdef€ab[7]efé|€a" + std::string(200, '.'));
}

TEST(String, ADelimiterStandsOnlyBetweenTexts) {
    Ref list = pbStringCreate();
    // The list is still empty, so the delimiter is left out here.
    pbStringDelimitedAppendCstr(list.slot(), "b", -1, ", ", -1);
    pbStringDelimitedPrependWcstr(list.slot(), L"a", -1, L"+", -1);
    EXPECT_EQ(pb::utf8(list), "a+b");
    // The list is also the text to add and must be read as it was before the delimiter went in.
    pbStringDelimitedAppendCharDelimiter(list.slot(), list, ',');
    EXPECT_EQ(pb::utf8(list), "a+b,a+b");
    pbStringDelimitedPrependCstrDelimiter(list.slot(), list, ";", 1);
    EXPECT_EQ(pb::utf8(list), "a+b,a+b;a+b,a+b");
}

TEST(String, ConvertsToAllocatedText) {
    int64_t length = -1;
    // Without a terminator an empty text needs no allocation, so null comes back with length 0.
    EXPECT_EQ(pbStringConvertToCstr(pb::string(""), false, &length), nullptr);
    EXPECT_EQ(length, 0);
    char* const text = pbStringConvertToUtf8(pb::string("né"), true, &length);
    // The length includes the requested terminator: 1 + 2 + 1 = 4 bytes. The caller owns the array
    // and frees it.
    EXPECT_EQ(std::string_view(text, length), "né\0"sv);
    pbMemFree(text);

    EXPECT_EQ(pb::systemText(pb::string("né")), "né");
    // A C function would end the text at the embedded zero, so there is no result.
    EXPECT_EQ(pb::systemText(pb::string("a\0.txt"sv)), std::nullopt);
}

TEST(String, OrdersByCodePoint) {
    const std::u32string_view ascending[] = {U"", U"B", U"ab", U"abc", U"b", U"\u00FF", U"\u0100", U"\U00010000"};
    for (const auto& a : ascending) {
        for (const auto& b : ascending) {
            // The array is in ascending order, so comparing element addresses gives the expected
            // sign for each pair.
            EXPECT_EQ(pbStringCompare(pb::string(a), pb::string(b)), (&a > &b) - (&a < &b));
        }
    }
}

TEST(String, UnicodeOperations) {
    // Results may be longer than the input, as ß becomes SS. A capital sigma at the end of a word
    // becomes the plain σ, and sanitizing joins a surrogate pair into U+1F600 but drops the lone
    // half.
    const struct {
        void (*operation)(PbString**);
        std::u32string_view before, after;
    } cases[] = {
        {pbStringTrim, U" \ta b\u3000", U"a b"},
        {pbStringTrim, U"  ", U""},
        {pbStringTrimLeading, U" a ", U"a "},
        {pbStringToUpper, U"straße 1", U"STRASSE 1"},
        {pbStringToLower, U"\u0130ΟΣ", U"i\u0307οσ"},
        {pbStringToCaseFold, U"Maß\uFB03", U"massffi"},
        {pbStringSanitize, U"\xD83D\xDE00Z\xDC00", U"\U0001F600Z"},
        {[](PbString** pbs) { pbStringNormalize(pbs, PB_UNICODE_NORMAL_FORM_D); }, U"\u00E9", U"e\u0301"},
    };
    for (const auto& [operation, before, after] : cases) {
        const Ref original = pb::string(before);
        Ref string = original;
        operation(string.slot());
        EXPECT_EQ(pb::chars(string), after);
        EXPECT_EQ(pb::chars(original), before);
    }
}

TEST(String, MisuseAborts) {
    Ref string = pb::string("abc");
    EXPECT_ABORT(pbStringCharAt(string, 3), "idx < pbs->length");
    // Position 3 would append; 4 leaves a gap.
    EXPECT_ABORT(pbStringInsertChar(string.slot(), 4, 'x'), "idx <= (*dest)->length");
    EXPECT_ABORT(pbStringAppendChar(string.slot(), 0x110000), "pbCharsAllOk( chs, chsLength )");
    // The offset is checked even if no character is to be copied.
    EXPECT_ABORT(pbStringAppendInner(string.slot(), string, 4, 0), "offset + count <= src->length");
    EXPECT_ABORT(pbStringAppendTrailing(string.slot(), string, 4), "count <= src->length");
    // The overflow check comes before the sum 1 + PB_INT_MAX is used.
    EXPECT_ABORT(pbStringDelInner(string.slot(), 1, PB_INT_MAX), "PB_INT_ADD_OK( offset, count )");
}

}  // namespace
