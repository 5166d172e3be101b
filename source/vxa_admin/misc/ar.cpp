#include <vxa_admin/vxa_admin_ar.h>

#include <pb/cxx/dict.hpp>
#include <pb/cxx/object.hpp>
#include <tr/cxx/stream.hpp>

#include <algorithm>
#include <array>
#include <string_view>

struct VxaAdminAr : pb::Object<VxaAdminAr> {
    tr::Stream trace;
    Ref<PbDict> files;
};
PB_DEFINE_CLASS(VxaAdminAr, vxaAdminAr, VXA_ADMIN_AR);

namespace {

constexpr std::string_view magic = "!<arch>\n";

bool readMagic(PbByteSource* source, const tr::Stream& trace) {
    std::array<uint8_t, magic.size()> bytes{};
    if (pbByteSourceReadBytes(source, bytes.data(), std::ssize(bytes)) != std::ssize(bytes)) {
        trace.failure("[vxaAdminArTryCreateFromByteSource()] pbByteSourceReadBytes() reading header failed!");
        return false;
    }
    if (!std::ranges::equal(bytes, magic)) {
        const auto at = [&](size_t index) -> PbChar { return bytes[index]; };
        trace.failure("[vxaAdminArTryCreateFromByteSource()] ar header not valid: %c %c %c %c %c %c %c", at(0), at(1),
                      at(2), at(3), at(4), at(5), at(6));
        return false;
    }
    return true;
}

}  // namespace

PB_NEW(VxaAdminAr) vxaAdminArTryCreateFromByteSource(PbByteSource* bs, TrAnchor* anchor) {
    PB_ASSERT(bs);
    const tr::Stream trace("VXA_ADMIN_AR", anchor);
    if (!readMagic(bs, trace)) {
        return nullptr;
    }
    pb::DictBuilder files;
    while (const Ref file = vxaAdminArFileTryCreateFromByteSource(bs, trace.anchor())) {
        files.set(Ref(vxaAdminArFileIdentifier(file)).obj(), file.obj());
    }
    return pb::make<VxaAdminAr>(trace, files.build());
}

int64_t vxaAdminArLength(VxaAdminAr* ar) {
    PB_ASSERT(ar);
    return pbDictLength(ar->files);
}

PB_NEW(PbVector) vxaAdminArFileNames(VxaAdminAr* ar) {
    PB_ASSERT(ar);
    return pbDictKeysVector(ar->files);
}

PB_NEW(PbVector) vxaAdminArFiles(VxaAdminAr* ar) {
    PB_ASSERT(ar);
    return pbDictValuesVector(ar->files);
}

PB_NEW(VxaAdminArFile) vxaAdminArFileAt(VxaAdminAr* ar, int64_t index) {
    PB_ASSERT(ar);
    return pb::as<VxaAdminArFile>(pbDictValueAt(ar->files, index));
}

PB_NEW(VxaAdminArFile) vxaAdminArFileByName(VxaAdminAr* ar, PbString* identifier) {
    PB_ASSERT(ar);
    return pb::as<VxaAdminArFile>(pbDictStringKey(ar->files, identifier));
}
