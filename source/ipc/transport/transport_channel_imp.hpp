#pragma once

#include <pb/cxx/allowance.hpp>
#include <pb/cxx/lock.hpp>
#include <pb/cxx/process.hpp>

#include <chrono>

#include "base/outcome.hpp"
#include "transport/frame_reader.hpp"
#include "transport/frame_writer.hpp"

namespace ipc {

/// See ipc_transport_channel.h and transport_channel.hpp for what the operations promise.
class TransportChannelImp : public pb::Object<TransportChannelImp> {
public:
    static constexpr char sortName[] = "IPC___TRANSPORT_CHANNEL_IMP";

    /// Who reads from the connection.
    enum class Reading { ahead, whenPulled };

    TransportChannelImp(Connection connection, int64_t maxFrameSize, Reading reading, TrAnchor* anchor);
    void start();
    void halt();

    Ref<PbBuffer> receive();
    void send(PbBuffer* message);

    Ref<PbBuffer> pull(PbAlertable* alertable);
    int64_t enqueue(const EncodedMessage& message);
    void flush();
    int64_t sentBytes();
    bool congested(PbAlertable* alertable);
    bool congestedUntilDrained(PbSignalable* signalable);

    const tr::Stream trace;
    const Ref<PbSignal> active = pbSignalCreate();
    const Outcome outcome;
    const Ref<PbAlert> receivable = pbAlertCreate();

private:
    void run();

    // These want the lock held.
    bool open() const { return state_ == State::open; }
    void followConnection();
    void readUntil(int64_t backlog, PbAlertable* alertable);
    bool takeStep(PbAlertable* alertable);
    void endRow();
    void awaitRoomOrBytes(PbAlertable* alertable);
    void watchArrival();
    bool arrivesTooSlowly() const;
    void write();
    void countUnwritten();
    void announceDrained();
    void finish(bool failed);

    enum class State { connecting, open, ended };

    const Connection connection_;
    const Reading reading_;
    Ref<PbProcess> process_;
    Ref<PbSignalable> signalable_;
    Ref<PbAlertable> alertable_;
    Ref<PbTimer> arrivalTimer_;

    pb::Lock lock_;
    State state_ = State::connecting;
    FrameReader reader_;
    FrameWriter writer_;
    pb::Share unwrittenBeyondShare_;  ///< Of what all channels leave unwritten.
    Ref<PbSignal> drained_;           ///< While someone waits for the backlog to drain.
    int64_t rowRunStart_ = -1;        ///< The timestamp of the run whose row goes on, if one does.
    std::chrono::steady_clock::time_point rowStart_;
    int stepsInARow_ = 0;
    int64_t arrivalWindowEnd_ = -1;  ///< While the frame holds room, as a timestamp.
    int64_t receivedAtWindowStart_ = 0;
};

}  // namespace ipc
