/// The cryptography library, which is loaded as the module "cry".
#pragma once

#include <pb/pb_obj.h>

#define CRY_API PB_EXPORT

CRY_API PbModule* cryModule(void);
