/*
 * Checks how text is split into lines at a selectable set of newlines and how lines are written
 * with one of them. Sources are drained through read(), which turns lines into plain strings for
 * comparison. Some tests put a callback behind the source or sink to see how an error stops the
 * flow, and the last one calls the UTF-8 newline search directly.
 */
#include <pb/pb_nlf_line_sink.h>
#include <pb/pb_nlf_line_source.h>
#include <pb/pb_string_char_sink.h>
#include <pb/cxx/string.hpp>
#include <pb/cxx/vector.hpp>

#include <gtest/gtest.h>

#include <vector>

namespace {

using Lines = std::vector<std::string>;

Lines read(PbLineSource* source, int64_t maxLineCount = -1) {
    Lines lines;
    for (PbString* line : pb::elements<PbString>(pbLineSourceReadLines(source, maxLineCount))) {
        lines.push_back(pb::utf8(line));
    }
    return lines;
}

Ref<PbLineSource> linesOf(std::string_view text, int64_t nlfFlags) {
    return pbNlfLineSourceLineSource(Ref(pbNlfLineSourceCreateFromString(pb::string(text), nlfFlags)));
}

TEST(NlfLineSource, SplitsAtTheSelectedNewlinesWhereverItsBufferEnds) {
    // CRLF counts as one newline only if its own flag is set: with just CR and LF selected,
    // "a\r\nb" has an empty line between the two. With CRLF alone, a lone CR is ordinary text,
    // even at the very end.
    const struct {
        std::string text;
        int64_t flags;
        Lines lines;
    } cases[] = {
        {"a\r\nb\rc\n", PB_NLF_FLAGS_ALL, {"a", "b", "c"}},
        {"a\u0085b\vc\fd\u2028e\u2029f", PB_NLF_FLAGS_ALL, {"a", "b", "c", "d", "e", "f"}},
        {"a\r\r\n\r", PB_NLF_FLAGS_ALL, {"a", "", ""}},
        {"a\r\nb", PB_NLF_FLAG_CR | PB_NLF_FLAG_LF, {"a", "", "b"}},
        {"a\rb\r\n", PB_NLF_FLAG_CRLF, {"a\rb"}},
        {"a\r\n\r", PB_NLF_FLAG_CRLF, {"a", "\r"}},
        {"a\n\nb\r\n", PB_NLF_FLAG_LF, {"a", "", "b\r"}},
        {"a\nb", 0, {"a\nb"}},
    };
    for (const auto& c : cases) {
        // The padding moves the newlines across character 1024. With 1022 dots, "a" is at index
        // 1022, CR at 1023 and LF at 1024, so a buffer of 1024 characters would part the pair.
        for (size_t length = 1010; length <= 1025; ++length) {
            const std::string padding(length, '.');
            Lines expected = c.lines;
            expected.front().insert(0, padding);
            EXPECT_EQ(read(linesOf(padding + c.text, c.flags)), expected) << length;
        }
    }
}

TEST(LineSource, CountsLinesAndStopsAtTheMaximum) {
    const Ref source = linesOf("a\nb\nc", PB_NLF_FLAG_LF);
    EXPECT_EQ(read(source, 0), Lines{});
    EXPECT_EQ(read(source, 2), (Lines{"a", "b"}));
    EXPECT_FALSE(pbLineSourceEnd(source));
    // Asks for two lines but gets the one that is left, which makes three in total.
    EXPECT_EQ(read(source, 2), Lines{"c"});
    EXPECT_TRUE(pbLineSourceEnd(source));
    EXPECT_FALSE(pbLineSourceError(source));
    EXPECT_EQ(pbLineSourceLinesRead(source), 3);

    EXPECT_EQ(read(linesOf("", PB_NLF_FLAGS_ALL)), Lines{});
}

TEST(NlfLineSource, HandsOutNothingFromBehindAnError) {
    // Like a decoder, this one delivers more each time it is asked. The CR is a reason to look further.
    const Ref chars = pb___CharSourceCreate(
        [](PbObj*, PbChar* chars, int64_t maxCount, int64_t* count) {
            *count = std::u32string_view(U"a\nb\r").copy(chars, maxCount);
            return false;
        },
        nullptr);
    const Ref source = pbNlfLineSourceLineSource(Ref(pbNlfLineSourceCreate(chars, PB_NLF_FLAGS_ALL)));

    EXPECT_EQ(read(source, 10), (Lines{"a", "b"}));
    EXPECT_TRUE(pbLineSourceError(source));
}

TEST(NlfLineSink, EndsLinesWithTheLowestSelectedNewline) {
    // CR ranks below CRLF, and CRLF below NEL. A value that selects no known newline ends lines
    // with nothing.
    const std::pair<int64_t, std::string> cases[] = {
        {PB_NLF_FLAGS_ALL, "\n"},
        {PB_NLF_FLAG_CR | PB_NLF_FLAG_CRLF, "\r"},
        {PB_NLF_FLAG_CRLF | PB_NLF_FLAG_NEL, "\r\n"},
        {PB_NLF_FLAG_PS, "\u2029"},
        {0x100, ""},
    };
    for (const auto& [flags, newline] : cases) {
        const Ref collector = pbStringCharSinkCreate();
        const Ref chars = pbStringCharSinkCharSink(collector);
        const Ref sink = pbNlfLineSinkLineSink(Ref(pbNlfLineSinkCreate(chars, flags)));
        EXPECT_TRUE(pbLineSinkWriteFormatCstr(sink, "%i", -1, int64_t{7}));
        // Leaves out two characters from index 1, so "a--b" becomes "ab".
        EXPECT_TRUE(pbLineSinkWriteOuter(sink, pb::string("a--b"), 1, 2));
        EXPECT_EQ(pb::utf8(Ref(pbStringCharSinkString(collector))), "7" + newline + "ab" + newline);
    }
}

TEST(LineSink, StopsAtTheFirstLineThatFails) {
    const Ref sink = pb___LineSinkCreate([](PbObj*, PbString* line) { return pb::utf8(line) != "bad"; },
                                         [](PbObj*) { return true; }, nullptr);
    const Ref lines = pbLineSourceReadLines(linesOf("good\nbad\ngood", PB_NLF_FLAG_LF), -1);

    // Leaving out the line at index 1 writes both good lines. The next call writes one more and
    // stops at the bad one, which is not counted: 2 + 1 = 3. After that, even a request for no
    // lines at all fails.
    EXPECT_TRUE(pbLineSinkWriteLinesOuter(sink, lines, 1, 1));
    EXPECT_FALSE(pbLineSinkWriteLines(sink, lines));
    EXPECT_FALSE(pbLineSinkWriteLinesLeading(sink, lines, 0));
    EXPECT_EQ(pbLineSinkLinesWritten(sink), 3);
}

TEST(NlfFlags, FindNewlinesInUtf8) {
    // Counts are in bytes: "ä" takes two, U+2029 three. An unselected newline is skipped like
    // text, and so is a sequence cut short at the end, so "Å" and two stray bytes give 4.
    const struct {
        std::string_view text;
        int64_t flags;
        int64_t before, length, flag;
    } cases[] = {
        {"ä\r\n", PB_NLF_FLAGS_ALL, 2, 2, PB_NLF_FLAG_CRLF},
        {"\u0085", PB_NLF_FLAGS_ALL, 0, 2, PB_NLF_FLAG_NEL},
        {"\u2029\u2028", PB_NLF_FLAG_LS, 3, 3, PB_NLF_FLAG_LS},
        {"Å\xE2\x80", PB_NLF_FLAGS_ALL, 4, 0, 0},
        {"ab\r", PB_NLF_FLAG_CRLF, 3, 0, 0},
    };
    for (const auto& c : cases) {
        const std::vector<uint8_t> bytes(c.text.begin(), c.text.end());
        const int64_t size = std::ssize(bytes);
        // Starts at a value that no case expects, which shows whether the call sets it to 0 when
        // there is no newline.
        int64_t flag = -1;
        EXPECT_EQ(pb___NlfFlagsSkipUtf8BytesNonNlf(bytes.data(), size, c.flags), c.before);
        EXPECT_EQ(pb___NlfFlagsSkipUtf8BytesNlf(bytes.data() + c.before, size - c.before, c.flags, &flag), c.length);
        EXPECT_EQ(flag, c.flag);
    }
}

}  // namespace
