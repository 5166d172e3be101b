#include <pb/pb_unicode.h>

#include <pb/pb_unicode_db.h>

namespace {

bool isBetween(int64_t value, int64_t first, int64_t last) {
    return value >= first && value <= last;
}

int64_t alphanumericValue(PbChar ch) {
    if (isBetween(ch, U'0', U'9')) {
        return ch - U'0';
    }
    if (isBetween(ch, U'A', U'Z')) {
        return ch - U'A' + 10;
    }
    if (isBetween(ch, U'a', U'z')) {
        return ch - U'a' + 10;
    }
    return -1;
}

}  // namespace

int64_t pbUnicodeGenc(PbChar ch) {
    return pb___UnicodeGencDbLookup(ch);
}

int64_t pbUnicodeCccv(PbChar ch) {
    return pb___UnicodeCccvDbLookup(ch);
}

int64_t pbUnicodeScript(PbChar ch) {
    return pb___UnicodeScriptDbLookup(ch);
}

int64_t pbUnicodeDecimalDigitValue(PbChar ch) {
    return pb___UnicodeDecimalDbLookup(ch);
}

int64_t pbUnicodeHexadecimalDigitValue(PbChar ch) {
    return pb___UnicodeHexDigitDbLookup(ch);
}

int64_t pbUnicodeBaseNDigitValue(PbChar ch, int64_t base) {
    PB_ASSERT_AS(PB_CHAR_OK(ch), "PB_CHAR_OK( ch )");
    PB_ASSERT(base >= 2 && base <= 36);
    // Below U+0080 the tables hold the same values as the letters, which the base then limits.
    const int64_t value = ch < 0x80 || base > 16 ? alphanumericValue(ch)
                          : base <= 10           ? pbUnicodeDecimalDigitValue(ch)
                                                 : pbUnicodeHexadecimalDigitValue(ch);
    return value < base ? value : -1;
}

bool pbUnicodeIsWhiteSpace(PbChar ch) {
    // Most text is ASCII, whose white space is the space and the controls from TAB to CR.
    return ch < 0x80 ? ch == U' ' || isBetween(ch, U'\t', U'\r') : pb___UnicodeWhiteSpaceDbLookup(ch);
}

bool pbUnicodeIsNlf(PbChar ch) {
    return pb___UnicodeNlfDbLookup(ch);
}

bool pbUnicodeIsLetter(PbChar ch) {
    return isBetween(pbUnicodeGenc(ch), PB_UNICODE_GENC_LETTER_UPPERCASE, PB_UNICODE_GENC_LETTER_OTHER);
}

bool pbUnicodeIsMark(PbChar ch) {
    return isBetween(pbUnicodeGenc(ch), PB_UNICODE_GENC_MARK_NONSPACING, PB_UNICODE_GENC_MARK_ENCLOSING);
}

bool pbUnicodeIsNumber(PbChar ch) {
    return isBetween(pbUnicodeGenc(ch), PB_UNICODE_GENC_NUMBER_DECIMAL_DIGIT, PB_UNICODE_GENC_NUMBER_OTHER);
}

bool pbUnicodeIsPunctuation(PbChar ch) {
    return isBetween(pbUnicodeGenc(ch), PB_UNICODE_GENC_PUNCTUATION_CONNECTOR, PB_UNICODE_GENC_PUNCTUATION_OTHER);
}

bool pbUnicodeIsSymbol(PbChar ch) {
    return isBetween(pbUnicodeGenc(ch), PB_UNICODE_GENC_SYMBOL_MATH, PB_UNICODE_GENC_SYMBOL_OTHER);
}

bool pbUnicodeIsSeparator(PbChar ch) {
    return isBetween(pbUnicodeGenc(ch), PB_UNICODE_GENC_SEPARATOR_SPACE, PB_UNICODE_GENC_SEPARATOR_PARAGRAPH);
}

bool pbUnicodeIsOther(PbChar ch) {
    return !isBetween(pbUnicodeGenc(ch), PB_UNICODE_GENC_LETTER_UPPERCASE, PB_UNICODE_GENC_SEPARATOR_PARAGRAPH);
}

bool pbUnicodeHasCccvFixedPos(PbChar ch) {
    return isBetween(pbUnicodeCccv(ch), PB_UNICODE_CCCV_FIXED_POS_START, PB_UNICODE_CCCV_FIXED_POS_END);
}

