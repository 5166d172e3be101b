/// The configuration file, "configuration.qxstore" in the data directory.
#pragma once

#include <cs/cs_module.h>
#include <pb/pb_path.h>

/// Null when the file is missing or does not load.
CS_API PB_NEW(PbStore) cs___ConfigStoreLoad(void);
CS_API PB_NEW(PbStore) cs___ConfigStoreLoadFromFile(PbPath* path);

/// The file holds private keys: it is replaced atomically, and only its owner ever can read it.
CS_API bool cs___ConfigStoreSave(PbStore* configuration);
CS_API bool cs___ConfigStoreSaveToFile(PbStore* configuration, PbPath* path);

/// For the host, once all modules are loaded: migrates the configuration in memory, configures the modules and
/// creates the objects. It warns of each object that it cannot create.
CS_API void cs___ConfigStoreApply(PbStore* configuration, PbMessageSink* out);
