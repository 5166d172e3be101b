/*
 * Checks reading and writing of files through whole buffers, byte, character and line streams and
 * stores, and what is told of files and file systems. Two C library functions are replaced here:
 * fsync counts its calls, and statvfs puts claimed numbers over the real ones while there are any.
 * Both work through globals, so a test zeroes the count before it measures, and clears the claim
 * after its call, because another test relies on the true size of the file system.
 */
#include <pb/pb_charset.h>
#include <pb/pb_path_file.h>
#include <pb/pb_path_stat.h>
#include <pb/pb_store.h>
#include <pb/cxx/buffer.hpp>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <functional>
#include <optional>
#include <random>

#include "file_tree.hpp"

namespace {

int syncCount = 0;

/// What a file system, such as a network one, may claim of itself.
struct FileSystemCounts {
    unsigned long fragmentSize;
    fsblkcnt_t blocks;
    fsblkcnt_t freeBlocks;
};
// Empty means that statvfs reports the real numbers.
std::optional<FileSystemCounts> claimedCounts;

}  // namespace

/// Stands in front of the C library's, to count how often a file is brought to the disk.
[[gnu::visibility("default")]] int fsync(int descriptor) {
    // Counted before the call, so a synchronisation that fails counts too.
    ++syncCount;
    return reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"))(descriptor);
}

/// Stands in front of the C library's, to give the claimed counts where there are some.
[[gnu::visibility("default")]] int statvfs(const char* path, struct statvfs* status) {
    const int result =
        reinterpret_cast<int (*)(const char*, struct statvfs*)>(dlsym(RTLD_NEXT, "statvfs"))(path, status);
    // The real call comes first: a path that fails still fails, and fields without a claim keep
    // their true values.
    if (result == 0 && claimedCounts) {
        status->f_frsize = claimedCounts->fragmentSize;
        status->f_blocks = claimedCounts->blocks;
        // The available size is expected to come from this field: 3 free blocks of 4096 bytes make
        // 12288.
        status->f_bfree = claimedCounts->freeBlocks;
    }
    return result;
}

