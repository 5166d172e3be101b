/// The legacy text reading as the guess of a store's encoding uses it: UTF-8, lines of every newline kind.
#pragma once

#include <pb/pb_store.h>

/// Null unless the reading takes at least one line whole, as an address path with a value or with a "." at its end.
/// Damaged text of another encoding often begins a line in this form, as "x.y {" does, but seldom ends one so.
Ref<PbStore> pb___StoreLegacyTextTryDecodeEntries(PbBuffer* buffer);
