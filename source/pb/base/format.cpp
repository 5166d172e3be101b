/*
 * Turns a format string and its variable arguments into text. A Formatter walks the format once,
 * copying the literal parts; at a percent sign it reads a Directive and then a letter that picks
 * the conversion. Numbers given as '*' and the values themselves come from one argument cursor, so
 * the caller has to pass them in the order width, precision, base, value. The encoders append the
 * laid-out result to the string.
 */
#include "base/format.hpp"

#include <pb/pb_format.h>

#include <optional>

#include "base/decoded_text.hpp"
#include "base/string.hpp"

namespace {

/// What stands between a percent sign and its conversion letter.
struct Directive {
    int64_t flags = 0;
    int64_t hashes = 0;
    bool consume = false;
    int64_t width = 0;
    std::optional<int64_t> precision;
    std::optional<int64_t> base;

    /// Returns false for a character that is no flag.
    bool addFlag(PbChar ch) {
        // clang-format off
        switch (ch) {
        case '-':  flags |= PB_FORMAT_FLAG_LEFTALIGN;   return true;
        // Flags are read before the width, so in "%08i" the 0 asks for padding and the 8 is the
        // width.
        case '0':  flags |= PB_FORMAT_FLAG_ZEROPAD;     return true;
        case '_':  flags |= PB_FORMAT_FLAG_NOSIGN;      return true;
        case '+':  flags |= PB_FORMAT_FLAG_PLUSPOS;     return true;
        case ' ':  flags |= PB_FORMAT_FLAG_BLANKPOS;    return true;
        case '^':  flags |= PB_FORMAT_FLAG_UPPERCASE;   return true;
        case '\'': flags |= PB_FORMAT_FLAG_BASEDECIMAL; return true;
        // Counted rather than set, since one and two of them ask for different base prefixes. For
        // a null object or text, one or more mean empty output.
        case '#':  ++hashes;                            return true;
        case '~':  consume = true;                      return true;
        default:                                        return false;
        }
        // clang-format on
    }

    // One hash picks the letter prefix, two the numeric one, and none or more than two pick no
    // prefix. The default base applies only if the directive has no base of its own, so "%X" is
    // hexadecimal but "%!8X" is octal.
    pb::Layout layout(int64_t defaultBase = 10) const {
        const int64_t prefix = hashes == 1 ? PB_FORMAT_FLAG_BASEMNEMONIC : hashes == 2 ? PB_FORMAT_FLAG_BASENUMERIC : 0;
        return {width, flags | prefix, base.value_or(defaultBase)};
    }
};

class Formatter {
public:
    // Works on its own copy of the argument cursor, which the destructor has to end exactly once;
    // that is why the class cannot be copied.
    Formatter(PbString& out, std::u32string_view format, va_list args) : out_(out), rest_(format) {
        va_copy(args_, args);
    }
    Formatter(const Formatter&) = delete;
    ~Formatter() { va_end(args_); }

    void run() {
        bool converted = false;
        for (size_t percent = 0; (percent = rest_.find('%')) != rest_.npos;) {
            out_.append(rest_.substr(0, percent));
            rest_.remove_prefix(percent + 1);
            const Directive directive = readDirective();
            // "%%" writes a percent sign and does not count as a conversion. With a hash, as in
            // "%#%", control goes to convert, which writes nothing but does count.
            if (directive.hashes == 0 && skip('%')) {
                out_.append('%');
            } else {
                convert(directive);
                converted = true;
            }
        }
        // A format made of literal text alone fails here, even if it contains "%%".
        PB_ASSERT_WITH_MESSAGE(converted, "A format string must contain at least a single conversion.", nullptr);
        out_.append(rest_);
    }

private:
    template <class T>
    T argument() {
        // The type must be the one the caller's argument has after the default promotions, or this
        // and later reads are undefined.
        return va_arg(args_, T);
    }

    PbChar peek() const {
        // Reached with nothing left when a format ends inside a directive, as "50%" does.
        PB_ASSERT_WITH_MESSAGE(!rest_.empty(), "missing conversion", nullptr);
        return rest_.front();
    }

    bool skip(PbChar ch) {
        const bool found = rest_.starts_with(ch);
        rest_.remove_prefix(found ? 1 : 0);
        return found;
    }

    // A number is either '*', which takes an int64_t argument, or decimal digits in the format.
    // Without digits the result is empty, and the caller picks the default.
    std::optional<int64_t> readNumber() {
        if (skip('*')) {
            return argument<int64_t>();
        }
        int64_t value = 0;
        int64_t consumed = 0;
        const bool found = pbFormatTryDecodeIntChars(rest_.data(), std::ssize(rest_), 10, &value, &consumed);
        rest_.remove_prefix(static_cast<size_t>(consumed));
        return found ? std::optional(value) : std::nullopt;
    }

    Directive readDirective() {
        Directive directive;
        while (directive.addFlag(peek())) {
            rest_.remove_prefix(1);
        }
        // The capital letters 'X' and 'A' take the longer way below, where the number readers find
        // nothing to read.
        if (peek() >= 'a' && peek() <= 'z') {
            return directive;  // Most conversions have no numbers.
        }
        directive.width = readNumber().value_or(0);
        if (skip('.')) {
            directive.precision = readNumber();
        }
        if (skip('!')) {
            directive.base = readNumber();
        }
        return directive;
    }

