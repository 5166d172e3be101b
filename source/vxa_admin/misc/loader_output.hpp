/// What a product's loader prints about its version. Both parsers give a store of "version", "os" and "cpu", or null
/// and the reason in the trace.
#pragma once

#include <pb/pb_store.h>
#include <tr/cxx/stream.hpp>

#include <string_view>

namespace vxa_admin::loader {

/// Lines such as "productVersion: 4.14.13".
Ref<PbStore> parseDetailed(std::string_view output, PbString* productName, const tr::Stream& trace);

/// The first line like "vornixad-ldr/4.14.13 (vornix administration, RHEL 10, x86 (64 bit), Release)".
Ref<PbStore> parseSimple(std::string_view output, PbString* productName, const tr::Stream& trace);

}  // namespace vxa_admin::loader
