// A command that stands for a number: issuing it hands the number to the
// receiver whose command space holds it.
#pragma once

#include "kit/core/vcommand.h"

class vcommandSelector : public vcommand {
  VK_DECLARE_CLASS(vcommandSelector)
 public:
  vcommandSelector() = default;
  explicit vcommandSelector(int selector) : m_selector(selector) {}

  int GetSelector() const { return m_selector; }
  void SetSelector(int selector) { m_selector = selector; }

  // The context's receiver performs the selector (IssueSelector); 0 when
  // the context names no receiver.
  int Issue(vcommandContext& context) override;

 private:
  int m_selector = 0;
};
