/*
 * Splits PEM text into labelled blocks of bytes, to be looked up by label. A buffer and a vector
 * of lines end in the same decoder, which takes a text as a whole or refuses it.
 */
#include <cry/cry_pem.h>

#include <pb/cxx/object.hpp>
#include <pb/cxx/string.hpp>
#include <pb/cxx/vector.hpp>

#include <openssl/err.h>
#include <openssl/pem.h>

#include <algorithm>
#include <vector>

#include "openssl.hpp"

namespace {

struct Block {
    std::string label;
    Ref<PbBuffer> bytes;
};

}  // namespace

struct CryPem : pb::Object<CryPem> {
    std::vector<Block> blocks;
};
PB_DEFINE_CLASS(CryPem, cryPem, CRY_PEM);

namespace {

std::optional<Block> readBlock(BIO* source) {
    char* label = nullptr;
    char* headers = nullptr;
    unsigned char* bytes = nullptr;
    long length = 0;
    if (PEM_read_bio(source, &label, &headers, &bytes, &length) != 1) {
        return std::nullopt;
    }
    // Label and bytes are copied, as OpenSSL's own allocations are freed below. The bytes are
    // wiped too, since they may be a private key.
    Block block{label, pbBufferCreateFromBytesCopy(bytes, length)};
    OPENSSL_free(label);
    OPENSSL_free(headers);
    OPENSSL_clear_free(bytes, static_cast<size_t>(length));
    return block;
}

Ref<CryPem> decode(std::string_view text) {
    // BIO_new_mem_buf takes an int, and a negative one would mean up to the NUL.
    if (text.empty() || !std::in_range<int>(text.size())) {
        return nullptr;
    }
    const cry::Bio source(BIO_new_mem_buf(text.data(), static_cast<int>(text.size())));
    PB_ASSERT(source);

    ERR_clear_error();
    Ref pem = pb::make<CryPem>();
    while (std::optional block = readBlock(source.get())) {
        pem->blocks.push_back(std::move(*block));
    }
    // PEM_read_bio fails alike at the end of the text and at a damaged block; only the reason
    // tells them apart. Two good blocks and a third with bad base64 thus give null, not two
    // blocks.
    const bool readToTheEnd = ERR_GET_REASON(ERR_peek_last_error()) == PEM_R_NO_START_LINE;
    // Even a good text ends in that error, and a later caller on this thread must not take it for its own.
    ERR_clear_error();
    return readToTheEnd && !pem->blocks.empty() ? pem : nullptr;
}

}  // namespace

PB_NEW(CryPem) cryPemTryDecode(PbBuffer* text) {
    PB_ASSERT(text);
    return decode(pb::byteText(text));
}

PB_NEW(CryPem) cryPemTryDecodeFromStringVector(PbVector* lines) {
    PB_ASSERT(lines);
    std::string text;
    for (PbString* line : pb::elements<PbString>(lines)) {
        text.append(pb::utf8(line)).push_back('\n');
    }
    return decode(text);
}

// Of several blocks with the same label, the first is returned; null if there is none.
PB_NEW(PbBuffer) cryPemBlockCstr(CryPem* pem, const char* label) {
    PB_ASSERT(pem);
    PB_ASSERT(label);
    const auto block = std::ranges::find(pem->blocks, std::string_view(label), &Block::label);
    return block != pem->blocks.end() ? block->bytes : nullptr;
}
