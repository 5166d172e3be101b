#pragma once

#include <tr/tr.h>

namespace tr {

/// Hands a line to every recorder.
void record(PbString* streamLabel, bool notable, PbString* text);

}  // namespace tr
