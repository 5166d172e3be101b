#pragma once

#include <tr/tr.h>

namespace tr {

/// Whether anyone records: lines are not made before.
bool anyRecorder();

/// Hands a line to every recorder.
void record(PbString* streamLabel, bool notable, PbString* text);

}  // namespace tr
