/// The messages that frames carry: a type byte, then the fields below in the binary value encoding, and nothing more.
#pragma once

#include <pb/pb_buffer.h>
#include <pb/pb_identifier.h>

#include <optional>

namespace ipc {

enum MessageType : uint8_t { requestType = 1, responseType = 2, errorType = 3, notifyType = 4 };

// A payload that is to be sent may be null, and must be whole bytes. One that was received is never null.

struct RequestMessage {
    int64_t number = 0;
    Ref<PbString> function;
    Ref<PbBuffer> payload;
};

struct ResponseMessage {
    int64_t number = 0;
    Ref<PbBuffer> payload;
};

struct ErrorMessage {
    int64_t number = 0;
};

struct NotifyMessage {
    Ref<PbIdentifier> channel;  ///< Null where a peer sent something that is no identifier.
    Ref<PbBuffer> payload;
};

/// The bytes of a message in two pieces, so that a large payload is not copied on its way to the socket.
struct EncodedMessage {
    Ref<PbBuffer> head;
    Ref<PbBuffer> tail;  ///< May be null.

    int64_t length() const { return pbBufferLength(head) + (tail ? pbBufferLength(tail) : 0); }
};

EncodedMessage encode(const RequestMessage& request);
EncodedMessage encode(const ResponseMessage& response);
EncodedMessage encode(const ErrorMessage& error);
EncodedMessage encode(const NotifyMessage& notify);

/// The first byte, be it a MessageType or not; nothing for an empty message.
std::optional<uint8_t> typeOf(PbBuffer* message);

// Each takes a message of its type, and gives nothing if that is malformed. Payloads share the message's memory.

/// A function name that is not in camel case is malformed.
std::optional<RequestMessage> decodeRequest(PbBuffer* message);
std::optional<ResponseMessage> decodeResponse(PbBuffer* message);
std::optional<ErrorMessage> decodeError(PbBuffer* message);
std::optional<NotifyMessage> decodeNotify(PbBuffer* message);

}  // namespace ipc
