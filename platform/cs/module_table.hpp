#pragma once

#include <cs/cs_module.h>

namespace cs {

/// Does nothing unless the module has a backend that takes a configuration.
void setModuleConfig(PbString* moduleName, PbStore* config);

}  // namespace cs
