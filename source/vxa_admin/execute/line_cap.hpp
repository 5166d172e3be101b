#pragma once

#include <pb/pb_char_source.h>
#include <pb/cxx/object.hpp>

namespace vxa_admin {

/// The text of `chars`, with the first newline of `nlfFlags` put in wherever a line would grow past `maxLength`. A
/// line is held whole until its newline, so a command that never writes one could otherwise take all memory.
Ref<PbCharSource> capLines(PbCharSource* chars, int64_t nlfFlags, int64_t maxLength);

}  // namespace vxa_admin
