/// An identity with a place in a family tree and in the order of creation.
///
/// A generation's path is its root's number and then the child numbers down to it; its text is the path, as in
/// "3:0:2". Generations compare by path: a child comes after its parent, and before its parent's later siblings.
#pragma once

#include <pb/pb_obj.h>

PB_DECLARE_CLASS(PB_API, PbGeneration, pbGeneration);

/// The next root.
PB_API PB_NEW(PbGeneration) pbGenerationCreate(void);
PB_API PB_NEW(PbGeneration) pbGenerationCreateWithParent(PbGeneration* parentGeneration);

/// Null for a root.
PB_API PB_NEW(PbGeneration) pbGenerationParent(PbGeneration* generation);
PB_API bool pbGenerationHasParent(PbGeneration* generation);

/// What the first generation is to the other. None is its own ancestor.
PB_API bool pbGenerationIsParent(PbGeneration* generation, PbGeneration* otherGeneration);
PB_API bool pbGenerationIsChild(PbGeneration* generation, PbGeneration* otherGeneration);
PB_API bool pbGenerationIsAncestor(PbGeneration* generation, PbGeneration* otherGeneration);
PB_API bool pbGenerationIsDescendant(PbGeneration* generation, PbGeneration* otherGeneration);
/// The younger one has the greater path.
PB_API bool pbGenerationIsYounger(PbGeneration* generation, PbGeneration* otherGeneration);
PB_API bool pbGenerationIsOlder(PbGeneration* generation, PbGeneration* otherGeneration);
