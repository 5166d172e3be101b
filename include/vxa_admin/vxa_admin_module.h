/// The administration of the appliance's operating system, which is loaded as the module "vxa_admin".
#pragma once

#include <pb/pb_obj.h>

#define VXA_ADMIN_API PB_EXPORT

VXA_ADMIN_API PbModule* vxa_adminModule(void);
