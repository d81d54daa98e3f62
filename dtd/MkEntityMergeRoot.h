// What merging another file's entities into a document asks of that document's root unit: the
// key its entities take (the key of the root unit's definition, the document's DTD model) and
// the renaming of the references in its tree when a merged entity had to be renamed. The
// caller that owns the root unit answers for it.
#pragma once

#include <cstdint>

class MkHandle;

class MkEntityMergeRoot {
 public:
  virtual ~MkEntityMergeRoot() = default;

  // The key of the root unit's definition.
  virtual std::intptr_t DefinitionKey() = 0;
  // Every reference item below the root unit that names `oldName` takes `newName`.
  virtual void RenameEntityReferences(const MkHandle* oldName, const MkHandle* newName) = 0;
};
