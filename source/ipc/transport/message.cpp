/*
 * Turns the four kinds of message into bytes and back. Each encode writes the type byte and the
 * fields into one encoder, and leaves a payload outside as the tail, with just its length in the
 * head. Each decode skips the type byte without checking it, so the caller chooses the function by
 * typeOf first. Fields are read in the order in which they were written, so the two sides must
 * change together.
 */
#include "transport/message.hpp"

#include <pb/pb_decoder.h>
#include <pb/pb_encoder.h>
#include <pb/pb_name.h>

namespace ipc {
namespace {

Ref<PbEncoder> startMessage(MessageType type) {
    Ref encoder = pbEncoderCreate();
    pbEncoderWriteByte(encoder, type);
    return encoder;
}

EncodedMessage finishWithPayload(PbEncoder* encoder, PbBuffer* optionalPayload) {
    PB_ASSERT_AS(!optionalPayload || pbBufferBitIsAligned(optionalPayload),
                 "!optionalPayload || pbBufferBitIsAligned( optionalPayload )");
    // A null payload is written as length 0, just like an empty one, so the receiver cannot tell
    // them apart.
    pbEncoderEncodeInt(encoder, optionalPayload ? pbBufferLength(optionalPayload) : 0);
    return {pbEncoderBuffer(encoder), optionalPayload};
}

Ref<PbDecoder> fieldsOf(PbBuffer* message) {
    Ref decoder = pbDecoderCreate(message);
    // The result is not needed: where there is no type byte to skip, there is no first field
    // either, and decoding that fails.
    pbDecoderTrySkip(decoder, sizeof(MessageType));
    return decoder;
}

/// Reads the last field, which must reach exactly to the end.
bool readPayload(PbDecoder* decoder, Ref<PbBuffer>& payload) {
    int64_t length;
    // With 5 bytes left after the length, only a length of 5 passes: 4 would leave a stray byte,
    // and 6 would reach past the message's memory.
    if (!pbDecoderTryDecodeInt(decoder, &length) || length != pbDecoderRemaining(decoder)) {
        return false;
    }
    const Ref message = pbDecoderBuffer(decoder);
    // The payload points into the message's bytes and holds a reference to it, so even a small
    // payload keeps the whole message in memory.
    payload =
        pbBufferCreateFromBytesUseWithRef(pbBufferBacking(message) + pbDecoderOffset(decoder), length, message.obj());
    return true;
}

}  // namespace

EncodedMessage encode(const RequestMessage& request) {
    const Ref encoder = startMessage(requestType);
    pbEncoderEncodeInt(encoder, request.number);
    pbEncoderEncodeString(encoder, request.function);
    return finishWithPayload(encoder, request.payload);
}

EncodedMessage encode(const ResponseMessage& response) {
    const Ref encoder = startMessage(responseType);
    pbEncoderEncodeInt(encoder, response.number);
    return finishWithPayload(encoder, response.payload);
}

EncodedMessage encode(const ErrorMessage& error) {
    const Ref encoder = startMessage(errorType);
    pbEncoderEncodeInt(encoder, error.number);
    // Not even a zero length follows the number, as decodeError refuses a message with anything
    // after it.
    return {pbEncoderBuffer(encoder), nullptr};
}

EncodedMessage encode(const NotifyMessage& notify) {
    const Ref encoder = startMessage(notifyType);
    pbEncoderEncodeIdentifier(encoder, notify.channel);
    return finishWithPayload(encoder, notify.payload);
}

std::optional<uint8_t> typeOf(PbBuffer* message) {
    return pbBufferLength(message) > 0 ? std::optional(*pbBufferBacking(message)) : std::nullopt;
}

std::optional<RequestMessage> decodeRequest(PbBuffer* message) {
    const Ref decoder = fieldsOf(message);
    RequestMessage request;
    if (pbDecoderTryDecodeInt(decoder, &request.number) && pbDecoderTryDecodeString(decoder, request.function.slot()) &&
        pbNameCamelCaseOk(request.function, true) && readPayload(decoder, request.payload)) {
        return request;
    }
    return std::nullopt;
}

std::optional<ResponseMessage> decodeResponse(PbBuffer* message) {
    const Ref decoder = fieldsOf(message);
    ResponseMessage response;
    if (pbDecoderTryDecodeInt(decoder, &response.number) && readPayload(decoder, response.payload)) {
        return response;
    }
    return std::nullopt;
}

std::optional<ErrorMessage> decodeError(PbBuffer* message) {
    const Ref decoder = fieldsOf(message);
    ErrorMessage error;
    if (pbDecoderTryDecodeInt(decoder, &error.number) && pbDecoderRemaining(decoder) == 0) {
        return error;
    }
    return std::nullopt;
}

std::optional<NotifyMessage> decodeNotify(PbBuffer* message) {
    const Ref decoder = fieldsOf(message);
    Ref<PbBuffer> channel;
    Ref<PbBuffer> payload;
    // The channel is read as a plain buffer, so that bytes that form no identifier give a null
    // channel and not a malformed message.
    if (pbDecoderTryDecodeBuffer(decoder, channel.slot()) && readPayload(decoder, payload)) {
        return NotifyMessage{pbIdentifierTryCreateFromBuffer(channel), std::move(payload)};
    }
    return std::nullopt;
}

}  // namespace ipc
