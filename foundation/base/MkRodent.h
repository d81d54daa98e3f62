// The walker: a control that stands on one node of a tree and moves from node to node on
// request or on the step commands 1315 to 1324. This base knows no tree: its steps fail.
#pragma once

#include <cstdint>

#include "foundation/base/MkVControl.h"

class MkSharedData;

// Every step answers 1 when the walker moved (the repeating steps always answer 1) and 0 when
// it did not, leaving the current node as it was. The walker owns nothing it walks: the tree
// must outlive its use of it.
class MkRodent : public MkVControl {
  VK_DECLARE_CLASS(MkRodent)
 public:
  // Step commands.
  static constexpr std::int32_t kCmdParent = 1315;
  static constexpr std::int32_t kCmdFirstChild = 1316;
  static constexpr std::int32_t kCmdLastChild = 1317;
  static constexpr std::int32_t kCmdNextSibling = 1318;
  static constexpr std::int32_t kCmdPreviousSibling = 1319;
  static constexpr std::int32_t kCmdFirstSibling = 1320;
  static constexpr std::int32_t kCmdLastSibling = 1321;
  static constexpr std::int32_t kCmdRoot = 1322;
  static constexpr std::int32_t kCmdFirstLeaf = 1323;
  static constexpr std::int32_t kCmdLastLeaf = 1324;

  MkRodent() = default;
  // Each attaches to the model (as a client of `kind`) and the parent control, then Start.
  MkRodent(MkSharedData* model, std::int32_t kind);
  MkRodent(MkSharedData* model, vinstance* start, std::int32_t kind);
  MkRodent(MkSharedData* model, MkVControl* parent, std::int32_t kind);
  MkRodent(MkSharedData* model, vinstance* start, MkVControl* parent, std::int32_t kind);

  void Destroy() override;
  // 1315 to 1324 run their step; any other number goes to the manager (nothing happens).
  void Machine(std::int32_t command) override;
  using MkVControl::Machine;

  // Stands on the node; null leaves the walker where it was.
  virtual void Start(vinstance* node);
  virtual std::int32_t DescendLast();
  virtual std::int32_t DescendFirst();
  virtual std::int32_t FirstChild();
  virtual std::int32_t LastChild();
  virtual std::int32_t Parent();
  virtual std::int32_t NextSibling();
  virtual std::int32_t PreviousSibling();
  // The ...Get forms: the step, then the current node when it answered 1, else null.
  virtual vinstance* DescendLastGet();
  virtual vinstance* DescendFirstGet();
  virtual vinstance* FirstChildGet();
  virtual vinstance* LastChildGet();
  virtual vinstance* ParentGet();
  virtual vinstance* NextSiblingGet();
  virtual vinstance* PreviousSiblingGet();
  virtual std::int32_t FirstLeaf();
  virtual std::int32_t LastLeaf();
  virtual std::int32_t Root();
  virtual std::int32_t LastSibling();
  virtual std::int32_t FirstSibling();
  virtual vinstance* FirstLeafGet();
  virtual vinstance* LastLeafGet();
  virtual vinstance* RootGet();
  virtual vinstance* LastSiblingGet();
  virtual vinstance* FirstSiblingGet();
  // Null allowed.
  virtual void SetCurrent(vinstance* node);
  virtual vinstance* GetCurrent();

 protected:
  // The step of a command 1315 to 1324; 0 for any other number.
  std::int32_t StepForCommand(std::int32_t command);

  vinstance* m_current = nullptr;  // not owned
};
