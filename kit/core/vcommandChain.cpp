/*
 * Resolves names and keys by walking the links in the order they were appended, then runs the
 * command found with the context filled in for it.
 */
#include "kit/core/vcommandChain.h"

#include "kit/core/vcommand.h"
#include "kit/core/vcommandContext.h"
#include "kit/core/vcommandSpace.h"
#include "kit/core/vkeystroke.h"

void vcommandChain::Append(vcommandSpace* space, vcommandReceiver* receiver) {
  m_links.push_back({space, receiver});
}

std::optional<int> vcommandChain::Issue(vname name, vcommandContext& context) const {
  if (!name) return std::nullopt;
  for (const Link& link : m_links) {
    if (!link.space) continue;
    vcommand* command = link.space->FindCommand(name);
    if (!command) continue;
    context.SetName(name);
    context.SetReceiver(link.receiver);
    // The first match ends the search even when it answers 0; later links are not tried.
    return command->Issue(context);
  }
  return std::nullopt;
}

vname vcommandChain::FindKey(const vkeystroke& key) const {
  for (const Link& link : m_links) {
    if (!link.space) continue;
    if (vname name = link.space->FindKey(key)) return name;
  }
  return nullptr;
}

std::optional<int> vcommandChain::IssueKey(const vkeystroke& key, vcommandContext& context) const {
  vname name = FindKey(key);
  if (!name) return std::nullopt;
  context.SetKey(key);
  context.SetOrigin(vcommandContext::Origin::kKey);
  // The search starts again at the first link, so a space ahead of the one that bound the key may
  // supply the command.
  return Issue(name, context);
}
