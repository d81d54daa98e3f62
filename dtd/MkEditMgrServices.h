// What the element-definition manager asks of the edit manager it makes. The edit manager lives
// on the interface floor, so the model never names its class: it makes it by its registered
// class name through the class registry and sets it up through this interface. Without the
// interface floor linked (the model's tests) no such class is registered and no edit manager is
// made.
#pragma once

#include <cstdint>
#include <string_view>

class MkDataDSU;
class MkDataDoc;
class MkEddData;
class MkManager;
class MkSharedData;
class MkVControl;

// What an edit manager is made with: the document controller and the file reference (as the
// key) it works for, the active context as its model, its owner (the element-definition
// manager) and the document object it edits. It has no container.
struct MkEditMgrArgs {
  MkManager* document = nullptr;
  std::intptr_t key = 0;
  MkSharedData* context = nullptr;
  MkVControl* owner = nullptr;
  MkDataDoc* documentData = nullptr;
};

class MkEditMgrServices {
 public:
  virtual ~MkEditMgrServices() = default;

  // Attaches the edit manager (control kind 16) and runs its set-up, which opens the document's
  // editing window.
  virtual void SetUpEditMgr(const MkEditMgrArgs& args) = 0;
  // The walker of the document's edit position, which the element-definition manager makes
  // right after the edit manager and ends before it.
  virtual void SetWalker(MkVControl* walker) { (void)walker; }
  // The element-definition manager's navigator, which the edit manager asks for the definition
  // after another (Return's next element, the cycle through alternatives).
  virtual void SetNavigator(MkVControl* navigator) { (void)navigator; }
  // The unit of the document that stands for the definition, which the active context asks when
  // a definition is chosen elsewhere; null when there is none.
  virtual MkDataDSU* FindUnitForDefinition(MkEddData* definition) {
    (void)definition;
    return nullptr;
  }
};

// A new edit manager of the class registered under `className`, set up with `args`; null when
// no such class is registered or it is not an edit manager. The caller owns it.
MkVControl* MkMakeEditMgr(std::string_view className, const MkEditMgrArgs& args);
