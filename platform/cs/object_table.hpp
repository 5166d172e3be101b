#pragma once

#include <cs/cs_object.h>

namespace cs {

PB_NEW(PbVector) objectNames();
/// Whether a name or an object is configured, resolved or not.
bool observerConfigured(CsObjectObserver* observer);

}  // namespace cs
