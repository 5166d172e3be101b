/// The configuration and status database, and what it knows of other modules.
///
/// Its configuration is one store: `objects/<name>/{sort,config}` and `modules/<name>/{config,info,version}`.
/// Everything in it is thread-safe, and no callback runs under one of its locks.
#pragma once

#include <pb/pb_obj.h>

#define CS_API PB_EXPORT

CS_API PbModule* csModule(void);

typedef struct CsStatus CsStatus;

PB_DECLARE_CLASS(CS_API, CsModuleBackend, csModuleBackend);
PB_DECLARE_CLASS(CS_API, CsModuleRecord, cs___ModuleRecord);

typedef PB_NEW(PbStore) (*CsModuleConfigFunc)(PbObj* closure, bool full);
typedef void (*CsModuleSetConfigFunc)(PbObj* closure, PbStore* config);
typedef PB_NEW(PbStore) (*CsModuleInfoFunc)(PbObj* closure);
typedef PB_NEW(CsStatus) (*CsModuleStatusFunc)(PbObj* closure);

/// Answers for the module until the result is released. Each function and the closure may be null.
CS_API PB_NEW(CsModuleBackend) csModuleBackendCreate(PbModule* module, CsModuleConfigFunc config,
                                                     CsModuleSetConfigFunc setConfig, CsModuleInfoFunc info,
                                                     CsModuleStatusFunc status, PbObj* closure);

/// An empty store where the module has none. `full` includes defaults; `reserved` has no effect.
CS_API PB_NEW(PbStore) csModuleConfigByModuleName(PbString* moduleName, bool full, bool reserved);
CS_API PB_NEW(PbStore) csModuleInfoByModuleName(PbString* moduleName);
/// Null where the module has none.
CS_API PB_NEW(CsStatus) csModuleStatusByModuleName(PbString* moduleName);

/// Null unless the module is loaded.
CS_API PB_NEW(CsModuleRecord) cs___ModuleTableRecordByModuleName(PbString* moduleName);
CS_API PB_NEW(CsStatus) cs___ModuleRecordStatus(CsModuleRecord* record);
