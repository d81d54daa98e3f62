// Test helper: the program's own resource file made the current tree while it lives, so the
// syntax classes read the real delimiter strings and default quantities.
#pragma once

#include "kit/core/vresource.h"

namespace syntaxtest {

class ProgramResources {
 public:
  ProgramResources() : m_previous(vresource::Current()) {
    vresource::SetCurrent(vresource::Load(vresource::ProgramFile()));
  }
  ~ProgramResources() { vresource::SetCurrent(m_previous); }
  ProgramResources(const ProgramResources&) = delete;
  ProgramResources& operator=(const ProgramResources&) = delete;

 private:
  vresource m_previous;
};

}  // namespace syntaxtest
