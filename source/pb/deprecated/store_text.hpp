/// The legacy text reading as the guess of a store's encoding uses it: UTF-8, lines of every newline kind.
#pragma once

#include <pb/pb_store.h>

#include <optional>

/// Nothing unless every line that is not blank reads whole, as an address path with a value or with a "." at its end.
/// Damaged text of another encoding often has a line in this form, as "x=1" is, but seldom has no other. Null when the
/// lines hold a store nested deeper than stores may.
std::optional<Ref<PbStore>> pb___StoreLegacyTextTryDecodeWhole(PbBuffer* buffer);
