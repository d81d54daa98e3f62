// A match of two lists: each entry of the first list is assigned at most one entry of the
// second, by its position there, and one entry of the first list is current. The style
// matching dialogs edit it; a subclass carries a choice into its model (Apply) and reads the
// assignments back from it (Rebuild).
#pragma once

#include <cstdint>

#include "foundation/base/MkIList.h"
#include "foundation/base/MkOwner.h"
#include "foundation/base/MkSharedData.h"

class MkItem;

class MkMmiData : public MkSharedData {
  VK_DECLARE_CLASS(MkMmiData)
 public:
  // The assignment of an entry that has none.
  static constexpr std::int32_t kUnassigned = 9999;

  MkMmiData() = default;
  // Neither list is owned; the assignments start empty.
  MkMmiData(MkIList* first, MkIList* second);

  void Init() override;
  void Destroy() override;

  // The current entry's assignment into the model; nothing here.
  virtual void Apply();
  virtual MkItem* CurrentItem();
  virtual std::int32_t CurrentPosition() const { return m_current; }
  // The second list's entry assigned to the current one; null when none.
  virtual MkItem* CurrentValue();
  virtual MkIList* FirstList() const { return m_first; }
  // 0 outside the first list.
  virtual std::int32_t AssignmentAt(std::int32_t position);
  virtual MkIList* SecondList() const { return m_second; }
  // One unassigned entry per entry of the first list.
  virtual void ResetAssignments();
  // Makes the position current and assigns it the value (a position in the second list).
  virtual void Assign(std::int32_t position, std::int32_t value);
  // The assignments from the model; nothing here.
  virtual void Rebuild() {}
  // The first entry of the first list with that number becomes current; else nothing changes.
  virtual void SelectByNumber(std::int32_t number);
  virtual void SetCurrent(std::int32_t position) { m_current = position; }
  virtual void AssignAndApply(std::int32_t position, std::int32_t value);

  MkIList* GetAssignments() const { return m_assignments.get(); }

 protected:
  void SetLists(MkIList* first, MkIList* second) {
    m_first = first;
    m_second = second;
  }

 private:
  MkOwner<MkIList> m_assignments;
  std::int32_t m_current = 0;
  MkIList* m_first = nullptr;   // not owned
  MkIList* m_second = nullptr;  // not owned
};