    void convert(const Directive& directive) {
        const PbChar letter = peek();
        rest_.remove_prefix(1);
        switch (letter) {
        case '%':
            return;
        case 'b':
            // A bool passed through variable arguments arrives as an int.
            return pb::encodeBool(out_, argument<int>() != 0, directive.layout());
        case 'c':
            return convertChar(directive);
        case 'i':
            return pb::encodeInt(out_, argument<int64_t>(), directive.layout());
        case 'X':
            return pb::encodeInt(out_, argument<int64_t>(), directive.layout(16));
        case 'A':
            return convertCounter(directive);
        case 'r':
            return pb::encodeReal(out_, argument<double>(), directive.precision.value_or(-1), directive.layout());
        case 'o':
        case 's':
            return convertObject(directive);
        case 'l':
            return convertExternalText(directive);
        case 'm':
            return convertMargin(directive);
        default:
            PB_ABORT("invalid conversion");
        }
    }

    void convertChar(const Directive& directive) {
        // A char32_t is promoted to an unsigned integer on its way through variable arguments.
        const PbChar ch = argument<uint32_t>();
        PB_ASSERT_AS(PB_CHAR_OK(ch), "PB_CHAR_OK( ch )");
        pb::encodeChars(out_, {&ch, 1}, directive.layout());
    }

    // Pads with zeros to the width of the largest value, given as the precision, so that a series
    // lines up: 7 with "%.150A" becomes "007".
    void convertCounter(const Directive& directive) {
        const int64_t value = argument<int64_t>();
        const int64_t maximum = directive.precision.value_or(PB_INT_MAX);
        PB_ASSERT(value >= 0);
        PB_ASSERT(value <= maximum);
        pb::Layout layout = directive.layout();
        // Left alignment is removed because the padding has to stand in front of the digits.
        layout.flags = (layout.flags & ~PB_FORMAT_FLAG_LEFTALIGN) | PB_FORMAT_FLAG_ZEROPAD;
        // The maximum is encoded with the same base and flags, so a sign or prefix counts towards
        // the width. A larger width in the directive still wins.
        const Ref widest = pbFormatEncodeInt(maximum, layout.base, 0, layout.flags);
        layout.minWidth = std::max(layout.minWidth, widest->length());
        pb::encodeInt(out_, value, layout);
    }

    // Uses the width as a count and the precision as a character code: "%3m" writes three tabs,
    // and "%3.32m" three spaces.
    void convertMargin(const Directive& directive) {
        const int64_t ch = directive.precision.value_or('\t');
        PB_ASSERT(directive.width >= 0);
        PB_ASSERT(ch >= 0 && ch <= PB_CHAR_MAX);
        out_.append(static_cast<PbChar>(ch), directive.width);
    }

    void convertObject(const Directive& directive) {
        PbObj* const object = argument<PbObj*>();
        // Takes over the caller's reference for '~' and releases it when the function returns,
        // after the text has been written.
        const auto consumed = Ref<PbObj>::adopt(directive.consume ? object : nullptr);
        if (!object) {
            writeNull(directive);
        } else if (pb::is<PbString>(object)) {
            writeText(pbStringFrom(object)->view(), directive);
        } else {
            // The temporary Ref lives until the end of the statement, so the view stays valid
            // while it is written.
            writeText(Ref(pbObjToString(object))->view(), directive);
        }
    }

    void convertExternalText(const Directive& directive) {
        // The capital letter means that an int64_t length follows the pointer; the small one
        // passes -1 as the length.
        if (const bool counted = skip('C'); counted || skip('c')) {
            convertUnits<char>(directive, counted);
        } else if (const bool wideCounted = skip('W'); wideCounted || skip('w')) {
            convertUnits<wchar_t>(directive, wideCounted);
        } else {
            PB_ABORT("invalid conversion");
        }
    }

    template <class Unit>
    void convertUnits(const Directive& directive, bool counted) {
        Unit* const text = argument<Unit*>();
        // The length is taken even if the pointer is null, or the next conversion would read it as
        // its own argument.
        const int64_t length = counted ? argument<int64_t>() : -1;
        if (text) {
            writeText(pb::DecodedText(text, length), directive);
        } else {
            writeNull(directive);
        }
        // Freed last, since the decoding above still reads from it.
        if (directive.consume) {
            pbMemFree(text);
        }
    }

    void writeNull(const Directive& directive) { writeText(directive.hashes > 0 ? U"" : U"null", directive); }

    void writeText(std::u32string_view text, const Directive& directive) {
        // An empty optional compares less than 0, so a missing precision and a negative one both
        // leave the text whole.
        if (directive.precision >= 0) {
            text = text.substr(0, static_cast<size_t>(*directive.precision));
        }
        pb::encodeChars(out_, text, directive.layout());
    }

    PbString& out_;
    std::u32string_view rest_;
    va_list args_;
};

}  // namespace

Ref<PbString> pb::formatArgList(std::u32string_view format, va_list args) {
    PB_ASSERT(args);
    Ref result = make<PbString>();
    Formatter(*result, format, args).run();
    return result;
}