// clang-format off
bool pbUnicodeIsLetterUppercase(PbChar ch) { return pbUnicodeGenc(ch) == PB_UNICODE_GENC_LETTER_UPPERCASE; }
bool pbUnicodeIsLetterLowercase(PbChar ch) { return pbUnicodeGenc(ch) == PB_UNICODE_GENC_LETTER_LOWERCASE; }
bool pbUnicodeIsLetterTitlecase(PbChar ch) { return pbUnicodeGenc(ch) == PB_UNICODE_GENC_LETTER_TITLECASE; }
bool pbUnicodeIsLetterModifier(PbChar ch) { return pbUnicodeGenc(ch) == PB_UNICODE_GENC_LETTER_MODIFIER; }
bool pbUnicodeIsLetterOther(PbChar ch) { return pbUnicodeGenc(ch) == PB_UNICODE_GENC_LETTER_OTHER; }
bool pbUnicodeIsMarkNonspacing(PbChar ch) { return pbUnicodeGenc(ch) == PB_UNICODE_GENC_MARK_NONSPACING; }
bool pbUnicodeIsMarkSpacingCombining(PbChar ch) { return pbUnicodeGenc(ch) == PB_UNICODE_GENC_MARK_SPACING_COMBINING; }
bool pbUnicodeIsMarkEnclosing(PbChar ch) { return pbUnicodeGenc(ch) == PB_UNICODE_GENC_MARK_ENCLOSING; }
bool pbUnicodeIsNumberDecimalDigit(PbChar ch) { return pbUnicodeGenc(ch) == PB_UNICODE_GENC_NUMBER_DECIMAL_DIGIT; }
bool pbUnicodeIsNumberLetter(PbChar ch) { return pbUnicodeGenc(ch) == PB_UNICODE_GENC_NUMBER_LETTER; }
bool pbUnicodeIsNumberOther(PbChar ch) { return pbUnicodeGenc(ch) == PB_UNICODE_GENC_NUMBER_OTHER; }
bool pbUnicodeIsPunctuationConnector(PbChar ch) { return pbUnicodeGenc(ch) == PB_UNICODE_GENC_PUNCTUATION_CONNECTOR; }
bool pbUnicodeIsPunctuationDash(PbChar ch) { return pbUnicodeGenc(ch) == PB_UNICODE_GENC_PUNCTUATION_DASH; }
bool pbUnicodeIsPunctuationOpen(PbChar ch) { return pbUnicodeGenc(ch) == PB_UNICODE_GENC_PUNCTUATION_OPEN; }
bool pbUnicodeIsPunctuationClose(PbChar ch) { return pbUnicodeGenc(ch) == PB_UNICODE_GENC_PUNCTUATION_CLOSE; }
bool pbUnicodeIsPunctuationInitialQuote(PbChar ch) {
    return pbUnicodeGenc(ch) == PB_UNICODE_GENC_PUNCTUATION_INITIAL_QUOTE;
}

bool pbUnicodeIsPunctuationFinalQuote(PbChar ch) {
    return pbUnicodeGenc(ch) == PB_UNICODE_GENC_PUNCTUATION_FINAL_QUOTE;
}

bool pbUnicodeIsPunctuationOther(PbChar ch) { return pbUnicodeGenc(ch) == PB_UNICODE_GENC_PUNCTUATION_OTHER; }
bool pbUnicodeIsSymbolMath(PbChar ch) { return pbUnicodeGenc(ch) == PB_UNICODE_GENC_SYMBOL_MATH; }
bool pbUnicodeIsSymbolCurrency(PbChar ch) { return pbUnicodeGenc(ch) == PB_UNICODE_GENC_SYMBOL_CURRENCY; }
bool pbUnicodeIsSymbolModifier(PbChar ch) { return pbUnicodeGenc(ch) == PB_UNICODE_GENC_SYMBOL_MODIFIER; }
bool pbUnicodeIsSymbolOther(PbChar ch) { return pbUnicodeGenc(ch) == PB_UNICODE_GENC_SYMBOL_OTHER; }
bool pbUnicodeIsSeparatorSpace(PbChar ch) { return pbUnicodeGenc(ch) == PB_UNICODE_GENC_SEPARATOR_SPACE; }
bool pbUnicodeIsSeparatorLine(PbChar ch) { return pbUnicodeGenc(ch) == PB_UNICODE_GENC_SEPARATOR_LINE; }
bool pbUnicodeIsSeparatorParagraph(PbChar ch) { return pbUnicodeGenc(ch) == PB_UNICODE_GENC_SEPARATOR_PARAGRAPH; }
bool pbUnicodeIsOtherControl(PbChar ch) { return pbUnicodeGenc(ch) == PB_UNICODE_GENC_OTHER_CONTROL; }
bool pbUnicodeIsOtherFormat(PbChar ch) { return pbUnicodeGenc(ch) == PB_UNICODE_GENC_OTHER_FORMAT; }
bool pbUnicodeIsOtherSurrogate(PbChar ch) { return pbUnicodeGenc(ch) == PB_UNICODE_GENC_OTHER_SURROGATE; }
bool pbUnicodeIsOtherPrivateUse(PbChar ch) { return pbUnicodeGenc(ch) == PB_UNICODE_GENC_OTHER_PRIVATE_USE; }
bool pbUnicodeIsOtherNotAssigned(PbChar ch) { return pbUnicodeGenc(ch) == PB_UNICODE_GENC_OTHER_NOT_ASSIGNED; }

