/*
 * Handles whole files by path, with stat, rename and unlink for the entry and with byte sources
 * and sinks for the content. The store functions add only encoding or decoding to the buffer
 * functions. Failures come back as null or false, and a read that fails midway gives up what it
 * has read.
 */
#include <pb/pb_path_file.h>

#include <pb/pb_buffer.h>
#include <pb/pb_location.h>
#include <pb/pb_store_encoding.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "io/file_name.hpp"

bool pbPathFileExists(PbPath* path) {
    const auto name = pb::systemFileName(path);
    struct stat status;
    // Follows links, so a link whose target is missing does not exist.
    return name && stat(name->c_str(), &status) == 0;
}

bool pbPathFileRename(PbPath* path, PbPath* newPath) {
    const auto name = pb::systemFileName(path);
    const auto newName = pb::systemFileName(newPath);
    return name && newName && rename(name->c_str(), newName->c_str()) == 0;
}

bool pbPathFileDelete(PbPath* path) {
    const auto name = pb::systemFileName(path);
    return name && unlink(name->c_str()) == 0;
}

PB_NEW(PbBuffer) pbPathFileReadBuffer(PbPath* path, int64_t maxBytes) {
    PB_ASSERT(maxBytes >= -1);
    const Ref source = pbPathFileOpenByteSource(path);
    if (!source) {
        return nullptr;
    }
    Ref content = pbBufferCreate();
    pbByteSourceRead(source, content.slot(), maxBytes);
    // Tries for one byte beyond the limit: with maxBytes 10, a file of 10 bytes is returned and
    // one of 11 gives null, not its first 10.
    const bool tooLong = pbByteSourceSkip(source, 1) > 0;
    return tooLong || pbByteSourceError(source) ? nullptr : content;
}

PB_NEW(PbBuffer) pbPathFileReadFragmentBuffer(PbPath* path, int64_t fragmentOffset, int64_t fragmentMaxBytes) {
    PB_ASSERT(fragmentOffset >= 0);
    PB_ASSERT(fragmentMaxBytes >= -1);
    const Ref source = pbPathFileOpenByteSource(path);
    if (!source) {
        return nullptr;
    }
    Ref fragment = pbBufferCreate();
    pbByteSourceSkip(source, fragmentOffset);
    pbByteSourceRead(source, fragment.slot(), fragmentMaxBytes);
    // Unlike in pbPathFileReadBuffer, content beyond the limit is no failure.
    return pbByteSourceError(source) ? nullptr : fragment;
}

PB_NEW(PbStore) pbPathFileReadStore(PbPath* path, PbStoreHeader** optionalHeader) {
    if (optionalHeader) {
        pb::assign(optionalHeader, nullptr);
    }
    const Ref content = pbPathFileReadBuffer(path, -1);
    return content ? pbStoreTryDecode(content, Ref(pbLocationCreateWithPath(path)), optionalHeader) : nullptr;
}

bool pbPathFileWriteBuffer(PbPath* path, PbBuffer* buf) {
    PB_ASSERT(buf);
    const Ref sink = pbPathFileOpenByteSink(path);
    // Opening has already truncated the file, so a failure from here on loses the old content. The
    // flush is needed because releasing the sink reports no error to this caller.
    return sink && pbByteSinkWrite(sink, buf) && pbByteSinkFlush(sink);
}

bool pbPathFileWriteStore(PbPath* path, PbStore* store, PbStoreHeader* storeHeader) {
    return pbPathFileWriteBuffer(path, Ref(pbStoreEncode(store, storeHeader)));
}
