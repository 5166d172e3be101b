/*
 * Month names and nanosecond conversions are checked against fixed values, chosen at the limits of
 * what each accepts.
 */
#include <pb/pb_month.h>
#include <pb/pb_nanoseconds.h>
#include <pb/cxx/string.hpp>

#include <gtest/gtest.h>

namespace {

TEST(Month, ReadsNamesAbbreviationsAndNumbers) {
    const std::pair<const char*, int64_t> cases[] = {
        {" mAy\t", 5}, {"SEP", 9}, {"december", 12}, {" 1 ", 1}, {"Sept", -1},
        {"0", -1},     {"13", -1}, {"5th", -1},      {"", -1},
    };
    for (const auto& [text, month] : cases) {
        EXPECT_EQ(pbMonthFromString(pb::string(text)), month) << text;
    }
    EXPECT_EQ(pb::utf8(Ref(pbMonthToString(2))), "February");
}

TEST(Nanoseconds, ConvertAtTheEdges) {
    // PB_INT_MAX nanoseconds are this many whole milliseconds and 775,807 nanoseconds more, so one
    // millisecond further no longer fits.
    constexpr int64_t most = 9'223'372'036'854;
    EXPECT_EQ(pbNanosecondsTryConvertFromMilliseconds(most), most * 1'000'000);
    EXPECT_EQ(pbNanosecondsTryConvertFromMilliseconds(most + 1), -1);
    EXPECT_EQ(pbNanosecondsConvertFromMillisecondsSaturating(most + 1), PB_INT_MAX);
    EXPECT_EQ(pbNanosecondsConvertToMillisecondsTruncate(PB_INT_MAX), most);
    // The remainder counts as a full millisecond here, while 2'000'000 leaves none and stays 2.
    EXPECT_EQ(pbNanosecondsConvertToMillisecondsExtend(PB_INT_MAX), most + 1);
    EXPECT_EQ(pbNanosecondsConvertToMillisecondsExtend(2'000'000), 2);
}

}  // namespace
