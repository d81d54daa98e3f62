// Moves the current definition node through the definition tree with single keys: up to the
// enclosing element, down to the first contained one, to a sibling, on in document order, and
// round the members of the current group. The position is the active context's; the navigator
// reads it on every 1150 and writes it back after a move, and tells its owner 1300 (the beep)
// when a step finds nothing.
#pragma once

#include <cstdint>

#include "foundation/base/MkVControl.h"

class MkActiveContext;
class MkEddData;

class MkNavigator : public MkVControl {
  VK_DECLARE_CLASS(MkNavigator)
 public:
  static constexpr std::int32_t kControlKind = 14;

  MkNavigator() = default;
  // Attached to the context as its client, then Start.
  MkNavigator(MkManager* document, std::intptr_t key, MkActiveContext* context, vcontainer* container,
              MkVControl* owner);

  void Init() override;
  // 1150 runs Start; the navigation commands run Execute; others are ignored.
  void Machine(std::int32_t command) override;
  using MkVControl::Machine;

  // The next member of the group holding the working node, round the group; null when there is
  // none other than the start. A nested group of the parent's connector counts as part of it.
  virtual MkEddData* Cycle(bool forward);
  // To the first child of the node that holds the working node's definition: the node itself,
  // or for a recursive one the enclosing node of the same element, whose content is unfolded.
  // Null, with nothing moved, when that node has no child.
  virtual MkEddData* EnterDefinition();
  virtual MkEddData* FirstNamedNode();
  virtual MkEddData* LastNamedNode();
  virtual MkEddData* PreviousSiblingNode();
  // The next node in document order, groups entered down to a named node; at the end of the
  // tree the root.
  virtual MkEddData* NextInOrder();
  virtual MkEddData* UpToNamedNode();
  virtual MkEddData* ParentNode();
  virtual MkEddData* NextSiblingNode();
  virtual void Execute(std::int32_t command);
  // The working node becomes the context's definition; the navigator is not told itself.
  virtual void Announce();
  virtual void SetCurrent(MkEddData* node) { m_current = node; }
  virtual void Start();
  // The steps: 1 and the working node moved, or 0 and it stays.
  virtual std::int32_t DownToNamed();
  virtual std::int32_t DownToNamedLast();
  virtual std::int32_t PreviousSibling();
  virtual std::int32_t UpToNamed();
  virtual std::int32_t Parent();
  virtual std::int32_t NextSibling();

  MkEddData* GetCurrent() const { return m_current; }

 private:
  std::int32_t Sibling(std::int32_t offset);
  std::int32_t Down(bool first);
  MkEddData* m_current = nullptr;  // the working node, not owned
};
