// Collects the problems of one parse, fails the parse at the first fatal one and hands the
// whole list over as the parse log when the parse ends.
#pragma once

#include <cstdint>

#include "foundation/base/MkIList.h"
#include "foundation/base/MkOwner.h"
#include "foundation/base/MkVControl.h"

class MkParseCoordinator;
class MkSGMLErr;

// Control type 52 of the coordinator, without owner. The list and its records are the manager's
// until they are handed over. It deletes itself once it has reported: nothing touches it after.
class MkErrorMgr : public MkVControl {
  VK_DECLARE_CLASS(MkErrorMgr)
 public:
  MkErrorMgr() = default;
  explicit MkErrorMgr(MkParseCoordinator* coordinator);

  void Init() override;
  // The list, when not handed over, with its records; then the control's destruction.
  void Destroy() override;
  // 1504 with the record as the data's object: AddError. Other data goes.
  void Machine(std::int32_t command, MkOwner<MkMachineData> data) override;
  // 1505 and 1506: Report; others are ignored.
  void Machine(std::int32_t command) override;

  // Appends the record; a fatal one ends the parse at once, inside this call.
  virtual void AddError(MkOwner<MkSGMLErr> error);
  // Hands the list over as the parse log, then deletes itself.
  virtual void Report(std::int32_t command);

  MkIList* GetErrors() const { return m_errors.get(); }

 private:
  MkOwner<MkIList, MkEnd::WithObjects> m_errors;
};
