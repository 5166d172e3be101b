/*
 * Declares the component that the module starts up and shuts down.
 */
#pragma once

#include <pb/cxx/component.hpp>

PB_DECLARE_COMPONENT(cry___X509StackCs);
