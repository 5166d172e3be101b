// Headers to and from their bytes.
#include <pb/pb_header.h>

#include <pb/pb_charset.h>
#include <pb/pb_header_decode_result.h>
#include <pb/pb_location.h>
#include <pb/pb_module_version.h>
#include <pb/pb_name.h>
#include <pb/pb_nlf_flags.h>
#include <pb/pb_store_encoding.h>
#include <pb/pb_vector.h>
#include <pb/cxx/buffer.hpp>
#include <pb/cxx/format.hpp>
#include <pb/cxx/object.hpp>
#include <pb/cxx/string.hpp>

#include <algorithm>

namespace {

// Matters to the encoder alone; the decoder takes a separator of three or more equals signs.
constexpr int64_t separatorWidth = 72;
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

std::string_view skipAny(std::string_view text, std::string_view characters) {
    // When nothing else is found the position is `npos`, which `substr` would reject with an
    // exception; capping it at the size gives an empty view instead.
    return text.substr(std::min(text.find_first_not_of(characters), text.size()));
}

struct Line {
    std::string_view text;
    int64_t newline = 0;  ///< Its PB_NLF_FLAG_, or 0 when the data ends without one.
    size_t size = 0;      ///< With the newline.

    bool isBlank() const { return skipAny(text, " \t").empty(); }
    bool startsAsSeparator() const { return skipAny(text, " \t").starts_with("==="); }
    // Blanks may surround the equals signs but nothing else may: "  ==== " is a separator, while
    // "=== x" only starts as one.
    bool isSeparator() const { return startsAsSeparator() && Line{skipAny(skipAny(text, " \t"), "=")}.isBlank(); }
};

Line firstLine(std::string_view data) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(data.data());
    const int64_t length = pb___NlfFlagsSkipUtf8BytesNonNlf(bytes, std::ssize(data), PB_NLF_FLAGS_ALL);
    Line line{data.substr(0, length)};
    // The newline counts in `size` but not in `text`, so the sizes of successive lines add up to
    // the data consumed.
    line.size = length + pb___NlfFlagsSkipUtf8BytesNlf(bytes + length, std::ssize(data) - length, PB_NLF_FLAGS_ALL,
                                                       &line.newline);
    return line;
}

/// Each `read` function consumes its part of the frame and gives null, or gives the error.
class FrameReader {
public:
    // Members are initialized in the order of their declaration, so `rest_` has to stay ahead of
    // `line_`, which is cut from it. A base without a line makes the first line number 1. The
    // views point into the caller's bytes, which must outlive the reader.
    FrameReader(std::string_view data, PbLocation* base)
        : rest_(data.substr(data.starts_with(byteOrderMark) ? byteOrderMark.size() : 0)),
          line_(firstLine(rest_)),
          location_(pbLocationCreateWithLineOffsetAndColumn(base, 0, -1)) {}

    Ref<PbHeaderDecodeResult> decode() {
        // The order is fixed: the opening notes the newline that the closing separator must match,
        // and the indicator creates the header that receives the store.
        for (const auto read : {&FrameReader::readOpening, &FrameReader::readIndicator, &FrameReader::readStore}) {
            if (const Ref error = (this->*read)()) {
                return pbHeaderDecodeResultCreateError(error);
            }
        }
        return pbHeaderDecodeResultCreateSuccess(header_, pb::buffer(rest_), location_);
    }

private:
    Ref<PbHeaderDecodeError> readOpening() {
        // The newline test ends the loop at the end of the data, where the empty last line counts
        // as blank and `advance` would make no more progress.
        while (line_.newline && line_.isBlank()) {
            advance();
        }
        if (!line_.newline || !line_.isSeparator()) {
            return errorHere(PB_HEADER_DECODE_ERROR_CODE_HEADER_START);
        }
        separatorNewline_ = line_.newline;
        advance();
        return nullptr;
    }

    Ref<PbHeaderDecodeError> readIndicator() {
        const Ref text = pbCharsetTryConvertBufferToStringWithFlags(PB_CHARSET_UTF_8, pb::buffer(line_.text),
                                                                    PB_CHARSET_FLAG_ABORT_ON_INVALID_CHARACTER);
        // The limit of 3 lets a surplus word show up, which the length check below rejects,
        // without splitting the rest of a long line.
        const Ref words = text ? pbStringSplitWhitespace(text, 3) : nullptr;
        if (!words || pbVectorLength(words) > 2) {
            return errorHere(PB_HEADER_DECODE_ERROR_CODE_INDICATOR);
        }
        const Ref type = pb::as<PbString>(pbVectorObjAt(words, 0));
        if (!pbNameOk(type, true)) {
            return errorHere(PB_HEADER_DECODE_ERROR_CODE_TYPE);
        }
        header_ = pbHeaderCreate(type);
        if (pbVectorLength(words) == 2) {
            const Ref version = pbModuleVersionTryCreateFromString(pb::as<PbString>(pbVectorObjAt(words, 1)));
            if (!version) {
                return errorHere(PB_HEADER_DECODE_ERROR_CODE_MODULE_VERSION);
            }
            pbHeaderSetModuleVersion(header_.slot(), version);
        }
        // Checked after the words, so a bad type or version is reported first even when the data
        // ends in this line.
        if (!line_.newline) {
            return errorHere(PB_HEADER_DECODE_ERROR_CODE_INDICATOR);
        }
        advance();
        return nullptr;
    }

