#pragma once

#include <pb/pb_api.h>

#include <optional>
#include <string>
#include <string_view>

namespace pb::unicode {

/// The algorithm of UAX #15 over a stream. A character passes three stations:
///
///     segment_      decomposed; a starter and its marks wait here for the next starter, and are then put in order
///     composing_    NFC and NFKC only: the last starter, which may yet compose, and the marks that it did not take
///     output_       final, and waiting to be read
class Normalization {
public:
    /// No text holds a value beyond U+10FFFF. It is left out, and nothing joins across it; or `standIn` takes its
    /// place.
    explicit Normalization(int64_t form, std::optional<PbChar> standIn = std::nullopt)
        : form_(form), standIn_(standIn) {}

    void write(std::u32string_view text);
    void flush();
    void clear() { *this = Normalization(form_, standIn_); }

    /// Valid until the next call that changes anything.
    std::u32string_view readable() const { return std::u32string_view(output_).substr(consumed_); }
    void consume(size_t count);

private:
    /// Above every combining class, so that nothing composes.
    static constexpr uint8_t noStarter = 255;

    bool composes() const;
    bool appliesCompatibility() const;
    bool isStable(PbChar ch) const;

    void writeChar(PbChar ch);
    void decompose(PbChar ch);
    void appendDecomposed(PbChar ch);
    void closeSegment();
    void compose(PbChar ch);
    void finishComposing();

    int64_t form_;
    std::optional<PbChar> standIn_;
    PbChar highSurrogate_ = 0;
    std::u32string segment_;
    std::u32string composing_;
    /// The highest combining class in `composing_`. Whatever is not above it is blocked from the starter.
    uint8_t highestClass_ = noStarter;
    std::u32string output_;
    size_t consumed_ = 0;
};

}  // namespace pb::unicode
