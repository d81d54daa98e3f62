// The data of the file manager's read requests: the document controller,
// the file reference and, for some requests, a parse request.
#pragma once

#include "foundation/MkMachineData.h"

// The three words are not owned.
class MkStartReadEvnt : public MkMachineData {
  VK_DECLARE_CLASS(MkStartReadEvnt)
 public:
  MkStartReadEvnt() = default;
  MkStartReadEvnt(vinstance* first, vinstance* second);
  MkStartReadEvnt(vinstance* first, vinstance* second, vinstance* third);


  vinstance* GetFirstValue() const { return m_first; }
  vinstance* GetSecondValue() const { return m_second; }
  vinstance* GetThirdValue() const { return m_third; }

 private:
  vinstance* m_first = nullptr;
  vinstance* m_second = nullptr;
  vinstance* m_third = nullptr;
};
