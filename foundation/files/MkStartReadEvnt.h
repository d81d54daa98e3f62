// The data of the file manager's read requests: the document controller,
// the file reference and, for some requests, a parse request.
#pragma once

#include "foundation/base/MkMachineData.h"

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
  // A request that waits its turn may outlive the controller or the reference it names.
  void WatchValues(const MkLifeWatch& first, const MkLifeWatch& second) {
    m_firstWatch = first;
    m_secondWatch = second;
  }
  bool ValuesGone() const { return m_firstWatch.IsGone() || m_secondWatch.IsGone(); }

 private:
  vinstance* m_first = nullptr;
  vinstance* m_second = nullptr;
  vinstance* m_third = nullptr;
  MkLifeWatch m_firstWatch;
  MkLifeWatch m_secondWatch;
};
