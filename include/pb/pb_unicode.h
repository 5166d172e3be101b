/// The properties of characters, by Unicode 16.0.
///
/// These are pure functions that need no running runtime. A character above PB_CHAR_MAX aborts.
#pragma once

#include <pb/pb_unicode_cccv.h>
#include <pb/pb_unicode_genc.h>
#include <pb/pb_unicode_script.h>

/// The general category.
PB_API int64_t pbUnicodeGenc(PbChar ch);
/// The canonical combining class.
PB_API int64_t pbUnicodeCccv(PbChar ch);
PB_API int64_t pbUnicodeScript(PbChar ch);

/// 0 to 9 for the decimal digits of every script, else -1.
PB_API int64_t pbUnicodeDecimalDigitValue(PbChar ch);
/// 0 to 15 for the ASCII hexadecimal digits and their fullwidth forms, else -1.
PB_API int64_t pbUnicodeHexadecimalDigitValue(PbChar ch);
/// The value of a digit in a base from 2 to 36, else -1. Bases up to 10 take decimal digits, bases up to 16
/// hexadecimal ones, and the others only ASCII digits and letters.
PB_API int64_t pbUnicodeBaseNDigitValue(PbChar ch, int64_t base);

/// The White_Space property.
PB_API bool pbUnicodeIsWhiteSpace(PbChar ch);
/// Whether the character ends a line: LF, VT, FF, CR, NEL, LS or PS.
PB_API bool pbUnicodeIsNlf(PbChar ch);

// Tests of the general category: each major class, followed by its members.

PB_API bool pbUnicodeIsLetter(PbChar ch);
PB_API bool pbUnicodeIsLetterUppercase(PbChar ch);
PB_API bool pbUnicodeIsLetterLowercase(PbChar ch);
PB_API bool pbUnicodeIsLetterTitlecase(PbChar ch);
PB_API bool pbUnicodeIsLetterModifier(PbChar ch);
PB_API bool pbUnicodeIsLetterOther(PbChar ch);

PB_API bool pbUnicodeIsMark(PbChar ch);
PB_API bool pbUnicodeIsMarkNonspacing(PbChar ch);
PB_API bool pbUnicodeIsMarkSpacingCombining(PbChar ch);
PB_API bool pbUnicodeIsMarkEnclosing(PbChar ch);

PB_API bool pbUnicodeIsNumber(PbChar ch);
PB_API bool pbUnicodeIsNumberDecimalDigit(PbChar ch);
PB_API bool pbUnicodeIsNumberLetter(PbChar ch);
PB_API bool pbUnicodeIsNumberOther(PbChar ch);

PB_API bool pbUnicodeIsPunctuation(PbChar ch);
PB_API bool pbUnicodeIsPunctuationConnector(PbChar ch);
PB_API bool pbUnicodeIsPunctuationDash(PbChar ch);
PB_API bool pbUnicodeIsPunctuationOpen(PbChar ch);
PB_API bool pbUnicodeIsPunctuationClose(PbChar ch);
PB_API bool pbUnicodeIsPunctuationInitialQuote(PbChar ch);
PB_API bool pbUnicodeIsPunctuationFinalQuote(PbChar ch);
PB_API bool pbUnicodeIsPunctuationOther(PbChar ch);

PB_API bool pbUnicodeIsSymbol(PbChar ch);
PB_API bool pbUnicodeIsSymbolMath(PbChar ch);
PB_API bool pbUnicodeIsSymbolCurrency(PbChar ch);
PB_API bool pbUnicodeIsSymbolModifier(PbChar ch);
PB_API bool pbUnicodeIsSymbolOther(PbChar ch);

PB_API bool pbUnicodeIsSeparator(PbChar ch);
PB_API bool pbUnicodeIsSeparatorSpace(PbChar ch);
PB_API bool pbUnicodeIsSeparatorLine(PbChar ch);
PB_API bool pbUnicodeIsSeparatorParagraph(PbChar ch);

PB_API bool pbUnicodeIsOther(PbChar ch);
PB_API bool pbUnicodeIsOtherControl(PbChar ch);
PB_API bool pbUnicodeIsOtherFormat(PbChar ch);
PB_API bool pbUnicodeIsOtherSurrogate(PbChar ch);
PB_API bool pbUnicodeIsOtherPrivateUse(PbChar ch);
PB_API bool pbUnicodeIsOtherNotAssigned(PbChar ch);

// Tests of the canonical combining class. FixedPos is the range from FixedPosStart to FixedPosEnd; AaboveLeft, so
// spelt, is PB_UNICODE_CCCV_ABOVE_LEFT.

PB_API bool pbUnicodeHasCccvSpacing(PbChar ch);
PB_API bool pbUnicodeHasCccvOverlays(PbChar ch);
PB_API bool pbUnicodeHasCccvNuktas(PbChar ch);
PB_API bool pbUnicodeHasCccvHiragana(PbChar ch);
PB_API bool pbUnicodeHasCccvViramas(PbChar ch);
PB_API bool pbUnicodeHasCccvFixedPosStart(PbChar ch);
PB_API bool pbUnicodeHasCccvFixedPosEnd(PbChar ch);
PB_API bool pbUnicodeHasCccvFixedPos(PbChar ch);
PB_API bool pbUnicodeHasCccvBelowLeftAttached(PbChar ch);
PB_API bool pbUnicodeHasCccvBelowAttached(PbChar ch);
PB_API bool pbUnicodeHasCccvBelowRightAttached(PbChar ch);
PB_API bool pbUnicodeHasCccvLeftAttached(PbChar ch);
PB_API bool pbUnicodeHasCccvRightAttached(PbChar ch);
PB_API bool pbUnicodeHasCccvAboveLeftAttached(PbChar ch);
PB_API bool pbUnicodeHasCccvAboveAttached(PbChar ch);
PB_API bool pbUnicodeHasCccvAboveRightAttached(PbChar ch);
PB_API bool pbUnicodeHasCccvBelowLeft(PbChar ch);
PB_API bool pbUnicodeHasCccvBelow(PbChar ch);
PB_API bool pbUnicodeHasCccvBelowRight(PbChar ch);
PB_API bool pbUnicodeHasCccvLeft(PbChar ch);
PB_API bool pbUnicodeHasCccvRight(PbChar ch);
PB_API bool pbUnicodeHasCccvAaboveLeft(PbChar ch);
PB_API bool pbUnicodeHasCccvAbove(PbChar ch);
PB_API bool pbUnicodeHasCccvAboveRight(PbChar ch);
PB_API bool pbUnicodeHasCccvDoubleBelow(PbChar ch);
PB_API bool pbUnicodeHasCccvDoubleAbove(PbChar ch);
PB_API bool pbUnicodeHasCccvBelowIota(PbChar ch);
