// The completion event of a read: the document controller and the file
// reference; each waiting controller receives a clone.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/base/MkMachineData.h"

// The two words are not owned.
class MkParseCompEvnt : public MkMachineData {
  VK_DECLARE_CLASS(MkParseCompEvnt)
 public:
  MkParseCompEvnt() = default;
  MkParseCompEvnt(vinstance* first, vinstance* second);
  MkParseCompEvnt(std::unique_ptr<std::string> text, std::int32_t number, std::uint8_t flag, vinstance* object,
                  vinstance* first, vinstance* second);

  // A copy of the text and the same six values.
  MkParseCompEvnt* Clone() override;

  vinstance* GetFirstValue() const { return m_first; }
  vinstance* GetSecondValue() const { return m_second; }

 private:
  vinstance* m_first = nullptr;
  vinstance* m_second = nullptr;
};