    /// Up to and including the closing separator.
    Ref<PbHeaderDecodeError> readStore() {
        std::string_view text = rest_;
        // `advance` changes the line number through `pb::unshare`, so this second reference keeps
        // pointing at the first line of the store.
        const Ref textLocation = location_;
        // Stops at anything beginning with "===", so a damaged separator is reported where it
        // stands instead of being read as store text.
        for (; !line_.startsAsSeparator(); advance()) {
            if (!line_.newline) {
                return errorHere(PB_HEADER_DECODE_ERROR_CODE_HEADER_END);
            }
        }
        // A frame opened with one kind of newline can't be closed with another. Data ending right
        // after the equals signs fails here too, as its newline is 0.
        if (!line_.isSeparator() || line_.newline != separatorNewline_) {
            return errorHere(PB_HEADER_DECODE_ERROR_CODE_HEADER_END_NLF);
        }
        // `text` still begins at the first store line while `rest_` now begins at the closing
        // separator. If 100 bytes followed the indicator line and 60 remain, the store is the
        // first 40. This must come before `advance`, or the separator would be included.
        text.remove_suffix(rest_.size());
        advance();

        // The text has no separator line that could close a frame of its own, so this recurses at most once.
        const Ref result = pbStoreDecode(pb::buffer(text), textLocation);
        if (const Ref error = pbStoreDecodeResultError(result)) {
            return pbHeaderDecodeErrorCreateWithStoreDecodeError(error);
        }
        pbHeaderSetStore(header_.slot(), Ref(pbStoreDecodeResultStore(result)));
        return nullptr;
    }

    void advance() {
        // Uses the size of the old line, so it has to come before `line_` is replaced.
        rest_.remove_prefix(line_.size);
        line_ = firstLine(rest_);
        pbLocationIncrementLine(location_.slot(), 1);
    }

    Ref<PbHeaderDecodeError> errorHere(int64_t code) const { return pbHeaderDecodeErrorCreate(code, location_); }

    std::string_view rest_;  ///< From the start of `line_`.
    Line line_;
    Ref<PbLocation> location_;
    int64_t separatorNewline_ = 0;
    Ref<PbHeader> header_;
};

}  // namespace

PB_NEW(PbBuffer) pbHeaderEncode(PbHeader* header) {
    const Ref type = pbHeaderType(header);
    const Ref version = pbHeaderModuleVersion(header);
    const Ref store = pbStoreEncodeHeaderless(Ref(pbHeaderStore(header)), PB_STORE_ENCODING_HEADERLESS_STANDARD);
    const std::string separator = std::string(separatorWidth, '=') + '\n';

    std::string frame = separator;
    // The version is optional here as in `readIndicator`; without one the line is the type alone.
    frame += pb::utf8(version ? pb::format("%s %o", type, version) : type) + '\n';
    frame += pb::byteText(store);
    frame += separator;
    return pb::buffer(frame);
}

PB_NEW(PbHeaderDecodeResult) pbHeaderDecode(PbBuffer* buffer, PbLocation* baseLocation) {
    PB_ASSERT(buffer);
    return FrameReader(pb::byteText(buffer), baseLocation).decode();
}

PB_NEW(PbHeader) pbHeaderTryDecode(PbBuffer** buffer, PbLocation** baseLocation) {
    PB_ASSERT(buffer);
    // The caller may pass no location pointer at all, or a pointer to a null location.
    const Ref result = pbHeaderDecode(*buffer, baseLocation ? *baseLocation : nullptr);
    // On failure both of the caller's variables stay as they were, so the same bytes can be tried
    // in another way.
    if (pbHeaderDecodeResultIsSuccess(result)) {
        pb::assign(buffer, pbHeaderDecodeResultTrailing(result));
        if (baseLocation) {
            pb::assign(baseLocation, pbHeaderDecodeResultTrailingBaseLocation(result));
        }
    }
    return pbHeaderDecodeResultHeader(result);
}
