/*
 * Walks the grammar tree on behalf of a parse coordinator. A command enters through one of the two
 * Machine methods, Step makes the move and turns its outcome into a status and a reply, and the
 * coordinator receives the status, the new node and then the reply for its current clause. Without
 * a coordinator the walker still moves but tells no one.
 */
#include "parser/MkWeasel.h"

#include "foundation/base/MkMachineData.h"
#include "foundation/tree/MkNode.h"
#include "parser/MkParseCoordinator.h"

VK_DEFINE_CLASS(MkWeasel, MkGibbon)

MkWeasel::MkWeasel(MkParseCoordinator* client, MkNode* start) : MkGibbon(nullptr, static_cast<vinstance*>(start)) {
  m_client = client;
  if (!m_client) return;
  // The starting node is published at once, before a command arrives, but no reply is sent.
  m_client->SetWalkerStatus(1);
  m_client->SetWalkerNode(CurrentDefinitionNode());
}

MkNode* MkWeasel::CurrentDefinitionNode() { return vcast<MkNode>(m_current); }

void MkWeasel::Machine(std::int32_t command, MkOwner<MkMachineData> data) {
  // Go-to is the one command that carries an object; others sent with data are dropped here.
  if (command == kCmdGoTo) Step(kCmdGoTo, data ? data->GetObject() : nullptr);
}

void MkWeasel::Machine(std::int32_t command) {
  switch (command) {
    case kCmdParent:
    case kCmdFirstChild:
    case kCmdNextSibling:
    case kCmdPreviousSibling:
    case kCmdFirstSibling:
    case kCmdLastSibling:
    case kCmdFail:
      Step(command, nullptr);
      return;
    default:
      MkGibbon::Machine(command);
  }
}

std::int32_t MkWeasel::NextSibling() {
  MkNode* node = CurrentDefinitionNode();
  return node ? MoveTo(node->GetNextSibling()) : 0;
}

std::int32_t MkWeasel::PreviousSibling() {
  MkNode* node = CurrentDefinitionNode();
  return node ? MoveTo(node->GetPrevSibling()) : 0;
}

std::int32_t MkWeasel::LastSibling() {
  // Answers 1 even when the walker was already on the last sibling, so Step gives status 1 for
  // this command.
  while (NextSibling()) {
  }
  return 1;
}

std::int32_t MkWeasel::FirstSibling() {
  while (PreviousSibling()) {
  }
  return 1;
}

std::int32_t MkWeasel::FailStep() { return 0; }

std::int32_t MkWeasel::IsLastSibling() {
  // Where the step to the next sibling and back would leave the walker: on the same node.
  MkNode* node = CurrentDefinitionNode();
  // With no current node the answer is also 1.
  return node && node->GetNextSibling() ? 0 : 1;
}

std::int32_t MkWeasel::ParentThenNextSibling() {
  // If the parent has no next sibling the answer is 0, but the walker stays on the parent.
  if (!Parent()) return 0;
  return NextSibling();
}

std::int32_t MkWeasel::GoTo(vinstance* node) {
  // Going to the node it already stands on counts as no move.
  if (node == m_current) return 0;
  m_current = node;
  return 1;
}

void MkWeasel::Step(std::int32_t command, vinstance* argument) {
  std::int32_t moved = 0;
  switch (command) {
    case kCmdParentThenNext: moved = ParentThenNextSibling(); break;
    case kCmdParent: moved = Parent(); break;
    case kCmdFirstChild: moved = FirstChild(); break;
    case kCmdNextSibling: moved = NextSibling(); break;
    case kCmdPreviousSibling: moved = PreviousSibling(); break;
    case kCmdFirstSibling: moved = FirstSibling(); break;
    case kCmdLastSibling: moved = LastSibling(); break;
    case kCmdFail: moved = FailStep(); break;
    case kCmdGoTo: moved = GoTo(argument); break;
    default: break;
  }

  // Running out of siblings forwards is not a failure: on the last one, a next-sibling command
  // gives status 2 with the done reply. Backwards it is: a previous-sibling command on the first
  // one keeps status 1 and replies failed. Parent commands give status 2 whether or not the walker
  // moved.
  std::int16_t status = 1;
  std::int32_t reply = kReplyDone;
  switch (command) {
    case kCmdParentThenNext:
    case kCmdParent:
      status = 2;
      break;
    case kCmdNextSibling:
    case kCmdLastSibling:
      status = moved ? 1 : 2;
      break;
    case kCmdPreviousSibling:
    case kCmdFirstSibling:
      reply = moved ? kReplyDone : kReplyFailed;
      break;
    case kCmdFail:
      reply = kReplyFailed;
      break;
    default:
      break;
  }

  if (!m_client) return;
  // Status and node are stored before the reply goes out, so that a clause acting on the reply
  // finds the new position and not the old one.
  m_client->SetWalkerStatus(status);
  m_client->SetWalkerNode(CurrentDefinitionNode());
  m_client->MachineToCurrentClause(reply);
}
