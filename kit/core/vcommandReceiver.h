// Whatever a command space belongs to (an item, a window, the application):
// the selector commands found in its space are performed by it.
#pragma once

class vcommandContext;

class vcommandReceiver {
 public:
  virtual ~vcommandReceiver() = default;
  // Performs the selector of a selector command found in this receiver's
  // command space; 1 when handled. The base handles nothing.
  virtual int IssueSelector(int selector, vcommandContext& context);
};
