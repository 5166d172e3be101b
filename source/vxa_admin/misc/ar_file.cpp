#include <vxa_admin/vxa_admin_ar_file.h>

#include <pb/pb_buffer.h>
#include <pb/pb_string_search.h>
#include <pb/cxx/object.hpp>
#include <pb/cxx/string.hpp>
#include <tr/cxx/stream.hpp>

#include <string>

struct VxaAdminArFile : pb::Object<VxaAdminArFile> {
    tr::Stream trace;
    Ref<PbString> identifier;
    Ref<PbTime> modificationTime;
    Ref<PbBuffer> data;
    int64_t ownerId;
    int64_t groupId;
};
PB_DEFINE_CLASS(VxaAdminArFile, vxaAdminArFile, VXA_ADMIN_AR_FILE);

namespace {

constexpr size_t identifierWidth = 16;
constexpr std::string_view headerEnd = "`\n";

struct Numbers {
    int64_t time;
    int64_t owner;
    int64_t group;
    int64_t mode;
    int64_t size;
};

/// The trace texts name the field whole, so that each can be found as it is written.
struct NumberField {
    const char* cutShort;
    pb::Format<Ref<PbString>> invalid;
    int64_t Numbers::*value;
    size_t width;
    int64_t base = 10;
    int64_t min = PB_INT_MIN;
};

/// What a header has between the identifier and its end.
constexpr NumberField numberFields[] = {
    {.cutShort = "[vxaAdminArFileTryCreateFromByteSource()] pbByteSourceReadBytes() not enough data to read timestamp!",
     .invalid = "[vxaAdminArFileTryCreateFromByteSource()] pbStringScanInt() timestamp invalid format: %s",
     .value = &Numbers::time,
     .width = 12},
    {.cutShort = "[vxaAdminArFileTryCreateFromByteSource()] pbByteSourceReadBytes() not enough data to read owner!",
     .invalid = "[vxaAdminArFileTryCreateFromByteSource()] pbStringScanInt() owner invalid format: %s",
     .value = &Numbers::owner,
     .width = 6},
    {.cutShort = "[vxaAdminArFileTryCreateFromByteSource()] pbByteSourceReadBytes() not enough data to read group!",
     .invalid = "[vxaAdminArFileTryCreateFromByteSource()] pbStringScanInt() group invalid format: %s",
     .value = &Numbers::group,
     .width = 6},
    {.cutShort = "[vxaAdminArFileTryCreateFromByteSource()] pbByteSourceReadBytes() not enough data to read file mode!",
     .invalid = "[vxaAdminArFileTryCreateFromByteSource()] pbStringScanInt() file mode invalid format: %s",
     .value = &Numbers::mode,
     .width = 8,
     .base = 8},
    {.cutShort = "[vxaAdminArFileTryCreateFromByteSource()] pbByteSourceReadBytes() not enough data to read file size!",
     .invalid = "[vxaAdminArFileTryCreateFromByteSource()] pbStringScanInt() file size invalid format: %s",
     .value = &Numbers::size,
     .width = 10,
     .min = 0},
};

std::string readUpTo(PbByteSource* source, size_t width) {
    std::string bytes(width, '\0');
    bytes.resize(pbByteSourceReadBytes(source, reinterpret_cast<uint8_t*>(bytes.data()), std::ssize(bytes)));
    return bytes;
}

Ref<PbString> textOf(std::string_view field) {
    field = field.substr(0, field.find_last_not_of(' ') + 1);
    return pb::string(field.substr(0, field.find('\0')));
}

bool isWhole(std::string_view field, size_t width, const char* cutShort, const tr::Stream& trace) {
    if (field.size() < width) {
        trace.failure(cutShort);
        return false;
    }
    return true;
}

std::optional<Numbers> readNumbers(PbByteSource* source, const tr::Stream& trace) {
    Numbers numbers{};
    for (const auto& [cutShort, invalid, value, width, base, min] : numberFields) {
        const std::string field = readUpTo(source, width);
        if (!isWhole(field, width, cutShort, trace)) {
            return std::nullopt;
        }
        const Ref text = textOf(field);
        if (!pbStringScanInt(text, 0, -1, base, &(numbers.*value), nullptr) || numbers.*value < min) {
            trace.failure(invalid, text);
            return std::nullopt;
        }
    }
    return numbers;
}

bool readHeaderEnd(PbByteSource* source, const tr::Stream& trace) {
    const std::string field = readUpTo(source, headerEnd.size());
    if (!isWhole(
            field, headerEnd.size(),
            "[vxaAdminArFileTryCreateFromByteSource()] pbByteSourceReadBytes() not enough data to read ending chars!",
            trace)) {
        return false;
    }
    if (field != headerEnd) {
        trace.failure("[vxaAdminArFileTryCreateFromByteSource()] invalid ending chars!");
        return false;
    }
    return true;
}

Ref<PbBuffer> readData(PbByteSource* source, int64_t size, const tr::Stream& trace) {
    // The size is only the archive's claim, so the buffer grows with what really comes.
    Ref data = pbBufferCreate();
    if (pbByteSourceRead(source, data.slot(), size) < size) {
        trace.failure(
            "[vxaAdminArFileTryCreateFromByteSource()] pbByteSourceReadBytes() not enough data to read data (%i)",
            size);
        return nullptr;
    }
    if (size % 2 != 0 && readUpTo(source, 1).empty()) {
        trace.text("[vxaAdminArFileTryCreateFromByteSource()] pbByteSourceReadBytes() not enough data to read padding");
    }
    return data;
}

}  // namespace

PB_NEW(VxaAdminArFile) vxaAdminArFileTryCreateFromByteSource(PbByteSource* bs, TrAnchor* anchor) {
    PB_ASSERT(bs);
    const std::string identifier = readUpTo(bs, identifierWidth);
    if (identifier.empty()) {
        return nullptr;
    }
    const tr::Stream trace("VXA_ADMIN_AR_FILE", anchor);
    if (!isWhole(identifier, identifierWidth,
                 "[vxaAdminArFileTryCreateFromByteSource()] pbByteSourceReadBytes() not enough data to read id!",
                 trace)) {
        return nullptr;
    }
    const std::optional numbers = readNumbers(bs, trace);
    if (!numbers || !readHeaderEnd(bs, trace)) {
        return nullptr;
    }
    const Ref data = readData(bs, numbers->size, trace);
    if (!data) {
        return nullptr;
    }
    return pb::make<VxaAdminArFile>(trace, textOf(identifier), pbTimeTryCreateFromTimeT(numbers->time), data,
                                    numbers->owner, numbers->group);
}

PB_NEW(PbString) vxaAdminArFileIdentifier(VxaAdminArFile* af) {
    PB_ASSERT(af);
    return af->identifier;
}

PB_NEW(PbTime) vxaAdminArFileModificationTimestamp(VxaAdminArFile* af) {
    PB_ASSERT(af);
    return af->modificationTime;
}

int64_t vxaAdminArFileOwnerId(VxaAdminArFile* af) {
    PB_ASSERT(af);
    return af->ownerId;
}

int64_t vxaAdminArFileGroupId(VxaAdminArFile* af) {
    PB_ASSERT(af);
    return af->groupId;
}

int64_t vxaAdminArFileSize(VxaAdminArFile* af) {
    PB_ASSERT(af);
    return pbBufferLength(af->data);
}

PB_NEW(PbBuffer) vxaAdminArFileData(VxaAdminArFile* af) {
    PB_ASSERT(af);
    return af->data;
}
