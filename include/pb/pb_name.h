/// The two styles of the system's identifiers. Three underscores in a row, the private marker, mark an internal name.
#pragma once

#include <pb/pb_obj.h>

/// As in PB_STRING. The marker may be the first or the second separator.
PB_API bool pbNameUpperCaseOk(PbString* pbs, bool allowPrivate);
/// As in ipcFunctionTable. The marker may stand in front of the first or the second upper-case letter.
PB_API bool pbNameCamelCaseOk(PbString* pbs, bool allowPrivate);
/// Either style.
PB_API bool pbNameOk(PbString* pbs, bool allowPrivate);
/// Whether a name, which must be valid, carries the marker.
PB_API bool pbNamePrivate(PbString* pbs);
