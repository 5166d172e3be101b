#include "transport/frame_writer.hpp"

namespace ipc {
namespace {

/// A batch is freed only once all of it is written, so it must not become long.
constexpr int64_t maxBatchLength = 64 * 1024;

/// A piece that is written apart from its frame's header must fill several segments, even on loopback. A single short
/// one would wait for the delayed acknowledgement of the header.
constexpr int64_t maxCopiedLength = 256 * 1024;

}  // namespace

void FrameWriter::append(const EncodedMessage& message) {
    pbEncoderEncodeInt(batch(), message.length());
    appendPiece(message.head);
    if (message.tail) {
        appendPiece(message.tail);
    }
    if (batch_ && pbEncoderLength(batch_) >= maxBatchLength) {
        sealBatch();
    }
}

bool FrameWriter::writeTo(const Connection& connection) {
    while (backlog() > 0) {
        if (chunks_.empty()) {
            sealBatch();
        }
        const int64_t count = connection.send(chunks_.front(), written_);
        if (count == 0) {
            return false;
        }
        written_ += count;
        backlog_ -= count;
        sent_ += count;
        if (written_ == pbBufferLength(chunks_.front())) {
            chunks_.pop_front();
            written_ = 0;
        }
    }
    return true;
}

void FrameWriter::drop() {
    chunks_.clear();
    written_ = 0;
    backlog_ = 0;
    batch_ = nullptr;
}

PbEncoder* FrameWriter::batch() {
    if (!batch_) {
        batch_ = pbEncoderCreate();
    }
    return batch_;
}

void FrameWriter::appendPiece(PbBuffer* piece) {
    if (pbBufferLength(piece) > maxCopiedLength) {
        sealBatch();
        appendChunk(piece);
    } else if (pbBufferLength(piece) > 0) {
        pbEncoderWrite(batch(), piece);
    }
}

void FrameWriter::sealBatch() {
    if (const Ref batch = std::move(batch_)) {
        appendChunk(pbEncoderBuffer(batch));
    }
}

void FrameWriter::appendChunk(Ref<PbBuffer> chunk) {
    backlog_ += pbBufferLength(chunk);
    chunks_.push_back(std::move(chunk));
}

}  // namespace ipc
