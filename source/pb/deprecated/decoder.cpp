/*
 * Decodes values from the front of a byte buffer to its end. Reads go through take, which cuts
 * bytes off the front of `rest`; the first failure sets `failed`, which nothing here unsets, and
 * empties `rest`. The decode helpers call a read member by pointer, store its result if the caller
 * wants it, and report whether it succeeded. Strings and stores are read through public functions
 * on the same decoder, so nested reads share its position and its failure.
 */
#include <pb/pb_decoder.h>

#include <pb/pb_identifier.h>
#include <pb/pb_store_legacy.h>
#include <pb/pb_string.h>
#include <pb/pb_vector.h>
#include <pb/cxx/buffer.hpp>
#include <pb/cxx/object.hpp>
#include <pb/cxx/scope.hpp>

#include <memory>

/// Once it has failed, every read gives 0 or nothing, so a composite read checks `failed` only where it must stop.
struct PbDecoder : pb::Object<PbDecoder> {
    Ref<PbBuffer> buffer;
    // A view into the bytes of `buffer`, which must be declared first and held for as long as the
    // view is in use.
    std::span<const uint8_t> rest = pb::bytes(buffer);
    bool failed = false;

    /// Gives the 0 that a failed read returns.
    int fail() {
        failed = true;
        // With nothing left, the remaining length is 0 and the offset equals the whole length
        // after a failure.
        rest = {};
        return 0;
    }

    /// A count comes from the input, and is checked here before anything is reserved for it.
    bool require(int64_t count) {
        if (count < 0 || count > std::ssize(rest)) {
            fail();
        }
        // The comparison alone is not enough: a count of 0 fits the emptied `rest`, yet must be
        // refused after a failure.
        return !failed;
    }

    // All or nothing: with 3 bytes left, take(4) gives an empty span, and the 3 bytes are lost to
    // later reads.
    std::span<const uint8_t> take(int64_t count) {
        if (!require(count)) {
            return {};
        }
        const std::span taken = rest.first(static_cast<size_t>(count));
        rest = rest.subspan(taken.size());
        return taken;
    }

    uint8_t readByte() { return require(1) ? take(1)[0] : 0; }

    bool readBool() {
        const uint8_t byte = readByte();
        return byte <= 1 ? byte : fail();
    }

    // Reads `count` bytes, highest first. The sign goes on each byte, not on the finished sum, so
    // that the lowest int64_t, whose magnitude does not fit the type, still decodes. For 82 01 2C
    // the value goes 0, -1, -300.
    int64_t readMagnitude(uint8_t head, int64_t count) {
        const int sign = head & 0x80 ? -1 : 1;
        int64_t value = 0;
        for (const uint8_t byte : take(count)) {
            if (__builtin_mul_overflow(value, 256, &value) || __builtin_add_overflow(value, sign * byte, &value)) {
                return fail();
            }
        }
        return value;
    }

    /// A head of 7F or FF has its byte count in the Int that follows, which may again have such a head. The chain can
    /// be as long as the input, so it is unwound in a loop, innermost Int first.
    int64_t readInt() {
        // For 7F 01 02 AA BB, `nested` is 1 and the heads are 7F 01. The 01 reads one byte, 02,
        // which is the byte count for the 7F, so AA BB is read as 43707.
        int64_t nested = 0;
        while (nested < std::ssize(rest) && (rest[nested] & 0x7F) == 0x7F) {
            ++nested;
        }
        const std::span heads = take(nested + 1);
        int64_t value = failed ? 0 : heads.back() & 0x7F;
        for (auto head = heads.rbegin(); head != heads.rend() && !failed; ++head) {
            value = readMagnitude(*head, value);
        }
        return value;
    }

    // One byte below 80, or three bytes whose first has its top bit set: 80 20 AC gives 20AC.
    // `tail` is empty after a failed take, so `failed` is tested before it is indexed.
    PbChar readChar() {
        const PbChar head = readByte();
        if (head < 0x80) {
            return head;
        }
        const std::span tail = take(2);
        const PbChar ch = failed ? 0 : (head & 0x7F) << 16 | tail[0] << 8 | tail[1];
        return PB_CHAR_OK(ch) ? ch : fail();
    }

