// The argument of an option sequence's last step as a number or a truth value.

#include <pb/pb_opt_seq.h>

#include <pb/pb_boxed.h>
#include <pb/pb_format.h>
#include <pb/pb_string.h>
#include <pb/cxx/object.hpp>

#include <cmath>
#include <optional>

namespace {

constexpr int64_t baseFromPrefix = -1;

/// The value, if the decoder takes all of the argument's text.
template <class Value, class Mode>
std::optional<Value> decodeWhole(PbObj* arg, bool (*decode)(const PbChar*, int64_t, Mode, Value*, int64_t*),
                                 Mode mode) {
    if (!arg) {
        return std::nullopt;
    }
    const Ref text = pbObjToString(arg);
    Value value{};
    int64_t consumed = 0;
    if (!decode(pbStringBacking(text), pbStringLength(text), mode, &value, &consumed) ||
        consumed != pbStringLength(text)) {
        return std::nullopt;
    }
    return value;
}

std::optional<int64_t> intArgument(PbOptSeq* seq) {
    const Ref arg = pbOptSeqArgObj(seq);
    if (pb::is<PbBoxedInt>(arg)) {
        return pbBoxedIntValue(pbBoxedIntFrom(arg));
    }
    if (pb::is<PbBoxedReal>(arg)) {
        const double value = pbBoxedRealValue(pbBoxedRealFrom(arg));
        const bool fits = value >= -0x1p63 && value < 0x1p63 && value == std::trunc(value);
        return fits ? std::optional(static_cast<int64_t>(value)) : std::nullopt;
    }
    return decodeWhole(arg, pbFormatTryDecodeIntChars, baseFromPrefix);
}

std::optional<double> realArgument(PbOptSeq* seq) {
    const Ref arg = pbOptSeqArgObj(seq);
    if (pb::is<PbBoxedReal>(arg)) {
        return pbBoxedRealValue(pbBoxedRealFrom(arg));
    }
    if (pb::is<PbBoxedInt>(arg)) {
        return static_cast<double>(pbBoxedIntValue(pbBoxedIntFrom(arg)));
    }
    return decodeWhole(arg, pbFormatTryDecodeRealChars, baseFromPrefix);
}

std::optional<bool> boolArgument(PbOptSeq* seq, bool allowNumbers) {
    if (const auto number = allowNumbers ? realArgument(seq) : std::nullopt) {
        return *number != 0;
    }
    // A boxed boolean reads "true" or "false".
    return decodeWhole(Ref(pbOptSeqArgObj(seq)), pbFormatTryDecodeBoolChars, allowNumbers);
}

}  // namespace

bool pbOptSeqArgIsInt(PbOptSeq* seq) {
    return intArgument(seq).has_value();
}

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
