/*
 * Checks paths as values, without a file system: decoding text into flags and components, writing
 * them out in Unix and Windows form, joining, ordering and cleaning up flags. Text is decoded to a
 * normalised path, and whether that path has a form on either system shows only when it is
 * encoded. Most tests are tables that run one input after another through these steps.
 */
#include <pb/pb_path.h>
#include <pb/cxx/path.hpp>

#include <gtest/gtest.h>

#include "support/abort.hpp"

namespace {

using namespace std::string_view_literals;

constexpr std::string_view none = "<none>";

constexpr int64_t directory = PB_PATH_FLAG_DIRECTORY;
constexpr int64_t cwd = PB_PATH_FLAG_CWD;
constexpr int64_t root = PB_PATH_FLAG_FSROOT;
constexpr int64_t volume = PB_PATH_FLAG_WINDOWS_VOLUME;
constexpr int64_t unc = PB_PATH_FLAG_WINDOWS_UNC;

std::string text(const Ref<PbString>& string) {
    return string ? pb::utf8(string) : std::string(none);
}

TEST(Path, DecodesByTheWindowsGrammarFirst) {
    // In "a/../../b" the first step up cancels the "a" and the second stays in front, giving
    // "../b". The last case would climb above the root by the Windows grammar, so it falls to the
    // Unix one, where backslashes are ordinary characters and the whole text is one relative name.
    const struct {
        std::string_view input;
        int64_t flags;
        std::string_view unixForm, windowsForm;
    } cases[] = {
        {"", 0, "", ""},
        {".", cwd | directory, "./", R"(.\)"},
        {"..", directory, "../", R"(..\)"},
        {"/", root | directory, "/", R"(\)"},
        {"/etc/hosts", root, "/etc/hosts", R"(\etc\hosts)"},
        {"/var/opt/", root | directory, "/var/opt/", R"(\var\opt\)"},
        {"./a", cwd, "./a", R"(.\a)"},
        {"a//./b/.", directory, "a/b/", R"(a\b\)"},
        {"a/..", directory, "./", R"(.\)"},
        {"/a/..", root | directory, "/", R"(\)"},
        {"a/../../b", 0, "../b", R"(..\b)"},
        {R"(a\b/c)", 0, "a/b/c", R"(a\b\c)"},
        {"D:", volume, none, "D:"},
        {"d:x", volume, none, "d:x"},
        {R"(D:\a\..\b)", volume | root, none, R"(D:\b)"},
        {"//srv", unc, none, R"(\\srv)"},
        {"//srv/", unc | directory, none, R"(\\srv\)"},
        {R"(\\srv\share\dir)", unc, none, R"(\\srv\share\dir)"},
        // Only the Unix grammar accepts these.
        {"/dev/eth0:1", root, "/dev/eth0:1", none},
        {"1:x", 0, "1:x", none},
        {"///a", root, "/a", R"(\a)"},
        {R"(\..\a)", 0, R"(\..\a)", none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        const Ref path = pbPathTryDecode(pb::string(c.input));
        ASSERT_TRUE(path);
        EXPECT_EQ(pbPathFlags(path), c.flags);
        EXPECT_EQ(text(pbPathUnixTryEncode(path)), c.unixForm);
        EXPECT_EQ(text(pbPathWindowsTryEncode(path)), c.windowsForm);
        EXPECT_EQ(text(pbPathToString(path)), "[" + text(pbPathTryEncode(path)) + "]");
    }
}

TEST(Path, RefusesAStepAboveTheRootAndANul) {
    // The sv suffix keeps the length, as a plain literal would end at the NUL. In the last text,
    // the step up would cancel the name with the NUL, so the NUL has to be refused before that.
    for (const std::string_view input : {"/.."sv, "/a/../../b"sv, "//srv/../../a"sv, "a\0b"sv, "a\0/.."sv}) {
        EXPECT_FALSE(Ref(pbPathTryDecode(pb::string(input)))) << input;
    }
}

TEST(Path, HasNoTextWithANameThatWouldLeadElsewhere) {
    for (const std::string_view name : {""sv, "."sv, ".."sv, "x/y"sv, "x\0y"sv}) {
        Ref path = pb::path("/srv/");
        // Any name can be appended; the refusal comes at encoding. Written out, ".." after "/srv/"
        // would lead to "/".
        pbPathAppendComponentFilename(path.slot(), pb::string(name));
        EXPECT_EQ(text(pbPathTryEncode(path)), none) << name;
    }
}

TEST(Path, JoinsWithoutChangingItsOperands) {
    const std::string_view cases[][3] = {
        {"/", "a/b/", "/a/b/"},
        {"/var/", "x", "/var/x"},
        {"/etc", "a/..", "/etc/"},
        {"../a/", "", "../a/"},
    };
    for (const auto& [headText, tailText, expected] : cases) {
        const Ref head = pb::path(headText);
        const Ref tail = pb::path(tailText);
        // The copy refers to the same path as head, so the append must put a new path into the
        // slot instead of changing the shared one.
        Ref appended = head;
        Ref prepended = tail;
        pbPathAppend(appended.slot(), tail);
        pbPathPrepend(prepended.slot(), head);
        EXPECT_EQ(pb::systemPath(appended), expected);
        EXPECT_EQ(pb::systemPath(prepended), expected);
        EXPECT_EQ(pb::systemPath(head), headText);
    }

    Ref path = pb::path("a/");
    // The path is both target and operand here, so it must still be intact when it is read as the
    // tail.
    pbPathAppend(path.slot(), path);
    EXPECT_EQ(pb::systemPath(path), "a/a/");
    // A tail that begins with a step up is a broken precondition and aborts; it is not resolved
    // against the head.
    EXPECT_ABORT(pbPathAppend(path.slot(), pb::path("../b")), "pbPathCanAppend");
}

TEST(Path, OrdersADirectoryBeforeItsContents) {
    // The order goes by components and not by bytes: "-" is a lower byte than "/", so plain text
    // comparison would put "/a-b" before "/a/b".
    const char* ascending[] = {"/a", "/a/", "/a/b", "/a-b", "/b", "../a", "C:a", "//srv/a"};
    for (size_t index = 1; index < std::size(ascending); ++index) {
        const Ref lower = pbPathTryDecodeCstr(ascending[index - 1], -1);
        EXPECT_EQ(pbPathCompare(lower, Ref(pbPathTryDecodeCstr(ascending[index], -1))), -1) << ascending[index];
    }
    EXPECT_TRUE(pbPathEquals(pb::path("/a/b"), pb::path("/a/./b")));
}

TEST(PathFlags, KeepOneStart) {
    // A root and a volume can stand together, as in "D:\b", but either rules out the current
    // directory. The bit 0x20 falls away.
    EXPECT_EQ(pbPathFlagsNormalize(cwd | root | volume | 0x20), root | volume);
    // With every bit set, UNC wins over the other starts, and the directory flag, which is not a
    // start, stays.
    EXPECT_EQ(pbPathFlagsNormalize(-1), unc | directory);
    EXPECT_EQ(pbPathFlagsFromString(pb::string("PB_PATH_FLAG_CWD|PB_PATH_FLAG_FSROOT")), root);
}

}  // namespace
