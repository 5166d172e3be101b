/*
 * Feeds the input to the archive reader and, if an archive comes back, checks that its files can
 * be found again by identifier and that their data occurs unbroken in the input.
 */
#include <pb/pb_buffer_byte_source.h>
#include <vxa_admin/vxa_admin_ar.h>
#include <pb/cxx/vector.hpp>

#include "fuzz/fuzz.hpp"

void fuzz::run(std::string_view input) {
    const Ref source = pbBufferByteSourceByteSource(Ref(pbBufferByteSourceCreate(pb::buffer(input))));
    if (const Ref ar = vxaAdminArTryCreateFromByteSource(source, nullptr)) {
        for (VxaAdminArFile* file : pb::elements<VxaAdminArFile>(vxaAdminArFiles(ar))) {
            // Two files with one identifier would fail here, as the lookup returns one object.
            PB_ASSERT(Ref(vxaAdminArFileByName(ar, Ref(vxaAdminArFileIdentifier(file)))) == file);
            PB_ASSERT(input.find(pb::byteText(Ref(vxaAdminArFileData(file)))) != input.npos);
        }
    }
}
