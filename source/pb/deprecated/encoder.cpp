/*
 * Builds the byte format that the decoder reads, by appending to one growing buffer. The Write
 * functions append raw content with no count, so a reader has to know its length, while the Encode
 * functions write values that carry their own length or have a fixed form. Composite values are
 * made of simpler ones: a string is an Int and chars, an identifier is encoded as a buffer, and an
 * optional value is a Bool that the value follows if there is one.
 */
#include <pb/pb_encoder.h>

#include <pb/pb_identifier.h>
#include <pb/pb_store_legacy.h>
#include <pb/cxx/buffer.hpp>
#include <pb/cxx/object.hpp>
#include <pb/cxx/string.hpp>
#include <pb/cxx/vector.hpp>

#include <bit>

struct PbEncoder : pb::Object<PbEncoder> {
    Ref<PbBuffer> buffer = pbBufferCreate();
};
PB_DEFINE_CLASS(PbEncoder, pbEncoder, PB_ENCODER);

namespace {

// Gives the address of the encoder's reference, not the buffer itself, because the append
// functions take a PbBuffer** and can put another buffer in its place.
PbBuffer** output(PbEncoder* encoder) {
    PB_ASSERT(encoder);
    return encoder->buffer.slot();
}

// The Bool must come first, as decodeOptional reads it to learn whether a value follows. A null
// value is the single byte 00.
template <class T>
void encodeOptional(PbEncoder* encoder, T* value, void (*encode)(PbEncoder*, T*)) {
    pbEncoderEncodeBool(encoder, value != nullptr);
    if (value) {
        encode(encoder, value);
    }
}

}  // namespace

PB_NEW(PbEncoder) pbEncoderCreate() {
    return pb::make<PbEncoder>();
}

PB_NEW(PbBuffer) pbEncoderBuffer(PbEncoder* encoder) {
    return *output(encoder);
}

int64_t pbEncoderLength(PbEncoder* encoder) {
    return pbBufferLength(*output(encoder));
}

void pbEncoderClear(PbEncoder* encoder) {
    pbBufferClear(output(encoder));
}

void pbEncoderWriteByte(PbEncoder* encoder, uint8_t byte) {
    pbBufferAppendByte(output(encoder), byte);
}

void pbEncoderWriteBytes(PbEncoder* encoder, const uint8_t* bytes, int64_t count) {
    pbBufferAppendBytes(output(encoder), bytes, count);
}

void pbEncoderWriteZero(PbEncoder* encoder, int64_t count) {
    pbBufferAppendZero(output(encoder), count);
}

void pbEncoderWriteOne(PbEncoder* encoder, int64_t count) {
    pbBufferAppendOne(output(encoder), count);
}

void pbEncoderWrite(PbEncoder* encoder, PbBuffer* buffer) {
    pbBufferAppend(output(encoder), buffer);
}

void pbEncoderWriteLeading(PbEncoder* encoder, PbBuffer* buffer, int64_t count) {
    pbBufferAppendLeading(output(encoder), buffer, count);
}

void pbEncoderWriteTrailing(PbEncoder* encoder, PbBuffer* buffer, int64_t count) {
    pbBufferAppendTrailing(output(encoder), buffer, count);
}

void pbEncoderWriteInner(PbEncoder* encoder, PbBuffer* buffer, int64_t offset, int64_t count) {
    pbBufferAppendInner(output(encoder), buffer, offset, count);
}

void pbEncoderWriteOuter(PbEncoder* encoder, PbBuffer* buffer, int64_t offset, int64_t count) {
    pbBufferAppendOuter(output(encoder), buffer, offset, count);
}

void pbEncoderWriteEncoder(PbEncoder* encoder, PbEncoder* source) {
    pbEncoderWrite(encoder, Ref(pbEncoderBuffer(source)));
}

void pbEncoderEncodeBool(PbEncoder* encoder, bool value) {
    pbEncoderWriteByte(encoder, value ? 1 : 0);
}

