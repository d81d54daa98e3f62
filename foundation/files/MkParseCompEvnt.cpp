/*
 * Adds two plain object pointers to the base's text, number, flag and object; the short
 * constructor leaves those four empty or zero.
 */
#include "foundation/files/MkParseCompEvnt.h"

#include <utility>

VK_DEFINE_CLASS(MkParseCompEvnt, MkMachineData)

MkParseCompEvnt::MkParseCompEvnt(vinstance* first, vinstance* second)
    : MkParseCompEvnt(nullptr, 0, 0, nullptr, first, second) {}

MkParseCompEvnt::MkParseCompEvnt(std::unique_ptr<std::string> text, std::int32_t number, std::uint8_t flag,
                                 vinstance* object, vinstance* first, vinstance* second)
    : MkMachineData(std::move(text), number, flag, object), m_first(first), m_second(second) {}

MkParseCompEvnt* MkParseCompEvnt::Clone() {
  // The text is copied because each event owns its string; without a text the clone has none
  // either.
  return new MkParseCompEvnt(GetName() ? std::make_unique<std::string>(*GetName()) : nullptr, GetNumber(), GetFlag(),
                             GetObject(), m_first, m_second);
}
