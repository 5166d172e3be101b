/// The memory of the frames that connections are receiving. A peer that sends a large frame slowly makes the server
/// hold it as it comes, so many of them could take what one may not: the frames of all connections together are bounded
/// beyond the first bytes of each, which every frame gets. A frame takes room for all of its length once it passes
/// those, so that frames which have room never wait for each other. A frame that finds no room waits, unread, until
/// another frame gives some back; one alone always finds room, so that a legitimate large frame comes through on a
/// quiet server. Where none is given back for long, the frames that hold it come too slowly, and the waiting one is
/// given up.
#pragma once

#include <pb/pb_alertable.h>

#include <cstdint>

namespace ipc {

/// What every frame may hold, whatever the others hold: more than an administrator's requests need.
inline constexpr int64_t freeFrameRoom = 64 * 1024;
/// Of all frames beyond their free room: more than the largest frame, which is 40,000,000 bytes.
inline constexpr int64_t maxFrameRoomOfAll = 64 * 1024 * 1024;

/// What one frame may come to hold beyond its free room. For one thread at a time.
class FrameRoom {
public:
    FrameRoom() = default;
    FrameRoom(const FrameRoom&) = delete;
    FrameRoom& operator=(const FrameRoom&) = delete;
    ~FrameRoom() { giveBack(); }

    /// Room for a frame of that size in all, or false and nothing taken: then the alertable fires once some room is
    /// given back.
    bool tryTake(int64_t size, PbAlertable* alertable);
    /// The same, for bytes that are read already, and so always taken.
    void take(int64_t size);
    /// All of it, once the frame has come whole, or the connection is gone.
    void giveBack();

    /// How often any frame has given room back, which tells a waiting frame whether others make progress.
    static int64_t returns();

private:
    int64_t taken_ = 0;
};

}  // namespace ipc
