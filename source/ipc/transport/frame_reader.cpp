#include "transport/frame_reader.hpp"

#include <algorithm>

namespace ipc {
namespace {

constexpr int64_t scratchSize = 16 * 1024;
constexpr int64_t growthFactor = 4;
constexpr int64_t minWholeFrame = 16 * 1024 * 1024;
constexpr int64_t maxLengthSize = sizeof(int64_t);

/// With the object around the bytes, so that a flood of empty messages counts too.
int64_t footprint(PbBuffer* message) {
    return pb___ObjDbgObjectSize(pb::obj(message)) + pbBufferLength(message);
}

}  // namespace

int64_t FrameReader::Frame::capacityFor(int64_t count) const {
    return filled + count > capacity ? std::min(length, (filled + count) * growthFactor) : capacity;
}

std::span<uint8_t> FrameReader::Frame::room(int64_t newCapacity) {
    if (newCapacity > capacity) {
        capacity = newCapacity;
        message.reset(static_cast<uint8_t*>(pbMemRealloc(message.release(), capacity)));
    }
    return {message.get() + filled, message.get() + capacity};
}

FrameReader::FrameReader(int64_t maxFrameSize, const tr::Stream& trace)
    : maxFrameSize_(maxFrameSize == -1 ? PB_INT_MAX - 1 : std::min(maxFrameSize, PB_INT_MAX - 1)), trace_(trace) {
    PB_ASSERT(maxFrameSize >= -1);
}

bool FrameReader::readFrom(const Connection& connection, PbAlertable* alertable) {
    // The bulk of a large message is read into place. Small ones are read many at a time, and copied out.
    if (frame_.headerComplete() && frame_.missing() >= scratchSize) {
        // Room for all of it, so that frames that have some never wait for each other.
        waitsForRoom_ = !frameRoom_.tryTake(frame_.length, alertable);
        if (waitsForRoom_) {
            return false;
        }
        // A very large frame gets its buffer at once: the steps of growing it would copy tens of megabytes, and leave
        // pieces that the allocator keeps. Only a server without a bound on frames takes one larger than the room of
        // all, which grows as it comes.
        const bool whole = frame_.length >= minWholeFrame && frame_.length <= maxFrameRoomOfAll;
        const int64_t count = connection.receive(frame_.room(whole ? frame_.length : frame_.capacityFor(scratchSize)));
        frame_.filled += count;
        received_ += count;
        queueIfComplete();
        return count > 0;
    }
    uint8_t scratch[scratchSize];
    const int64_t count = connection.receive(scratch);
    received_ += count;
    consume({scratch, scratch + count});
    return count > 0;
}

Ref<PbBuffer> FrameReader::take() {
    if (messages_.empty()) {
        return nullptr;
    }
    Ref message = std::move(messages_.front());
    messages_.pop_front();
    backlog_ -= footprint(message);
    return message;
}

void FrameReader::consume(std::span<const uint8_t> bytes) {
    while (!bytes.empty() && !failed_) {
        int64_t count = 1;
        if (frame_.headerComplete()) {
            count = std::min(std::ssize(bytes), frame_.missing());
            const int64_t capacity = frame_.capacityFor(count);
            frameRoom_.take(capacity);
            std::copy_n(bytes.data(), count, frame_.room(capacity).data());
            frame_.filled += count;
        } else {
            consumeHeaderByte(bytes.front());
        }
        bytes = bytes.subspan(static_cast<size_t>(count));
        queueIfComplete();
    }
}

void FrameReader::consumeHeaderByte(uint8_t byte) {
    if (frame_.lengthSize == -1) {
        if (byte > maxLengthSize) {
            return fail("[ipc___TransportChannelImpTryDecodeFrame()] inital byte invalid");
        }
        frame_.lengthSize = byte;
    } else {
        if (frame_.length > PB_INT_MAX >> 8) {
            return fail("[ipc___TransportChannelImpTryDecodeFrame()] unsupported length");
        }
        frame_.length = frame_.length << 8 | byte;
        ++frame_.lengthRead;
    }

    const int64_t maxLength = maxFrameSize_ - 1 - frame_.lengthSize;
    if (maxLength < 0 || (frame_.headerComplete() && frame_.length > maxLength)) {
        fail("[ipc___TransportChannelImpTryDecodeFrame()] max frame size exceeded");
    }
}

void FrameReader::queueIfComplete() {
    if (failed_ || !frame_.headerComplete() || frame_.missing() > 0) {
        return;
    }
    trace_.message(TR_LEVEL_PAYLOAD, nullptr, "[ipc___TransportChannelImpProcessFunc()] frame received: %i bytes",
                   frame_.length);
    messages_.emplace_back(pbBufferCreateFromBytesUse(frame_.message.release(), frame_.length));
    backlog_ += footprint(messages_.back());
    abandonFrame();
}

void FrameReader::abandonFrame() {
    frame_ = {};
    frameRoom_.giveBack();
}

void FrameReader::fail(const char* text) {
    trace_.failure(text);
    failed_ = true;
    abandonFrame();
}

}  // namespace ipc