    Ref<PbString> readString() {
        const int64_t count = readInt();
        // The count is in chars, each at least one byte long, so a count above the bytes left
        // cannot be met and is refused before the allocation.
        if (!require(count) || count == 0) {
            return pbStringCreate();
        }
        std::unique_ptr<PbChar, pb::FreeWith<pbMemFree>> chars(
            static_cast<PbChar*>(pbMemAllocN(count, sizeof(PbChar))));
        return pbDecoderTryDecodeChars(this, chars.get(), count) ? pbStringCreateFromCharsUse(chars.release(), count)
                                                                 : nullptr;
    }

    Ref<PbBuffer> readBuffer() { return pb::buffer(take(readInt())); }

    Ref<PbVector> readStringVector() {
        Ref strings = pbVectorCreate();
        // A count that is too high needs no check of its own: each string takes at least one byte,
        // so the input runs out and the break ends the loop.
        for (int64_t count = readInt(); count > 0; --count) {
            const Ref string = readString();
            if (failed) {
                break;
            }
            pbVectorAppendString(strings.slot(), string);
        }
        return strings;
    }

    Ref<PbIdentifier> readIdentifier() { return pbIdentifierTryCreateFromBuffer(readBuffer()); }
    Ref<PbStore> readStore() { return pbStoreLegacyBinaryTryDecodeFromDecoder(this); }
};
PB_DEFINE_CLASS(PbDecoder, pbDecoder, PB_DECODER);

namespace {

// For plain values: a failed read stores 0 or false. With a null `result` the value is still read
// and checked, then dropped.
template <class T>
bool decode(PbDecoder* decoder, T (PbDecoder::*read)(), T* result) {
    PB_ASSERT(decoder);
    const T value = (decoder->*read)();
    if (result) {
        *result = value;
    }
    return !decoder->failed;
}

template <class T>
bool decode(PbDecoder* decoder, Ref<T> (PbDecoder::*read)(), T** result) {
    PB_ASSERT(decoder);
    Ref<T> value = (decoder->*read)();
    // Both are tested because a read may return an empty object after a failure. `*result` then
    // becomes null instead of keeping its old value.
    const bool success = value && !decoder->failed;
    if (result) {
        pb::assign(result, success ? std::move(value) : nullptr);
    }
    return success;
}

template <class T>
bool decodeOptional(PbDecoder* decoder, Ref<T> (PbDecoder::*read)(), T** result) {
    PB_ASSERT(decoder);
    // A failed readBool gives false too and takes the path for an absent value. Both leave null in
    // `*result`; only the return value tells them apart.
    if (decoder->readBool()) {
        return decode(decoder, read, result);
    }
    if (result) {
        pb::assign(result, nullptr);
    }
    return !decoder->failed;
}

// A negative count from a caller breaks a precondition and asserts, while one from the input goes
// straight to take and fails the decoder.
std::span<const uint8_t> takeRaw(PbDecoder* decoder, int64_t count) {
    PB_ASSERT(decoder);
    PB_ASSERT(count >= 0);
    return decoder->take(count);
}

}  // namespace

PB_NEW(PbDecoder) pbDecoderCreate(PbBuffer* buffer) {
    PB_ASSERT(buffer);
    return pb::make<PbDecoder>(buffer);
}

PB_NEW(PbBuffer) pbDecoderBuffer(PbDecoder* decoder) {
    PB_ASSERT(decoder);
    return decoder->buffer;
}

int64_t pbDecoderLength(PbDecoder* decoder) {
    PB_ASSERT(decoder);
    return pbBufferLength(decoder->buffer);
}

int64_t pbDecoderOffset(PbDecoder* decoder) {
    return pbDecoderLength(decoder) - pbDecoderRemaining(decoder);
}

int64_t pbDecoderRemaining(PbDecoder* decoder) {
    PB_ASSERT(decoder);
    return std::ssize(decoder->rest);
}

bool pbDecoderError(PbDecoder* decoder) {
    PB_ASSERT(decoder);
    return decoder->failed;
}

