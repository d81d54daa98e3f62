/*
 * Forwards its constructors to the keyed-list entry base, which holds the four fields, and adds
 * copying and text export.
 */
#include "foundation/base/MkMachineData.h"

#include <string_view>
#include <utility>

#include "foundation/base/MkHandle.h"

VK_DEFINE_CLASS(MkMachineData, MkItem)

MkMachineData::MkMachineData(std::unique_ptr<std::string> text) : MkItem(std::move(text)) {}
MkMachineData::MkMachineData(std::int32_t number) : MkItem(number) {}
MkMachineData::MkMachineData(std::uint8_t flag) : MkItem(flag) {}
MkMachineData::MkMachineData(vinstance* object) : MkItem(object) {}
MkMachineData::MkMachineData(std::unique_ptr<std::string> text, std::int32_t number, vinstance* object)
    : MkItem(std::move(text), number, object) {}
MkMachineData::MkMachineData(std::int32_t number, vinstance* object) : MkItem(number, object) {}
MkMachineData::MkMachineData(std::unique_ptr<std::string> text, std::int32_t number, std::uint8_t flag, vinstance* object)
    : MkItem(std::move(text), number, flag, object) {}

MkMachineData* MkMachineData::Clone() {
  // A null text stays null in the copy; the object field is copied as a pointer, so both refer to
  // the same object.
  auto* copy = new MkMachineData(GetName() ? std::make_unique<std::string>(*GetName()) : nullptr, GetNumber(), GetFlag(),
                                 GetObject());
  // No constructor takes the watch, so it is carried over here; otherwise the copy's ObjectGone
  // would not follow the object.
  copy->m_objectWatch = m_objectWatch;
  return copy;
}

MkHandle* MkMachineData::NewTextHandle() const {
  // A null text is handed over as an empty view.
  return new MkHandle(GetName() ? std::string_view(*GetName()) : std::string_view());
}
