/// The administration module's components. module.cpp has the order in which they start and stop.
#pragma once

#include <pb/cxx/component.hpp>

PB_DECLARE_COMPONENT(vxaAdmin___Installations);
