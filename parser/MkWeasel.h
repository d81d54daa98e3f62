// The walker of a parse over the grammar's content-model trees: it steps by the nodes' own
// sibling links and reports every step to the parse coordinator.
#pragma once

#include <cstdint>

#include "foundation/tree/MkGibbon.h"

class MkMachineData;
class MkNode;
class MkParseCoordinator;

// The coordinator is not owned. A report is, in this order: the step's status, the node the
// walker then stands on, and the reply command handed to the coordinator's current clause.
class MkWeasel : public MkGibbon {
  VK_DECLARE_CLASS(MkWeasel)
 public:
  // Further step commands: up and on, a probe that moves nowhere, and a move to a given node.
  static constexpr std::int32_t kCmdParentThenNext = 1313;
  static constexpr std::int32_t kCmdFail = 1325;
  static constexpr std::int32_t kCmdGoTo = 1326;
  // Replies.
  static constexpr std::int32_t kReplyDone = 1511;
  static constexpr std::int32_t kReplyFailed = 1512;

  MkWeasel() = default;
  // No model; stands on `start`; tells the client status 1 and the current node.
  MkWeasel(MkParseCoordinator* client, MkNode* start);

  // 1326: a step to the data's object. The data is deleted in every case; other commands are
  // otherwise ignored.
  void Machine(std::int32_t command, MkOwner<MkMachineData> data) override;
  // 1315, 1316, 1318 to 1321 and 1325 are reported steps; the others are the plain steps.
  void Machine(std::int32_t command) override;
  // By the nodes' own sibling links.
  std::int32_t NextSibling() override;
  std::int32_t PreviousSibling() override;
  std::int32_t LastSibling() override;
  std::int32_t FirstSibling() override;

  // Answers 0 and does not move.
  virtual std::int32_t FailStep();
  // Performs the step of the command and reports it to the client.
  virtual void Step(std::int32_t command, vinstance* argument);
  // 1 when the current node has no next sibling; the current node stays either way.
  virtual std::int32_t IsLastSibling();
  // Parent, then, when that moved, NextSibling; the last step's answer.
  virtual std::int32_t ParentThenNextSibling();
  // 1 and stands on `node` when it differs from the current node; else 0.
  virtual std::int32_t GoTo(vinstance* node);

  MkParseCoordinator* GetClient() const { return m_client; }

 private:
  MkNode* CurrentDefinitionNode();

  MkParseCoordinator* m_client = nullptr;  // not owned
};
