// What a document tree asks of its DTD model when its units bind their definitions after a
// read: the definition node at a stored path, the tree's root and the model itself. The
// element-definition manager implements it; the tree knows no manager.
#pragma once

#include <cstdint>

class MkEddData;
class MkEddInfo;

class MkDefinitionLookup {
 public:
  // The definitions' tree root, or null without definitions.
  virtual MkEddData* GetRootNode() = 0;
  // The definitions' node at `count` child indexes as a document stores them (none gives the
  // root), or null: a path that leaves the tree finds no node.
  virtual MkEddData* NodeAtSteps(const std::int16_t* steps, std::int32_t count) = 0;
  // While a tree is bound its units look up the same few paths over and over: between these
  // two calls NodeAtSteps may keep the last paths it found. Meanwhile the definitions' nodes
  // may be made but none removed, and the definitions stay the same.
  virtual void BeginPathLookups() = 0;
  virtual void EndPathLookups() = 0;
  virtual MkEddInfo* GetEddInfo() = 0;

 protected:
  ~MkDefinitionLookup() = default;
};
