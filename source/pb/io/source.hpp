/// What the sources of bytes and characters have in common.
#pragma once

#include <pb/pb_obj.h>

#include <algorithm>

namespace pb {

/// A read callback on a closure, and how its calls have turned out.
template <class Unit>
class UnitSource {
public:
    using ReadFunc = bool (*)(PbObj* closure, Unit* units, int64_t maxCount, int64_t* count);
    using SkipFunc = bool (*)(PbObj* closure, int64_t maxCount, int64_t* count);

    UnitSource(ReadFunc readFunc, SkipFunc optionalSkipFunc, PbObj* closure)
        : readFunc_(readFunc), skipFunc_(optionalSkipFunc), closure_(closure) {
        PB_ASSERT(readFunc);
    }

    bool end() const { return end_; }
    bool error() const { return error_; }

    /// One call of the callback, even after the end.
    int64_t readArray(Unit* units, int64_t maxCount) {
        PB_ASSERT(units || maxCount == 0);
        return call(readFunc_, limit(maxCount), units);
    }

    /// Hands what it reads to `consume(units, count)`, a chunk at a time.
    template <class Consumer>
    int64_t readChunks(int64_t maxCount, Consumer consume) {
        const int64_t wanted = limit(maxCount);
        int64_t total = 0;
        while (!end_ && total < wanted) {
            Unit chunk[chunkLength];
            const int64_t count = readArray(chunk, std::min(wanted - total, chunkLength));
            consume(chunk, count);
            total += count;
        }
        return total;
    }

    int64_t skip(int64_t maxCount) {
        if (!skipFunc_) {
            return readChunks(maxCount, [](const Unit*, int64_t) {});
        }
        const int64_t wanted = limit(maxCount);
        return end_ || wanted == 0 ? 0 : call(skipFunc_, wanted);
    }

private:
    static constexpr int64_t chunkLength = 1024;

    static int64_t limit(int64_t maxCount) {
        PB_ASSERT(maxCount >= -1);
        return maxCount == -1 ? PB_INT_MAX : maxCount;
    }

    int64_t call(auto callback, int64_t maxCount, auto... destination) {
        int64_t count = 0;
        error_ |= !callback(closure_, destination..., maxCount, &count);
        PB_ASSERT(count >= 0 && count <= maxCount);
        end_ |= error_ || count < maxCount;
        return count;
    }

    ReadFunc readFunc_;
    SkipFunc skipFunc_;
    Ref<PbObj> closure_;
    bool end_ = false;
    bool error_ = false;
};

}  // namespace pb
