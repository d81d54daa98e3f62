// The walker of a document's edit position: it moves the position through the tree of data
// units on the navigation commands and puts a unit an edit operation chose onto one that can take
// the caret. It shares the document's active context (client kind 20) with the edit manager,
// its owner, and publishes each move there; a move that fails leaves the position where it was
// and tells the owner (1804, or 1805 for the step out).
#pragma once

#include <cstdint>

#include "foundation/base/MkVControl.h"
#include "foundation/ports/MkDataView.h"

class MkActiveContext;
class MkDataDSU;

class MkSquirrel : public MkVControl, public MkDataView {
  VK_DECLARE_CLASS(MkSquirrel)
 public:
  static constexpr std::int32_t kKind = 20;

  MkSquirrel() = default;
  void Init() override;

  // Attached to the active context (the model) with the edit manager as owner; stands on the
  // context's unit.
  void SetUpView(const MkViewArgs& args) override;

  using MkVControl::Machine;
  // 1150 follows the context; the steps 1952-1958 move from the owner's position (FollowOwner)
  // and publish, or tell the owner; any other command tells the owner 1804.
  void Machine(std::int32_t command) override;

  // Change nothing.
  virtual MkDataDSU* StepInTarget();
  virtual MkDataDSU* EnclosingTarget();
  virtual MkDataDSU* ParentTarget();
  MkDataDSU* GetCurrent() const { return m_current; }
  MkVControl* GetExcludedClient() const { return m_excluded; }
  // Tell nobody.
  void SetCurrent(MkDataDSU* unit) { m_current = unit; }
  void SetExcludedClient(MkVControl* client) { m_excluded = client; }
  virtual void FollowContext();
  // Stands on the owning edit manager's current unit: a step starts where the caret is now,
  // also when a click moved it since the context last changed (and the unit the walker stood
  // on may be gone). Nothing without an edit manager as owner.
  void FollowOwner();
  // The current unit to the active context.
  virtual void Publish();

  // The unit that takes the caret for `unit`, made current; null when there is none.
  virtual MkDataDSU* Normalize(MkDataDSU* unit);

  // The moves: 1 when the current unit moved, 0 when not. None publishes.
  virtual std::int32_t StepIn();
  virtual std::int32_t StepOut();
  virtual std::int32_t StepToParent();
  virtual std::int32_t StepNext(std::int32_t sameDefinition, std::int32_t elementsOnly);
  virtual std::int32_t StepPrevious(std::int32_t sameDefinition, std::int32_t elementsOnly);
  virtual std::int32_t NextSame();
  virtual std::int32_t PreviousSame();
  virtual std::int32_t NextText();
  virtual std::int32_t PreviousText();
  virtual std::int32_t TextInside();

 private:
  MkActiveContext* Context() const;
  std::int32_t SameStep(bool forward);
  std::int32_t TextStep(bool forward);
  MkDataDSU* m_current = nullptr;
  MkVControl* m_excluded = nullptr;
};