namespace {

using PathFile = test::FileTree;

// Keeps a refused read, which is nullopt, apart from one that succeeds with no bytes, which is "".
std::optional<std::string> content(const Ref<PbBuffer>& buffer) {
    return buffer ? std::optional(std::string(pb::byteText(buffer))) : std::nullopt;
}

TEST_F(PathFile, ReadsWholeFilesAndFragments) {
    const Ref path = pb::path("file");
    EXPECT_EQ(content(pbPathFileReadBuffer(path, -1)), std::nullopt);
    // Longer than the ten bytes written next, so a write that did not cut the file would leave a
    // tail.
    put("file", "a longer, older content");
    ASSERT_TRUE(pbPathFileWriteBuffer(path, pb::buffer("0123456789")));

    EXPECT_EQ(content(pbPathFileReadBuffer(path, -1)), "0123456789");
    // The number is a limit and not a count: ten bytes fit into 10, while 9 and 0 refuse the file
    // instead of cutting it. Only -1 lifts the limit.
    EXPECT_EQ(content(pbPathFileReadBuffer(path, 10)), "0123456789");
    EXPECT_EQ(content(pbPathFileReadBuffer(path, 9)), std::nullopt);
    EXPECT_EQ(content(pbPathFileReadBuffer(path, 0)), std::nullopt);
    EXPECT_EQ(content(pbPathFileReadFragmentBuffer(path, 2, 3)), "234");
    EXPECT_EQ(content(pbPathFileReadFragmentBuffer(path, 8, -1)), "89");
    // A start beyond the end gives an empty buffer and is no failure.
    EXPECT_EQ(content(pbPathFileReadFragmentBuffer(path, 5000, 1)), "");

    uint8_t bytes[10];
    EXPECT_EQ(pbByteSourceReadBytes(Ref(pbPathFileOpenByteSource(path)), bytes, -1), 10);
    EXPECT_EQ(content(pbPathFileReadBuffer(pb::path("/tmp"), -1)), std::nullopt);
}

TEST_F(PathFile, RefusesPathsThatNameNoFile) {
    put("file", "kept");
    // The first names a directory by its slash, the second a file on a Windows volume, the third a
    // UNC path.
    for (const char* text : {"file/", "C:file", "//srv/file"}) {
        const Ref path = pbPathTryDecodeCstr(text, -1);
        EXPECT_FALSE(pbPathFileExists(path));
        EXPECT_FALSE(pbPathFileWriteBuffer(path, pb::buffer("")));
        // The source exists, so only the target can be the reason for the refusal.
        EXPECT_FALSE(pbPathFileRename(pb::path("file"), path));
        EXPECT_FALSE(pbPathFileDelete(path));
    }
    EXPECT_TRUE(pbPathFileRename(pb::path("file"), pb::path("other")));
    EXPECT_EQ(get("other"), "kept");
    EXPECT_TRUE(pbPathFileDelete(pb::path("other")));
    EXPECT_FALSE(pbPathFileExists(pb::path("other")));
}

TEST_F(PathFile, IsNotInheritedByChildren) {
    const Ref sink = pbPathFileOpenByteSink(pb::path("file"));
    const Ref source = pbPathFileOpenByteSource(pb::path("file"));
    ASSERT_TRUE(sink && source);
    // The shell and ls inherit each descriptor that is not close-on-exec. The "!" turns grep's
    // result round, so 0 means that none of them led to the file.
    EXPECT_EQ(system("! ls -l /proc/self/fd | grep -q /file"), 0);
}

TEST_F(PathFile, CarriesMegabytesOfLinesWithMixedNewlines) {
    // Short lines of characters of every UTF-8 length put each sequence and CRLF across many a buffer's end.
    const std::u32string_view alphabet = U"aä€😀";
    const std::u32string_view newlines[] = {U"\n", U"\r", U"\r\n", U"\u0085", U"\v", U"\f", U"\u2028", U"\u2029"};
    // The default seed is fixed, so each run draws the same lines.
    std::minstd_rand random;
    std::vector<std::u32string> lines(80'000);
    for (std::u32string& line : lines) {
        // No line is empty: after one that ends in "\r", an empty one ending in "\n" would join it
        // to a single CRLF, and a line would be missing.
        std::generate_n(std::back_inserter(line), 1 + random() % 20, [&] { return alphabet[random() % 4]; });
    }

    const Ref path = pb::path("text");
    for (const int64_t charset : {PB_CHARSET_UTF_8, PB_CHARSET_UTF_16, PB_CHARSET_UTF_32}) {
        // Without newline flags the sink adds no ending of its own, so each line has just the one
        // drawn for it.
        const Ref sink = pbPathFileOpenLineSink(path, charset, 0, 0);
        for (const std::u32string& line : lines) {
            pbLineSinkWrite(sink, pb::string(line + std::u32string(newlines[random() % std::size(newlines)])));
        }
        ASSERT_TRUE(pbLineSinkFlush(sink));
        // In UTF-8, 80,000 lines of 10.5 characters on average, at 2.5 bytes each, make 2.1
        // million bytes before the newlines; the other charsets need more.
        EXPECT_GT(pbStatSize(Ref(pbPathStat(path))), 2'000'000);

        const Ref source = pbPathFileOpenLineSource(path, charset, 0, PB_NLF_FLAGS_ALL);
        for (const std::u32string& expected : lines) {
            Ref line = pbLineSourceRead(source);
            ASSERT_TRUE(line);
            pbStringSanitize(line.slot());  // UTF-16 delivers the halves of a pair.
            ASSERT_EQ(pb::chars(line), expected) << charset;
        }
        // The source gives null both at the end and on failure, and only the error tells the two
        // apart.
        EXPECT_FALSE(Ref(pbLineSourceRead(source)));
        EXPECT_FALSE(pbLineSourceError(source));
    }
}

TEST_F(PathFile, ReportsAFullFileSystemAtTheFlush) {
    shrinkToOnePage();
    const Ref first = pbPathFileOpenLineSink(pb::path("first"), PB_CHARSET_UTF_8, 0, PB_NLF_FLAG_CRLF);
    const Ref second = pbPathFileOpenLineSink(pb::path("second"), PB_CHARSET_UTF_8, 0, PB_NLF_FLAG_CRLF);
    // Both writes succeed because they get no further than a buffer; the lack of room shows at the
    // flush. The first flush takes the only page and leaves none for the second.
    EXPECT_TRUE(pbLineSinkWriteCstr(first, "fits", -1));
    EXPECT_TRUE(pbLineSinkWriteCstr(second, "does not", -1));

    EXPECT_TRUE(pbLineSinkFlush(first));
    EXPECT_EQ(get("first"), "fits\r\n");
    EXPECT_FALSE(pbLineSinkFlush(second));
    EXPECT_FALSE(pbPathFileWriteBuffer(pb::path("third"), pb::buffer("x")));

    const Ref filesystem = pbPathStatFilesystem(pb::path("first"));
    EXPECT_EQ(pbStatFilesystemSize(filesystem), 4096);
    EXPECT_EQ(pbStatFilesystemAvailableSize(filesystem), 0);
}

TEST_F(PathFile, SynchronisesAtEachFlushAndTheReleaseOfTheByteSinkOnly) {
    // A flush brings the content into the file for all three sinks, but only the byte sink's also
    // brings it to the disk. Each one synchronises once more on release.
    const struct {
        std::function<Ref<PbObj>()> writeAndFlush;
        int syncsAtFlush;
    } cases[] = {
        {[] {
             const Ref sink = pbPathFileOpenByteSink(pb::path("file"));
             EXPECT_TRUE(pbByteSinkWrite(sink, pb::buffer("é\n")) && pbByteSinkFlush(sink));
             return Ref<PbObj>(sink.obj());
         },
         1},
        {[] {
             const Ref sink = pbPathFileOpenCharSink(pb::path("file"), PB_CHARSET_UTF_8, 0);
             EXPECT_TRUE(pbCharSinkWriteCstr(sink, "é\n", -1) && pbCharSinkFlush(sink));
             return Ref<PbObj>(sink.obj());
         },
         0},
        {[] {
             const Ref sink = pbPathFileOpenLineSink(pb::path("file"), PB_CHARSET_UTF_8, 0, PB_NLF_FLAG_LF);
             EXPECT_TRUE(pbLineSinkWriteCstr(sink, "é", -1) && pbLineSinkFlush(sink));
             return Ref<PbObj>(sink.obj());
         },
         0},
    };
    for (const auto& [writeAndFlush, syncsAtFlush] : cases) {
        syncCount = 0;
        // This reference has to keep the sink alive after the function's own is gone, or the
        // release would already be counted in the first check.
        Ref sink = writeAndFlush();
        EXPECT_EQ(get("file"), "é\n");
        EXPECT_EQ(syncCount, syncsAtFlush);
        // Drops the last reference, and with it the sink.
        sink = nullptr;
        EXPECT_EQ(syncCount, syncsAtFlush + 1);
    }
}

TEST_F(PathFile, CarriesAStoreWithItsHeader) {
    Ref store = pbStoreCreate();
    pbStoreSetValueCstr(store.slot(), "name", -1, pb::string("value"));
    ASSERT_TRUE(pbPathFileWriteStore(pb::path("store"), store, Ref(pbStoreHeaderCreate(pb::string("TEST")))));

    Ref<PbStoreHeader> header;
    const Ref restored = pbPathFileReadStore(pb::path("store"), header.slot());
    ASSERT_TRUE(restored);
    EXPECT_EQ(pb::utf8(Ref(pbStoreValueCstr(restored, "name", -1))), "value");
    EXPECT_TRUE(header);
    EXPECT_FALSE(Ref(pbPathFileReadStore(pb::path("missing"), header.slot())));
    // A failed read clears the header from the read before, so a caller is not left with a stale
    // one.
    EXPECT_FALSE(header);
}

TEST_F(PathFile, HasAStatusWithWhatCanBeKnown) {
    const auto modifiedAt = [](time_t seconds) {
        const timespec times[] = {{seconds, 0}, {seconds, 0}};
        EXPECT_EQ(utimensat(AT_FDCWD, "file", times, 0), 0);
        return Ref(pbPathStat(pb::path("file")));
    };
    put("file", "12345");

    const Ref time = pbStatModificationTime(modifiedAt(1'000'000'000));
    EXPECT_TRUE(pb::utf8(Ref(pbTimeToString(time))).starts_with("UTC 2001-09-09 01:46:40"));
    // A time that the calendar cannot hold is only left out; the rest of the status, such as the
    // size, stays usable.
    const Ref beyondTheCalendar = modifiedAt(PB_INT_MAX);
    EXPECT_FALSE(pbStatHasModificationTime(beyondTheCalendar));
    EXPECT_EQ(pbStatSize(beyondTheCalendar), 5);

    // A directory has a status but no size.
    EXPECT_FALSE(pbStatHasSize(Ref(pbPathStat(pb::path(".")))));
    EXPECT_FALSE(Ref(pbPathStat(pb::path("file/"))));
    EXPECT_FALSE(Ref(pbPathStatFilesystem(pb::path("missing"))));
}

TEST_F(PathFile, HasNoFileSystemStatusWhoseSizesDoNotFit) {
    // The sizes are signed 64-bit numbers, so 2^63 is the first that does not fit. 2 blocks of
    // 2^62 reach it exactly, whereas 4096 times 2^52 is 2^64 and wraps to 0, which a check for a
    // negative product would miss. In the last three cases a factor is zero and so is the product,
    // yet the other factor alone is too large and must be refused.
    constexpr uint64_t firstNegative = uint64_t{1} << 63;
    const struct {
        FileSystemCounts counts;
        std::optional<std::pair<int64_t, int64_t>> sizes;
    } cases[] = {
        {{4096, 10, 3}, std::pair{40960, 12288}},     {{1, firstNegative - 1, 0}, std::pair{PB_INT_MAX, 0}},
        {{2, firstNegative / 2, 0}, std::nullopt},    {{4096, uint64_t{1} << 52, 1}, std::nullopt},
        {{4096, 1, uint64_t{1} << 52}, std::nullopt}, {{0, firstNegative, 0}, std::nullopt},
        {{0, 0, firstNegative}, std::nullopt},        {{firstNegative, 0, 0}, std::nullopt},
    };
    for (const auto& [counts, sizes] : cases) {
        claimedCounts = counts;
        const Ref status = pbPathStatFilesystem(pb::path("."));
        // Cleared before anything is checked, so no later call sees the claim.
        claimedCounts.reset();
        const auto found =
            status ? std::optional(std::pair(pbStatFilesystemSize(status), pbStatFilesystemAvailableSize(status)))
                   : std::nullopt;
        EXPECT_EQ(found, sizes) << counts.fragmentSize << " " << counts.blocks << " " << counts.freeBlocks;
    }
}

}  // namespace
