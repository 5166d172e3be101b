#pragma once

#include <pb/pb_obj_log.h>

namespace pb {

/// Frees the log of an object that nobody refers to any more.
void freeLog(PbObj* object);

}  // namespace pb
