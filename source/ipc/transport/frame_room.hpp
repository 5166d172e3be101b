/// The memory of the frames that connections are receiving. A peer that sends a large frame slowly makes the server
/// hold it as it comes, so many of them could take what one may not: the frames of all connections together are bounded
/// beyond the first bytes of each, which every frame gets. A frame takes room for all of its length once it passes
/// those, so that frames which have room never wait for each other. A frame that finds no room waits, unread, until
/// another frame gives some back; one alone always finds room, so that a legitimate large frame comes through on a
/// quiet server. A waiting frame is never given up: while one waits, the frames that hold room must keep coming at a
/// floor rate, or their connections end (see transport_channel_imp.cpp), so that room is given back in time.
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
    /// All of it, once the frame has come whole, or the connection is gone; and the frame waits no longer.
    void giveBack();

    /// Whether the frame holds room beyond its free room.
    bool holds() const { return taken_ > 0; }
    /// Since when some frame of any connection has waited for room without a break, as a timestamp; -1 while none
    /// waits.
    static int64_t waitedForSince();

private:
    void stopWaiting();
    void countWaiting(bool waiting);

    int64_t taken_ = 0;
    bool waiting_ = false;
};

}  // namespace ipc
