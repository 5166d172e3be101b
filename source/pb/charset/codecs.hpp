/// The sources and sinks of each family of charsets. Their flags are normalised.
#pragma once

#include <pb/pb_charset.h>

#include <bit>

namespace pb::charset {

/// Bytes are read and written in blocks of this size.
constexpr size_t cacheSize = 1024;

constexpr PbChar byteOrderMark = 0xFEFF;
constexpr PbChar replacementCharacter = 0xFFFD;

class CodePage;

Ref<PbCharSource> singleByteSource(PbByteSource* bytes, int64_t flags, const CodePage& codePage);
Ref<PbCharSink> singleByteSink(PbByteSink* bytes, int64_t flags, const CodePage& codePage);

Ref<PbCharSource> utf8Source(PbByteSource* bytes, int64_t flags);
Ref<PbCharSink> utf8Sink(PbByteSink* bytes, int64_t flags);

/// A source starts out in the given byte order, and follows a leading mark unless the flags say to ignore it.
Ref<PbCharSource> utf16Source(PbByteSource* bytes, int64_t flags, std::endian order);
Ref<PbCharSink> utf16Sink(PbByteSink* bytes, int64_t flags, std::endian order);

Ref<PbCharSource> utf32Source(PbByteSource* bytes, int64_t flags, std::endian order);
Ref<PbCharSink> utf32Sink(PbByteSink* bytes, int64_t flags, std::endian order);

}  // namespace pb::charset
