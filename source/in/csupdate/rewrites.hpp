/// What the migrations do to a store. Whatever a rewrite cannot read, it leaves as it is. Names of flags and
/// enumerants are spelled out, since they are those of the migration's day and must not follow later changes.
#pragma once

#include <pb/pb_store.h>

namespace in::csupdate {

// Of the configuration of one object.
void moveReverseLookupSwitch(Ref<PbStore>& stack);
void replaceInterfaceByLoopbackFlag(Ref<PbStore>& stack);
void joinAddressAndMatchingBits(Ref<PbStore>& stack);
void addDefaultEntryFlags(Ref<PbStore>& filter);
void renamePrivateKey(Ref<PbStore>& tlsStack);
void splitTlsFlags(Ref<PbStore>& tlsStack);

/// Of the whole configuration: the interface records in the module's information.
void nestInterfaceStates(Ref<PbStore>& configuration);

/// Rewrites each entry of the sub-store at the address, if there is one, that is itself a store.
void rewriteEach(Ref<PbStore>& store, const char* address, void (*rewrite)(Ref<PbStore>&));

}  // namespace in::csupdate
