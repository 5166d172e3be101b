#pragma once

#include <pb/pb_encoder.h>

#include <deque>

#include "transport/connection.hpp"
#include "transport/message.hpp"

namespace ipc {

/// Frames messages and holds them until a connection takes them. Small ones are gathered, so that many go out in one
/// system call; large ones are written from where they are.
class FrameWriter {
public:
    void append(const EncodedMessage& message);

    /// Writes as much as the connection takes; false if something is left.
    bool writeTo(const Connection& connection);

    /// The bytes that are not written yet.
    int64_t backlog() const { return backlog_ + (batch_ ? pbEncoderLength(batch_) : 0); }

    // Places in all the bytes that the writer has been given, which tell when a message is out.

    /// Where the last message appended ends.
    int64_t appended() const { return sent_ + backlog(); }
    /// How far the connection has taken them.
    int64_t sent() const { return sent_; }

    /// Lets go of what is not written yet, and counts it as never sent.
    void drop();

private:
    PbEncoder* batch();
    void appendPiece(PbBuffer* piece);
    void sealBatch();
    void appendChunk(Ref<PbBuffer> chunk);

    std::deque<Ref<PbBuffer>> chunks_;
    int64_t written_ = 0;  ///< Of the first chunk.
    int64_t backlog_ = 0;  ///< Of all chunks.
    int64_t sent_ = 0;
    Ref<PbEncoder> batch_;  ///< What follows the chunks; null while that is nothing.
};

}  // namespace ipc
