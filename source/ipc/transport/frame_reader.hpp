#pragma once

#include <pb/pb_buffer.h>
#include <pb/cxx/scope.hpp>
#include <tr/cxx/stream.hpp>

#include <deque>
#include <memory>

#include "transport/connection.hpp"
#include "transport/frame_room.hpp"

namespace ipc {

/// Cuts a connection's bytes into messages, and queues them. The memory of a frame follows what has arrived until it
/// passes the free room of frame_room.hpp; from then on the frame holds room for all its length, and a buffer as large
/// if that fits the room of all. Between frames it holds no buffer at all.
class FrameReader {
public:
    /// The maximum is that of a whole frame, or -1.
    FrameReader(int64_t maxFrameSize, const tr::Stream& trace);

    /// Reads once; false if nothing was there, or if the frame found no room to go on (see frame_room.hpp): then the
    /// alertable fires once there may be some.
    bool readFrom(const Connection& connection, PbAlertable* alertable);
    /// A frame was malformed or too large, so nothing that follows can be read.
    bool failed() const { return failed_; }
    /// The last read found no room for the frame.
    bool waitsForRoom() const { return waitsForRoom_; }
    /// The frame that is arriving holds room beyond its free room.
    bool holdsRoom() const { return frameRoom_.holds(); }
    /// The bytes that have come in all, of every frame.
    int64_t received() const { return received_; }

    /// Lets go of the frame that is arriving, once nothing more of it will come.
    void abandonFrame();

    /// The oldest message, or null.
    Ref<PbBuffer> take();
    /// The memory that queued messages take up; 0 exactly when there are none.
    int64_t backlog() const { return backlog_; }

private:
    /// The frame that is arriving.
    struct Frame {
        int64_t lengthSize = -1;  ///< The count byte, once it has come.
        int64_t lengthRead = 0;
        int64_t length = 0;
        std::unique_ptr<uint8_t, pb::FreeWith<pbMemFree>> message;
        int64_t capacity = 0;
        int64_t filled = 0;

        bool headerComplete() const { return lengthRead == lengthSize; }
        int64_t missing() const { return length - filled; }
        /// What holds at least that many more of the missing bytes.
        int64_t capacityFor(int64_t count) const;
        /// Where the message goes on, once it has that capacity.
        std::span<uint8_t> room(int64_t capacity);
    };

    void consume(std::span<const uint8_t> bytes);
    void consumeHeaderByte(uint8_t byte);
    void queueIfComplete();
    void fail(const char* text);

    const int64_t maxFrameSize_;
    const tr::Stream& trace_;
    Frame frame_;
    FrameRoom frameRoom_;
    bool waitsForRoom_ = false;
    std::deque<Ref<PbBuffer>> messages_;
    int64_t backlog_ = 0;
    int64_t received_ = 0;
    bool failed_ = false;
};

}  // namespace ipc
