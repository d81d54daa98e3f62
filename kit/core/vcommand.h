// A command object: what a command name stands for in a command dictionary.
#pragma once

#include "kit/core/vinstance.h"
#include "kit/core/vname.h"

class vcommandContext;

class vcommand : public vinstance {
  VK_DECLARE_CLASS(vcommand)
 public:
  vcommand() = default;

  // Performs the command; 1 when it was handled. The base does nothing.
  virtual int Issue(vcommandContext& context);

  // The name the command was made for (a menu item's tag); null when unset.
  vname GetTag() const { return m_tag; }
  void SetTag(vname tag) { m_tag = tag; }

 private:
  vname m_tag = nullptr;
};
