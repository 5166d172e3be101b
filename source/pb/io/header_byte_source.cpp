/*
 * Decodes a header from the front of a byte source and serves the bytes behind it through a second
 * source. Creation reads ahead until the frame decodes or is given up, so it usually holds bytes
 * that belong to the content. These are kept as pending bytes and handed out before the underlying
 * source is asked again. Sources handed out by one object share its state, so a read through one
 * moves the others on too.
 */
#include <pb/pb_header_byte_source.h>

#include <pb/pb_buffer.h>
#include <pb/pb_byte_source.h>
#include <pb/pb_header_decode_result.h>
#include <pb/cxx/object.hpp>

#include <algorithm>

struct PbHeaderByteSource : pb::Object<PbHeaderByteSource> {
    Ref<PbByteSource> underlying;  ///< Null exactly when there is an error.
    Ref<PbBuffer> pending;         ///< What was read ahead while looking for the end of the frame; null once used up.
    // Start of the unread part of `pending`; it stays below the buffer's length between calls,
    // since a buffer used up is dropped at once.
    int64_t pendingOffset = 0;
    Ref<PbHeader> header;
    Ref<PbLocation> baseLocation;
    Ref<PbHeaderDecodeError> error;

    /// Passes over pending bytes, copying them unless `bytes` is null, and returns their number.
    int64_t takePending(uint8_t* bytes, int64_t maxCount) {
        if (!pending) {
            return 0;
        }
        // With 100 pending bytes, 90 of them taken, a request for 50 gives 10 here and leaves 40
        // for `pass` to fetch.
        const int64_t count = std::min(maxCount, pbBufferLength(pending) - pendingOffset);
        if (bytes) {
            pbBufferReadBytes(pending, pendingOffset, bytes, count);
        }
        pendingOffset += count;
        // An empty buffer also ends here on the first call, as 0 equals its length.
        if (pendingOffset == pbBufferLength(pending)) {
            pending = nullptr;
        }
        return count;
    }

    /// Reads, or skips if `bytes` is null.
    bool pass(uint8_t* bytes, int64_t maxCount, int64_t* count) {
        *count = takePending(bytes, maxCount);
        const int64_t missing = maxCount - *count;
        if (missing > 0 && underlying && !pbByteSourceEnd(underlying)) {
            *count += bytes ? pbByteSourceReadBytes(underlying, bytes + *count, missing)
                            : pbByteSourceSkip(underlying, missing);
        }
        // A request met from pending bytes succeeds even if the underlying source has failed; the
        // failure shows once a call needs more than is pending. After a decode error `underlying`
        // is null, so a call for one byte or more fails with a count of 0.
        return missing == 0 || (underlying && !pbByteSourceError(underlying));
    }
};
PB_DEFINE_CLASS(PbHeaderByteSource, pbHeaderByteSource, PB_HEADER_BYTE_SOURCE);

namespace {

constexpr int64_t firstReadLimit = 8192;
constexpr int64_t lastReadLimit = 1048576;

/// Reads into `held`, twice as much each time, for as long as the frame looks cut off.
Ref<PbHeaderDecodeResult> readFrame(PbByteSource* source, Ref<PbBuffer>& held, PbLocation* baseLocation) {
    pbByteSourceRead(source, held.slot(), firstReadLimit);
    // The cut may fall into the closing separator line, which then seems to end wrongly. That can only happen once.
    bool separatorRetried = false;
    // Each round decodes all of `held` from its start again, so doubling the limit keeps the
    // number of rounds small: the first limit is 16384, the next 32768.
    for (int64_t limit = 2 * firstReadLimit;; limit *= 2) {
        Ref result = pbHeaderDecode(held, baseLocation);
        const Ref error = pbHeaderDecodeResultError(result);
        const int64_t code = error ? pbHeaderDecodeErrorCode(error) : -1;
        const bool cutOff =
            code == PB_HEADER_DECODE_ERROR_CODE_HEADER_END ||
            (code == PB_HEADER_DECODE_ERROR_CODE_HEADER_END_NLF && !std::exchange(separatorRetried, true));
        // The order matters: the source is read only if the frame looks cut off and the limit
        // still allows it. The last read fills `held` up to 1048576 bytes, after which the limit
        // of 2097152 ends the loop, so there are at most eight decodes. A read that adds nothing
        // leaves the last result standing.
        if (!cutOff || limit > lastReadLimit ||
            pbByteSourceRead(source, held.slot(), limit - pbBufferLength(held)) == 0) {
            return result;
        }
    }
}

bool readThrough(PbObj* closure, uint8_t* bytes, int64_t maxCount, int64_t* count) {
    return pbHeaderByteSourceFrom(closure)->pass(bytes, maxCount, count);
}

bool skipThrough(PbObj* closure, int64_t maxCount, int64_t* count) {
    return pbHeaderByteSourceFrom(closure)->pass(nullptr, maxCount, count);
}

}  // namespace

PB_NEW(PbHeaderByteSource) pbHeaderByteSourceCreate(PbByteSource* byteSource, bool passThroughMalformed,
                                                    PbLocation* baseLocation) {
    PB_ASSERT(byteSource);
    Ref held = pbBufferCreate();
    const Ref result = readFrame(byteSource, held, baseLocation);
    const Ref error = pbHeaderDecodeResultError(result);

    Ref source = pb::make<PbHeaderByteSource>();
    if (!error) {
        source->underlying = byteSource;
        source->pending = pbHeaderDecodeResultTrailing(result);
        source->header = pbHeaderDecodeResultHeader(result);
        source->baseLocation = pbHeaderDecodeResultTrailingBaseLocation(result);
    } else if (passThroughMalformed && pbHeaderDecodeErrorCode(error) != PB_HEADER_DECODE_ERROR_CODE_HEADER_START) {
        source->underlying = byteSource;
        // All bytes read so far are replayed, the malformed frame included, so the reader sees the
        // data from its first byte and the caller's base location still fits. Neither header nor
        // error is set in this case. Data without an opening separator, such as an empty source,
        // doesn't get here and is an error in either mode.
        source->pending = held;
        source->baseLocation = baseLocation;
    } else {
        source->error = error;
    }
    return source;
}

PB_NEW(PbByteSource) pbHeaderByteSourceByteSource(PbHeaderByteSource* source) {
    PB_ASSERT(source);
    return pb___ByteSourceCreate(readThrough, skipThrough, pb::obj(source));
}

PB_NEW(PbHeader) pbHeaderByteSourceHeader(PbHeaderByteSource* source) {
    PB_ASSERT(source);
    return source->header;
}

bool pbHeaderByteSourceHasHeader(PbHeaderByteSource* source) {
    PB_ASSERT(source);
    return source->header;
}

PB_NEW(PbHeaderDecodeError) pbHeaderByteSourceDecodeError(PbHeaderByteSource* source) {
    PB_ASSERT(source);
    return source->error;
}

bool pbHeaderByteSourceHasDecodeError(PbHeaderByteSource* source) {
    PB_ASSERT(source);
    return source->error;
}

PB_NEW(PbLocation) pbHeaderByteSourceBaseLocation(PbHeaderByteSource* source) {
    PB_ASSERT(source);
    return source->baseLocation;
}

bool pbHeaderByteSourceHasBaseLocation(PbHeaderByteSource* source) {
    PB_ASSERT(source);
    return source->baseLocation;
}