void pbEncoderEncodeInt(PbEncoder* encoder, int64_t value) {
    // Negated as unsigned, because negating the lowest int64_t as signed would overflow.
    uint64_t magnitude = value < 0 ? -static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    // The fewest bytes that hold the magnitude: 300 has 9 bits, so (9 + 7) / 8 = 2 and the output
    // is 02 01 2C. Zero has no bits and is the head 00 alone. The count is at most 8, so the head
    // never has the 7F form that readInt also accepts.
    const int count = static_cast<int>(std::bit_width(magnitude) + 7) / 8;
    uint8_t bytes[1 + sizeof magnitude] = {static_cast<uint8_t>(value < 0 ? 0x80 | count : count)};
    // Filled from the end, so that the highest byte comes right after the head, in the order in
    // which readMagnitude takes them.
    for (int index = count; index > 0; --index, magnitude >>= 8) {
        bytes[index] = static_cast<uint8_t>(magnitude);
    }
    pbEncoderWriteBytes(encoder, bytes, 1 + count);
}

void pbEncoderEncodeChar(PbEncoder* encoder, PbChar ch) {
    pbEncoderEncodeChars(encoder, &ch, 1);
}

void pbEncoderEncodeChars(PbEncoder* encoder, const PbChar* chars, int64_t count) {
    PB_ASSERT(count >= 0);
    PB_ASSERT(chars || count == 0);
    std::string bytes;
    // Enough when each char is below 80; longer ones make the string grow.
    bytes.reserve(static_cast<size_t>(count));
    for (const PbChar ch : std::span(chars, static_cast<size_t>(count))) {
        PB_ASSERT_AS(PB_CHAR_OK(ch), "PB_CHAR_OK( ch )");
        // The top bit of the first byte tells readChar that two more bytes follow: 20AC becomes 80
        // 20 AC, and 1F600 becomes 81 F6 00.
        if (ch >= 0x80) {
            bytes += static_cast<char>(0x80 | ch >> 16);
            bytes += static_cast<char>(ch >> 8);
        }
        bytes += static_cast<char>(ch);
    }
    pbBufferAppendBytes(output(encoder), bytes.data(), std::ssize(bytes));
}

void pbEncoderEncodeString(PbEncoder* encoder, PbString* string) {
    // Counts chars, not bytes, so a string of the one char 20AC starts with a count of 1 although
    // three bytes follow.
    pbEncoderEncodeInt(encoder, pbStringLength(string));
    pbEncoderEncodeChars(encoder, pbStringBacking(string), pbStringLength(string));
}

void pbEncoderEncodeBuffer(PbEncoder* encoder, PbBuffer* buffer) {
    // The count below is in whole bytes, so a buffer that ends within a byte could not be read
    // back.
    PB_ASSERT_AS(pbBufferBitIsAligned(buffer), "pbBufferBitIsAligned( buffer )");
    pbEncoderEncodeInt(encoder, pbBufferLength(buffer));
    pbEncoderWrite(encoder, buffer);
}

void pbEncoderEncodeStringVector(PbEncoder* encoder, PbVector* vector) {
    pbEncoderEncodeInt(encoder, pbVectorLength(vector));
    for (PbObj* element : pb::elements(vector)) {
        // Elements are written as their string form, so one that is not a string comes back as a
        // string. The Ref holds that string until it is written.
        pbEncoderEncodeString(encoder, Ref(pbObjToString(element)));
    }
}

void pbEncoderEncodeIdentifier(PbEncoder* encoder, PbIdentifier* identifier) {
    pbEncoderEncodeBuffer(encoder, Ref(pbIdentifierBuffer(identifier)));
}

void pbEncoderEncodeStore(PbEncoder* encoder, PbStore* store) {
    pbStoreLegacyBinaryEncodeToEncoder(store, encoder);
}

void pbEncoderEncodeOptionalString(PbEncoder* encoder, PbString* string) {
    encodeOptional(encoder, string, pbEncoderEncodeString);
}

void pbEncoderEncodeOptionalBuffer(PbEncoder* encoder, PbBuffer* buffer) {
    encodeOptional(encoder, buffer, pbEncoderEncodeBuffer);
}

void pbEncoderEncodeOptionalStringVector(PbEncoder* encoder, PbVector* vector) {
    encodeOptional(encoder, vector, pbEncoderEncodeStringVector);
}

void pbEncoderEncodeOptionalIdentifier(PbEncoder* encoder, PbIdentifier* identifier) {
    encodeOptional(encoder, identifier, pbEncoderEncodeIdentifier);
}

void pbEncoderEncodeOptionalStore(PbEncoder* encoder, PbStore* store) {
    encodeOptional(encoder, store, pbEncoderEncodeStore);
}
