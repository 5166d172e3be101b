/// Lets a module ask its host to end.
#pragma once

#include <pb/pb_obj.h>

#define MAIN_API PB_EXPORT

MAIN_API PbModule* mainModule(void);

MAIN_API void mainTerminate(void);
/// For the host: asserted by `mainTerminate`.
MAIN_API PB_NEW(PbSignal) mainTerminateSignal(void);
