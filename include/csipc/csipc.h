/// The whole of the configuration and status bindings.
#pragma once

#include <csipc/csipc_module.h>