bool pbUnicodeHasCccvSpacing(PbChar ch) { return pbUnicodeCccv(ch) == PB_UNICODE_CCCV_SPACING; }
bool pbUnicodeHasCccvOverlays(PbChar ch) { return pbUnicodeCccv(ch) == PB_UNICODE_CCCV_OVERLAYS; }
bool pbUnicodeHasCccvNuktas(PbChar ch) { return pbUnicodeCccv(ch) == PB_UNICODE_CCCV_NUKTAS; }
bool pbUnicodeHasCccvHiragana(PbChar ch) { return pbUnicodeCccv(ch) == PB_UNICODE_CCCV_HIRAGANA; }
bool pbUnicodeHasCccvViramas(PbChar ch) { return pbUnicodeCccv(ch) == PB_UNICODE_CCCV_VIRAMAS; }
bool pbUnicodeHasCccvFixedPosStart(PbChar ch) { return pbUnicodeCccv(ch) == PB_UNICODE_CCCV_FIXED_POS_START; }
bool pbUnicodeHasCccvFixedPosEnd(PbChar ch) { return pbUnicodeCccv(ch) == PB_UNICODE_CCCV_FIXED_POS_END; }
bool pbUnicodeHasCccvBelowLeftAttached(PbChar ch) { return pbUnicodeCccv(ch) == PB_UNICODE_CCCV_BELOW_LEFT_ATTACHED; }
bool pbUnicodeHasCccvBelowAttached(PbChar ch) { return pbUnicodeCccv(ch) == PB_UNICODE_CCCV_BELOW_ATTACHED; }
bool pbUnicodeHasCccvBelowRightAttached(PbChar ch) { return pbUnicodeCccv(ch) == PB_UNICODE_CCCV_BELOW_RIGHT_ATTACHED; }
bool pbUnicodeHasCccvLeftAttached(PbChar ch) { return pbUnicodeCccv(ch) == PB_UNICODE_CCCV_LEFT_ATTACHED; }
bool pbUnicodeHasCccvRightAttached(PbChar ch) { return pbUnicodeCccv(ch) == PB_UNICODE_CCCV_RIGHT_ATTACHED; }
bool pbUnicodeHasCccvAboveLeftAttached(PbChar ch) { return pbUnicodeCccv(ch) == PB_UNICODE_CCCV_ABOVE_LEFT_ATTACHED; }
bool pbUnicodeHasCccvAboveAttached(PbChar ch) { return pbUnicodeCccv(ch) == PB_UNICODE_CCCV_ABOVE_ATTACHED; }
bool pbUnicodeHasCccvAboveRightAttached(PbChar ch) { return pbUnicodeCccv(ch) == PB_UNICODE_CCCV_ABOVE_RIGHT_ATTACHED; }
bool pbUnicodeHasCccvBelowLeft(PbChar ch) { return pbUnicodeCccv(ch) == PB_UNICODE_CCCV_BELOW_LEFT; }
bool pbUnicodeHasCccvBelow(PbChar ch) { return pbUnicodeCccv(ch) == PB_UNICODE_CCCV_BELOW; }
bool pbUnicodeHasCccvBelowRight(PbChar ch) { return pbUnicodeCccv(ch) == PB_UNICODE_CCCV_BELOW_RIGHT; }
bool pbUnicodeHasCccvLeft(PbChar ch) { return pbUnicodeCccv(ch) == PB_UNICODE_CCCV_LEFT; }
bool pbUnicodeHasCccvRight(PbChar ch) { return pbUnicodeCccv(ch) == PB_UNICODE_CCCV_RIGHT; }
bool pbUnicodeHasCccvAaboveLeft(PbChar ch) { return pbUnicodeCccv(ch) == PB_UNICODE_CCCV_ABOVE_LEFT; }
bool pbUnicodeHasCccvAbove(PbChar ch) { return pbUnicodeCccv(ch) == PB_UNICODE_CCCV_ABOVE; }
bool pbUnicodeHasCccvAboveRight(PbChar ch) { return pbUnicodeCccv(ch) == PB_UNICODE_CCCV_ABOVE_RIGHT; }
bool pbUnicodeHasCccvDoubleBelow(PbChar ch) { return pbUnicodeCccv(ch) == PB_UNICODE_CCCV_DOUBLE_BELOW; }
bool pbUnicodeHasCccvDoubleAbove(PbChar ch) { return pbUnicodeCccv(ch) == PB_UNICODE_CCCV_DOUBLE_ABOVE; }
bool pbUnicodeHasCccvBelowIota(PbChar ch) { return pbUnicodeCccv(ch) == PB_UNICODE_CCCV_BELOW_IOTA; }
// clang-format on
