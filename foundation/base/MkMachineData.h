// The data that travels with a command: a text, a number, a flag byte and an
// object, in the four fields of a keyed-list entry.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/base/MkItem.h"
#include "foundation/base/MkLifeToken.h"

class MkHandle;

// The receiver of Machine (command, data) owns the data and deletes it; the
// object field is never the data's. Not persistent. A text passed in is
// taken over.
class MkMachineData : public MkItem {
  VK_DECLARE_CLASS(MkMachineData)
 public:
  MkMachineData() = default;
  explicit MkMachineData(std::unique_ptr<std::string> text);
  explicit MkMachineData(std::int32_t number);
  explicit MkMachineData(std::uint8_t flag);
  explicit MkMachineData(vinstance* object);
  MkMachineData(std::unique_ptr<std::string> text, std::int32_t number, vinstance* object);
  MkMachineData(std::int32_t number, vinstance* object);
  MkMachineData(std::unique_ptr<std::string> text, std::int32_t number, std::uint8_t flag, vinstance* object);

  // A copy of the text, the same number, flag and object.
  MkMachineData* Clone() override;

  // A new MkHandle holding a copy of the text; the caller owns it.
  MkHandle* NewTextHandle() const;

  // The object may be gone before posted data reaches its receiver: the sender hands a watch of
  // it, and the receiver asks before it uses the object. A copy watches the same.
  void WatchObject(const MkLifeWatch& watch) { m_objectWatch = watch; }
  bool ObjectGone() const { return m_objectWatch.IsGone(); }

 private:
  MkLifeWatch m_objectWatch;
};
