/// The TLS library, which is loaded as the module "ins".
#pragma once

#include <pb/pb_obj.h>

#define INS_API PB_EXPORT

INS_API PbModule* insModule(void);
