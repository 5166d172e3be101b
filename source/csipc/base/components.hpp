/// The module's components. module.cpp has the order in which they start and stop.
#pragma once

#include <pb/cxx/component.hpp>

PB_DECLARE_COMPONENT(csipc___ExecuteControl);
PB_DECLARE_COMPONENT(csipc___Functions);
PB_DECLARE_COMPONENT(csipc___StatusServer);

/// Halts every status observer, and refuses new ones.
void csipc___StatusServerHalt();
