/*
 * Represents module versions of the form major.minor, where either level may carry an insert, as
 * in 3#2.1. Each level is packed into one integer, so comparing two versions needs only two
 * integer comparisons, major first. Creation from numbers asserts its ranges, whereas creation
 * from text returns null when the text does not fit. The accessors unpack the levels by division
 * and remainder.
 */
#include <pb/pb_module_version.h>

#include <pb/pb_int.h>
#include <pb/cxx/format.hpp>
#include <pb/cxx/object.hpp>
#include <pb/cxx/parse.hpp>
#include <pb/cxx/string.hpp>

#include <optional>

namespace {

/// One level of a version, such as "3#2", is held as number * 1000 + insert.
constexpr int64_t insertsPerNumber = 1000;

// 3#2 gives 3002, and a plain 3 gives 3000 because a missing mark means insert 0.
std::optional<int64_t> parseLevel(std::u32string_view text) {
    const size_t mark = text.find(U'#');
    const std::optional number = pb::parseInt(text.substr(0, mark), 10);
    const std::optional insert = mark == text.npos ? 0 : pb::parseInt(text.substr(mark + 1), 10);
    // An insert of 1000 would run into the next number, so 999 is the limit. The last test divides
    // the maximum instead of multiplying the number, which keeps the check itself from
    // overflowing.
    if (!number || !insert || *number < 0 || *insert < 0 || *insert >= insertsPerNumber ||
        *number > (PB_INT_MAX - *insert) / insertsPerNumber) {
        return std::nullopt;
    }
    return *number * insertsPerNumber + *insert;
}

Ref<PbString> levelText(int64_t level) {
    const int64_t number = level / insertsPerNumber;
    const int64_t insert = level % insertsPerNumber;
    // Insert 0 is left out, so 3#0 is written back as 3.
    return insert != 0 ? pb::format("%i#%i", number, insert) : pb::format("%i", number);
}

}  // namespace

struct PbModuleVersion : pb::Object<PbModuleVersion> {
    // Packed levels sort as versions should: 3 is 3000, 3#1 is 3001 and 4 is 4000.
    int64_t majorLevel;
    int64_t minorLevel;

    int64_t compare(const PbModuleVersion& other) const {
        return pb::compareBy(*this, other, &PbModuleVersion::majorLevel, &PbModuleVersion::minorLevel);
    }
    PB_NEW(PbString) toString() const { return pb::format("%s.%s", levelText(majorLevel), levelText(minorLevel)); }
};
PB_DEFINE_CLASS(PbModuleVersion, pbModuleVersion, PB_MODULE_VERSION);

PB_NEW(PbModuleVersion) pbModuleVersionCreate(int64_t major, int64_t majorInsert, int64_t minor, int64_t minorInsert) {
    PB_ASSERT(major >= 0);
    PB_ASSERT(majorInsert >= 0 && majorInsert <= 999);
    // The product is checked before the sum, whose own check already computes major * 1000.
    PB_ASSERT_AS(PB_INT_MUL_OK(major, 1000), "PB_INT_MUL_OK( major, 1000 )");
    PB_ASSERT_AS(PB_INT_ADD_OK(major * 1000, majorInsert), "PB_INT_ADD_OK( major * 1000, majorInsert )");
    PB_ASSERT(minor >= 0);
    PB_ASSERT(minorInsert >= 0 && minorInsert <= 999);
    PB_ASSERT_AS(PB_INT_MUL_OK(minor, 1000), "PB_INT_MUL_OK( minor, 1000 )");
    PB_ASSERT_AS(PB_INT_ADD_OK(minor * 1000, minorInsert), "PB_INT_ADD_OK( minor * 1000, minorInsert )");
    return pb::make<PbModuleVersion>(major * insertsPerNumber + majorInsert, minor * insertsPerNumber + minorInsert);
}

PB_NEW(PbModuleVersion) pbModuleVersionTryCreateFromString(PbString* text) {
    PB_ASSERT(text);
    const std::u32string_view chars = pb::chars(text);
    // Splits at the first point; anything after it, further points included, must parse as the
    // minor level.
    const size_t point = chars.find(U'.');
    if (point == chars.npos) {
        return nullptr;
    }
    const std::optional majorLevel = parseLevel(chars.substr(0, point));
    const std::optional minorLevel = parseLevel(chars.substr(point + 1));
    return majorLevel && minorLevel ? pb::make<PbModuleVersion>(*majorLevel, *minorLevel) : nullptr;
}

PB_NEW(PbModuleVersion) pbModuleVersionTryCreateFromCstr(const char* text, int64_t length) {
    // The temporary Ref keeps the converted string alive until the call returns.
    return pbModuleVersionTryCreateFromString(Ref(pbStringCreateFromCstr(text, length)));
}

PB_NEW(PbModuleVersion) pbModuleVersionTryCreateFromWcstr(const wchar_t* text, int64_t length) {
    return pbModuleVersionTryCreateFromString(Ref(pbStringCreateFromWcstr(text, length)));
}

int64_t pbModuleVersionMajor(PbModuleVersion* version) {
    PB_ASSERT(version);
    return version->majorLevel / insertsPerNumber;
}

int64_t pbModuleVersionMajorInsert(PbModuleVersion* version) {
    PB_ASSERT(version);
    return version->majorLevel % insertsPerNumber;
}

int64_t pbModuleVersionMinor(PbModuleVersion* version) {
    PB_ASSERT(version);
    return version->minorLevel / insertsPerNumber;
}

int64_t pbModuleVersionMinorInsert(PbModuleVersion* version) {
    PB_ASSERT(version);
    return version->minorLevel % insertsPerNumber;
}

int64_t pbModuleVersionCompatibility(PbModuleVersion* version) {
    PB_ASSERT(version);
    // The insert is part of the result, so 3 and 3#1 differ as 3000 and 3001, while the minor
    // level plays no role.
    return version->majorLevel;
}
