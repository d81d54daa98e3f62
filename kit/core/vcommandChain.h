// The road of a command name: the command spaces looked in, in order (the
// focused item, its containers, its window, the main window, the
// application), each with the receiver it belongs to.
#pragma once

#include <optional>
#include <vector>

#include "kit/core/vname.h"

class vcommandContext;
class vcommandReceiver;
class vcommandSpace;
struct vkeystroke;

class vcommandChain {
 public:
  // A link without a space is kept for the receiver's sake but looks up nothing.
  void Append(vcommandSpace* space, vcommandReceiver* receiver);
  bool IsEmpty() const { return m_links.empty(); }

  // Issues the command the first space binds to the name, with the context's
  // name and receiver set; its answer, or nothing when no space has the name.
  std::optional<int> Issue(vname name, vcommandContext& context) const;
  // The name the first key dictionary along the chain binds to the key.
  vname FindKey(const vkeystroke& key) const;
  // That name issued along the whole chain, with the key in the context.
  // Nothing when no space binds the key or no space has its command.
  std::optional<int> IssueKey(const vkeystroke& key, vcommandContext& context) const;

 private:
  struct Link {
    vcommandSpace* space;
    vcommandReceiver* receiver;
  };
  std::vector<Link> m_links;
};
