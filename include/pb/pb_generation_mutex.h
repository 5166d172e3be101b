/// A set of generations in which each keeps itself and its descendants from registering.
#pragma once

#include <pb/pb_generation.h>

PB_DECLARE_CLASS(PB_API, PbGenerationMutex, pbGenerationMutex);

PB_API PB_NEW(PbGenerationMutex) pbGenerationMutexCreate(void);
/// False while the generation or an ancestor is registered. A registered descendant is no obstacle.
PB_API bool pbGenerationMutexTryRegister(PbGenerationMutex* mutex, PbGeneration* generation);
/// Does nothing for a generation that is not registered.
PB_API void pbGenerationMutexUnregister(PbGenerationMutex* mutex, PbGeneration* generation);
