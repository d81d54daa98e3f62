// The element-definition manager of a document: the control through which the document tree,
// the edit manager and the definition window reach the document's DTD model. Here only as far
// as the document tree needs it: the model it manages and the nodes of the model's tree.
#pragma once

#include <cstdint>

#include "foundation/MkVControl.h"

class MkEddData;
class MkEddInfo;
class MkIList;

// The model is not owned: the document object keeps it. Control kind 15.
class MkEddMgr : public MkVControl {
  VK_DECLARE_CLASS(MkEddMgr)
 public:
  static constexpr std::int32_t kControlKind = 15;

  // For creation by class, which then runs Init: no definitions.
  MkEddMgr() = default;
  // Init included; the manager then works on `definitions` (which may be null).
  explicit MkEddMgr(MkEddInfo* definitions);

  void Init() override;

  // The definitions' tree root, or null without definitions.
  virtual MkEddData* GetRootNode();
  // The definitions' node at a path of child indexes (an empty or null path gives the root),
  // or null: a path that leaves the tree finds no node.
  virtual MkEddData* NodeAtPath(MkIList* path);
  virtual MkEddData* NodeById(std::int32_t nodeId);
  virtual MkEddInfo* GetEddInfo();
  // The node at which the document's view starts: the definitions' top-level node.
  virtual MkEddData* GetTopLevel();

  // Until the document object exists the definitions are handed in directly.
  void SetEddInfo(MkEddInfo* definitions) { m_definitions = definitions; }

 private:
  MkEddInfo* m_definitions = nullptr;  // not owned
};
