/*
 * Checks the reader of ar archives against a file that the real ar wrote and against archives put
 * together byte by byte. Bytes become a byte source, then an archive object, which the tests
 * flatten into one string of names and data. Damaged headers and cut-off data show where reading
 * stops and which members survive. A last test records the trace lines of the reader, to see that
 * the reason it gives names the right field.
 */
#include <vxa_admin/vxa_admin_ar.h>

#include <pb/pb_buffer_byte_source.h>
#include <tr/tr.h>
#include <pb/cxx/buffer.hpp>
#include <pb/cxx/object.hpp>
#include <pb/cxx/string.hpp>
#include <pb/cxx/vector.hpp>

#include <gtest/gtest.h>

#include "support/command.hpp"
#include "vxa_admin/files.hpp"

namespace {

using namespace std::string_literals;

const std::string magic = "!<arch>\n";

Ref<VxaAdminAr> read(const std::string& bytes) {
    const Ref source = pbBufferByteSourceByteSource(Ref(pbBufferByteSourceCreate(pb::buffer(bytes))));
    return vxaAdminArTryCreateFromByteSource(source, nullptr);
}

std::string dataOf(VxaAdminArFile* file) {
    return std::string(pb::byteText(Ref(vxaAdminArFileData(file))));
}

/// "identifier=data;" for each member, or "(null)".
std::string listing(const std::string& bytes) {
    // Null means that the leading magic was not accepted, which differs from an archive without
    // members: that one gives an empty string.
    const Ref ar = read(bytes);
    if (!ar) {
        return "(null)";
    }
    std::string members;
    for (VxaAdminArFile* file : pb::elements<VxaAdminArFile>(vxaAdminArFiles(ar))) {
        members += test::text(vxaAdminArFileIdentifier(file)) + "=" + dataOf(file) + ";";
    }
    return members;
}

// Pads each field with spaces to its fixed width, 60 bytes in all: identifier at offset 0,
// timestamp at 16, owner at 28, group at 34, mode at 40, size at 48 and the two ending characters
// at 58. The tests below patch bytes at these offsets.
std::string header(std::string identifier, std::string size, std::string mode = "100644") {
    identifier.resize(16, ' ');
    mode.resize(8, ' ');
    size.resize(10, ' ');
    return identifier + "1700000000  0     0     " + mode + size + "`\n";
}

TEST(Ar, ReadsWhatArWrote) {
    // The odd size makes ar add a padding byte, which the reader must skip to find the header of
    // the next member.
    const std::string large(200001, '\0');
    test::writeFile("/tmp/zeros", large);
    test::writeFile("/tmp/empty", "");
    // U keeps the real owner, group and time, which a deterministic archive would store as zeros;
    // S leaves out the symbol table, so that just the two files are members.
    test::outputOf(
        {"sh", "-c", "cd /tmp && touch -d @1700000000 zeros && chown 12:345 zeros && ar rcSU a zeros empty"});

    const Ref ar = read(test::readFile("/tmp/a"));
    ASSERT_TRUE(ar);
    ASSERT_EQ(vxaAdminArLength(ar), 2);
    // Index 0 is "empty/" although zeros was added first: the index follows the sorted names, not
    // the order in the archive. The slash is how GNU ar ends a name, and lookups have to include
    // it.
    EXPECT_EQ(test::text(pb::as<PbString>(pbVectorObjAt(Ref(vxaAdminArFileNames(ar)), 0))), "empty/");
    EXPECT_EQ(vxaAdminArFileSize(Ref(vxaAdminArFileAt(ar, 0))), 0);
    EXPECT_FALSE(Ref(vxaAdminArFileByName(ar, pb::string("zeros"))));

    const Ref zeros = vxaAdminArFileByName(ar, pb::string("zeros/"));
    ASSERT_TRUE(zeros);
    EXPECT_TRUE(dataOf(zeros) == large);
    EXPECT_EQ(vxaAdminArFileOwnerId(zeros), 12);
    EXPECT_EQ(vxaAdminArFileGroupId(zeros), 345);
    time_t time = 0;
    pbTimeTryConvertToTimeT(Ref(vxaAdminArFileModificationTimestamp(zeros)), &time);
    EXPECT_EQ(time, 1700000000);
}

TEST(Ar, AFaultyMemberEndsTheList) {
    // The line feed after the data "1" is padding to an even length, not content.
    const std::string first = magic + header("a", "1") + "1\n";
    const std::string last = header("z", "2") + "zz";
    // A second "a" replaces the first. The identifier ends at the NUL, and the size " +2x" is read
    // as 2. After a bad size, mode or ending the list stops, so the intact "z" behind it is
    // missing too.
    const std::pair<std::string, const char*> cases[] = {
        {"!<arch>", "(null)"},
        {"!<thin>\n" + last, "(null)"},
        {magic, ""},
        {first + header("a", "3") + "new", "a=new;"},
        {first + header("b c\0d"s, " +2x") + "bb" + last, "a=1;b c=bb;z=zz;"},
        {first + header("\xff", "0") + last, "a=1;z=zz;\uFFFD=;"},
        {first + header("b", "-2") + last, "a=1;"},
        {first + header("b", "") + last, "a=1;"},
        {first + header("b", "0", "9") + last, "a=1;"},
        {first + header("b", "0").replace(58, 1, "'") + last, "a=1;"},
        {first + header("b", "9999999999") + last, "a=1;"},
    };
    for (const auto& [bytes, members] : cases) {
        EXPECT_EQ(listing(bytes), members) << bytes;
    }
    // The last member has 60 header bytes and 2 data bytes, so the lengths 0 to 61 cut it at every
    // point, including right after the header.
    for (size_t length = 0; length < last.size(); ++length) {
        EXPECT_EQ(listing(first + last.substr(0, length)), "a=1;") << length;
    }
}

// Carries the collected text to the recorder's callback, which captures nothing and gets its state
// only as a closure object.
struct Lines : pb::Object<Lines> {
    static constexpr char sortName[] = "TEST___LINES";
    std::string text;
};

/// The notable lines that reading the bytes traced, one after another.
std::string notableLinesOf(const std::string& bytes) {
    const Ref lines = pb::make<Lines>();
    const auto record = [](PbObj* closure, PbString*, bool notable, PbString* line) {
        if (notable) {
            pb::as<Lines>(closure)->text += pb::utf8(line) + "\n";
        }
    };
    // read() is not given the recorder, so it has to exist before the bytes are read.
    const Ref recorder = trRecorderCreate(record, pb::obj(lines.get()));
    read(bytes);
    return lines->text;
}

TEST(Ar, TracesTheFieldThatStoppedAMember) {
    const std::string member = header("b", "3") + "bbb";
    const auto with = [&](size_t offset, char byte) {
        std::string bytes = member;
        bytes[offset] = byte;
        return magic + bytes;
    };
    // The cuts fall inside a field: 20 bytes leave 4 of the 12 for the timestamp, and 61 leave 1
    // of the 3 data bytes.
    const std::pair<std::string, std::string> cases[] = {
        {magic + "b", "pbByteSourceReadBytes() not enough data to read id!"},
        {magic + member.substr(0, 20), "pbByteSourceReadBytes() not enough data to read timestamp!"},
        {magic + member.substr(0, 30), "pbByteSourceReadBytes() not enough data to read owner!"},
        {magic + member.substr(0, 36), "pbByteSourceReadBytes() not enough data to read group!"},
        {magic + member.substr(0, 44), "pbByteSourceReadBytes() not enough data to read file mode!"},
        {magic + member.substr(0, 50), "pbByteSourceReadBytes() not enough data to read file size!"},
        {magic + member.substr(0, 59), "pbByteSourceReadBytes() not enough data to read ending chars!"},
        {magic + member.substr(0, 61), "pbByteSourceReadBytes() not enough data to read data (3)"},
        {with(16, 'x'), "pbStringScanInt() timestamp invalid format: x700000000"},
        {with(28, 'o'), "pbStringScanInt() owner invalid format: o"},
        {with(34, 'g'), "pbStringScanInt() group invalid format: g"},
        {with(40, '9'), "pbStringScanInt() file mode invalid format: 900644"},
        {with(48, '-'), "pbStringScanInt() file size invalid format: -"},
        {with(58, '\''), "invalid ending chars!"},
    };
    for (const auto& [bytes, line] : cases) {
        // Comparing the whole text also proves that just one notable line is traced for each
        // archive.
        EXPECT_EQ(notableLinesOf(bytes), "[vxaAdminArFileTryCreateFromByteSource()] " + line + "\n") << bytes;
    }
}

}  // namespace
