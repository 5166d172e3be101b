/// What the sinks of bytes, characters, lines and messages have in common.
#pragma once

#include <pb/pb_obj.h>

#include <span>

namespace pb {

/// Two callbacks on a closure, which are not called again once either has failed. `Data` is what a write takes.
template <class... Data>
class Sink {
public:
    using WriteFunc = bool (*)(PbObj* closure, Data... data);
    using FlushFunc = bool (*)(PbObj* closure);

    Sink(WriteFunc writeFunc, FlushFunc flushFunc, PbObj* closure)
        : writeFunc_(writeFunc), flushFunc_(flushFunc), closure_(closure) {
        PB_ASSERT(writeFunc);
        PB_ASSERT(flushFunc);
    }
    Sink(const Sink&) = delete;
    ~Sink() { flush(); }

    bool error() const { return error_; }

    bool write(Data... data) {
        error_ = error_ || !writeFunc_(closure_, data...);
        return !error_;
    }

    bool flush() {
        error_ = error_ || !flushFunc_(closure_);
        return !error_;
    }

private:
    WriteFunc writeFunc_;
    FlushFunc flushFunc_;
    Ref<PbObj> closure_;
    bool error_ = false;
};

/// A sink of bytes or characters. Its callback never sees an empty write.
template <class Unit>
class UnitSink : public Sink<const Unit*, int64_t> {
public:
    using Sink<const Unit*, int64_t>::Sink;
    using Units = std::span<const Unit>;

    bool writeAll(Units units) { return units.empty() ? !this->error() : this->write(units.data(), std::ssize(units)); }

    bool writeArray(const Unit* units, int64_t count) {
        PB_ASSERT(count >= 0);
        PB_ASSERT(units || count == 0);
        return writeAll(Units(units, count));
    }

    bool writeTrailing(Units units, int64_t count) {
        checkRange(units, 0, count);
        return writeAll(units.last(count));
    }

    bool writeInner(Units units, int64_t offset, int64_t count) {
        checkRange(units, offset, count);
        return writeAll(units.subspan(offset, count));
    }

    bool writeOuter(Units units, int64_t offset, int64_t count) {
        checkRange(units, offset, count);
        return writeAll(units.first(offset)) && writeAll(units.subspan(offset + count));
    }

private:
    static void checkRange(Units units, int64_t offset, int64_t count) {
        PB_ASSERT(offset >= 0);
        PB_ASSERT(count >= 0);
        PB_ASSERT_AS(count <= std::ssize(units) - offset, "count <= std::ssize( units ) - offset");
    }
};

/// The flush callback of a sink that holds nothing back.
inline bool flushNothing(PbObj*) {
    return true;
}

}  // namespace pb
