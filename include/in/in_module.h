/// The network library, which is loaded as the module "in".
#pragma once

#include <pb/pb_obj.h>

#define IN_API PB_EXPORT

IN_API PbModule* inModule(void);