void pbDecoderSetError(PbDecoder* decoder) {
    PB_ASSERT(decoder);
    decoder->fail();
}

bool pbDecoderTryReadByte(PbDecoder* decoder, uint8_t* byte) {
    return pbDecoderTryReadBytes(decoder, byte, 1);
}

bool pbDecoderTryReadBytes(PbDecoder* decoder, uint8_t* bytes, int64_t count) {
    PB_ASSERT(bytes || count == 0);
    const std::span taken = takeRaw(decoder, count);
    pbMemCopy(bytes, taken.data(), std::ssize(taken));
    return !decoder->failed;
}

bool pbDecoderTryRead(PbDecoder* decoder, PbBuffer** buffer, int64_t count) {
    PB_ASSERT_AS((buffer && *buffer) || count == 0, "( buffer && *buffer ) || count == 0");
    // `buffer` may be null when the count is 0, so nothing is appended then.
    if (const std::span taken = takeRaw(decoder, count); !taken.empty()) {
        pbBufferAppendBytes(buffer, taken.data(), count);
    }
    return !decoder->failed;
}

bool pbDecoderTrySkip(PbDecoder* decoder, int64_t count) {
    takeRaw(decoder, count);
    return !decoder->failed;
}

// A null `result` checks and skips the chars. If the char at index 2 of 5 fails, the first two are
// stored, index 2 holds 0 and the others are untouched.
bool pbDecoderTryDecodeChars(PbDecoder* decoder, PbChar* result, int64_t count) {
    PB_ASSERT(decoder);
    PB_ASSERT(count >= 0);
    for (int64_t index = 0; index < count && !decoder->failed; ++index) {
        pbDecoderTryDecodeChar(decoder, result ? &result[index] : nullptr);
    }
    return !decoder->failed;
}

bool pbDecoderTryDecodeBool(PbDecoder* decoder, bool* result) {
    return decode(decoder, &PbDecoder::readBool, result);
}

bool pbDecoderTryDecodeInt(PbDecoder* decoder, int64_t* result) {
    return decode(decoder, &PbDecoder::readInt, result);
}

bool pbDecoderTryDecodeChar(PbDecoder* decoder, PbChar* result) {
    return decode(decoder, &PbDecoder::readChar, result);
}

bool pbDecoderTryDecodeString(PbDecoder* decoder, PbString** result) {
    return decode(decoder, &PbDecoder::readString, result);
}

bool pbDecoderTryDecodeBuffer(PbDecoder* decoder, PbBuffer** result) {
    return decode(decoder, &PbDecoder::readBuffer, result);
}

bool pbDecoderTryDecodeStringVector(PbDecoder* decoder, PbVector** result) {
    return decode(decoder, &PbDecoder::readStringVector, result);
}

bool pbDecoderTryDecodeIdentifier(PbDecoder* decoder, PbIdentifier** result) {
    return decode(decoder, &PbDecoder::readIdentifier, result);
}

bool pbDecoderTryDecodeStore(PbDecoder* decoder, PbStore** result) {
    return decode(decoder, &PbDecoder::readStore, result);
}

bool pbDecoderTryDecodeOptionalString(PbDecoder* decoder, PbString** result) {
    return decodeOptional(decoder, &PbDecoder::readString, result);
}

bool pbDecoderTryDecodeOptionalBuffer(PbDecoder* decoder, PbBuffer** result) {
    return decodeOptional(decoder, &PbDecoder::readBuffer, result);
}

bool pbDecoderTryDecodeOptionalStringVector(PbDecoder* decoder, PbVector** result) {
    return decodeOptional(decoder, &PbDecoder::readStringVector, result);
}

bool pbDecoderTryDecodeOptionalIdentifier(PbDecoder* decoder, PbIdentifier** result) {
    return decodeOptional(decoder, &PbDecoder::readIdentifier, result);
}

bool pbDecoderTryDecodeOptionalStore(PbDecoder* decoder, PbStore** result) {
    return decodeOptional(decoder, &PbDecoder::readStore, result);
}
