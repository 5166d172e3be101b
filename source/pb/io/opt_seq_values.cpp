// The argument of an option sequence's last step as a number or a truth value.

#include <pb/pb_opt_seq.h>

#include <pb/pb_boxed.h>
#include <pb/cxx/object.hpp>
#include <pb/cxx/parse.hpp>
#include <pb/cxx/string.hpp>

#include <cmath>
#include <optional>

namespace {

constexpr int64_t baseFromPrefix = -1;

/// An absent argument reads as the empty text, which is no value of any type.
std::u32string argumentText(PbOptSeq* seq) {
    const Ref text = pbOptSeqArgString(seq);
    return std::u32string(text ? pb::chars(text) : U"");
}

// Boxed numbers are read directly and everything else through its text, so a boxed 3.0 gives 3
// while a boxed 2.5 gives no value.
std::optional<int64_t> intArgument(PbOptSeq* seq) {
    const Ref arg = pbOptSeqArgObj(seq);
    if (pb::is<PbBoxedInt>(arg)) {
        return pbBoxedIntValue(pbBoxedIntFrom(arg));
    }
    if (pb::is<PbBoxedReal>(arg)) {
        const double value = pbBoxedRealValue(pbBoxedRealFrom(arg));
        // The upper bound is exclusive because 2^63 is a valid double but one more than the
        // largest int64_t. NaN fails the comparisons, so the cast only sees values that fit.
        const bool fits = value >= -0x1p63 && value < 0x1p63 && value == std::trunc(value);
        return fits ? std::optional(static_cast<int64_t>(value)) : std::nullopt;
    }
    return pb::parseInt(argumentText(seq), baseFromPrefix);
}

std::optional<double> realArgument(PbOptSeq* seq) {
    const Ref arg = pbOptSeqArgObj(seq);
    if (pb::is<PbBoxedReal>(arg)) {
        return pbBoxedRealValue(pbBoxedRealFrom(arg));
    }
    if (pb::is<PbBoxedInt>(arg)) {
        // Integers beyond 2^53 in magnitude may be rounded here.
        return static_cast<double>(pbBoxedIntValue(pbBoxedIntFrom(arg)));
    }
    return pb::parseReal(argumentText(seq), baseFromPrefix);
}

// The condition asks whether there is a number, not whether it is nonzero: 0 yields false as a
// value, and only an argument that is no number goes on to parseBool.
std::optional<bool> boolArgument(PbOptSeq* seq, bool allowNumbers) {
    if (const auto number = allowNumbers ? realArgument(seq) : std::nullopt) {
        return *number != 0;
    }
    // A boxed boolean reads "true" or "false".
    return pb::parseBool(argumentText(seq), allowNumbers);
}

}  // namespace

bool pbOptSeqArgIsInt(PbOptSeq* seq) {
    return intArgument(seq).has_value();
}

// Gives 0 both for a zero and for an argument that is no integer; pbOptSeqArgIsInt tells them
// apart.
int64_t pbOptSeqArgInt(PbOptSeq* seq) {
    return intArgument(seq).value_or(0);
}

bool pbOptSeqArgIsReal(PbOptSeq* seq) {
    return realArgument(seq).has_value();
}

double pbOptSeqArgReal(PbOptSeq* seq) {
    return realArgument(seq).value_or(0);
}

bool pbOptSeqArgIsBool(PbOptSeq* seq, bool allowNumbers) {
    return boolArgument(seq, allowNumbers).has_value();
}

bool pbOptSeqArgBool(PbOptSeq* seq, bool allowNumbers) {
    return boolArgument(seq, allowNumbers).value_or(false);
}
