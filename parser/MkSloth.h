// The walker of a flat list: the entries of an ordered list are its siblings.
#pragma once

#include <cstdint>

#include "foundation/base/MkRodent.h"

class MkListExt;

// Kind 24, no model. Parent and child steps do not move it; root and leaf steps answer 1
// without a move. The list is not owned and must outlive the walker's use of it.
class MkSloth : public MkRodent {
  VK_DECLARE_CLASS(MkSloth)
 public:
  static constexpr std::int32_t kKind = 24;

  MkSloth() = default;
  // Stands on the list's first entry (nowhere for an empty list).
  explicit MkSloth(MkListExt* list);

  void Destroy() override;

  // To the entry after the current one; 0 on the last. A current entry not in the list counts
  // as standing before the first.
  std::int32_t NextSibling() override;
  // To the entry before the current one; 0 on the first or off the list.
  std::int32_t PreviousSibling() override;
  // To the first entry (nowhere for an empty list); 1.
  std::int32_t FirstSibling() override;
  // To the last entry (nowhere for an empty list); 1.
  std::int32_t LastSibling() override;

  // When the walker stands on `entry`: one step forward (non-zero) or back, answering the new
  // current entry or null when the step failed; otherwise null without a move.
  virtual vinstance* StepPast(vinstance* entry, std::int32_t forward);

  MkListExt* GetList() const { return m_list; }

 private:
  // The 1-based position of the current entry; 0 when it is not in the list.
  std::int32_t CurrentIndex() const;
  std::int32_t Count() const;

  MkListExt* m_list = nullptr;  // not owned
};
