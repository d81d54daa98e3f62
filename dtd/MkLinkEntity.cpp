/*
 * Presents the link attributes of a document unit as an entity. A lookup goes from an index to an
 * interned name, from there to the unit's attribute value, and ends as a new text that GetDeclName
 * and GetHref keep in separate slots. The unit is only pointed to and Destroy leaves it alone,
 * while the entry list and the kept texts are owned.
 */
#include "dtd/MkLinkEntity.h"

#include <memory>
#include <string>

#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "foundation/document/MkDataDSU.h"
#include "kit/core/vname.h"

VK_DEFINE_CLASS(MkLinkEntity, MkEntity)

namespace {
// The order must match the index constants of the class, because names are found by position: HREF
// stands at 2 as kHref, SIMPLE at 7 as kFirstLinkKind.
constexpr std::array<std::string_view, MkLinkEntity::kNameCount> kLinkEntityNames{
    "XML-LINK",  "ROLE",   "HREF",     "TITLE",   "SHOW",  "ACTUATE",
    "BEHAVIOUR", "SIMPLE", "EXTENDED", "LOCATOR", "GROUP", "DOCUMENT"};

}  // namespace

MkLinkEntity::MkLinkEntity(MkDataDSU* unit, std::intptr_t key)
    : MkEntity(kKindGeneral, nullptr, nullptr, kTypeLink, key), m_unit(unit) {
  InternNames();
}

void MkLinkEntity::Init() {
  MkEntity::Init();
  m_unit = nullptr;
  m_entries = nullptr;
  m_title = nullptr;
  m_href = nullptr;
  m_value.reset();
  InternNames();
}

void MkLinkEntity::Destroy() {
  MkEntity::Destroy();
  m_entries.reset();
  m_title.reset();
  m_href.reset();
  m_value.reset();
}

MkLinkEntity* MkLinkEntity::Clone() {
  MkOwner<MkLinkEntity> copy = MkMake<MkLinkEntity>();
  CopyEntityInto(*copy);
  copy->m_unit = m_unit;
  return copy.release();
}

void MkLinkEntity::InternNames() {
  for (int i = 0; i < kNameCount; ++i)
    m_names[static_cast<std::size_t>(i)] = vnameIntern(kLinkEntityNames[static_cast<std::size_t>(i)]);
}

std::string_view MkLinkEntity::NameAt(int index) const {
  if (index < 0 || index >= kNameCount) return {};
  vname name = m_names[static_cast<std::size_t>(index)];
  return name ? std::string_view(name) : std::string_view();
}

MkHandle* MkLinkEntity::AttributeValue(int index) const {
  // Link kind indexes such as 7 never reach the unit; they give an empty text rather than null, so
  // callers use the result unchecked.
  const std::string* value =
      index >= 0 && index < kFirstLinkKind ? UnitAttributeValue(NameAt(index)) : nullptr;
  return new MkHandle(value ? std::string_view(*value) : std::string_view());
}

const std::string* MkLinkEntity::UnitAttributeValue(std::string_view name) const {
  m_value = m_unit ? m_unit->GetAttributeValue(name) : nullptr;
  return m_value.get();
}

MkHandle* MkLinkEntity::Keep(MkOwner<MkHandle>& slot, MkHandle* text) const {
  slot.reset(text);
  return text;
}

MkHandle* MkLinkEntity::GetDeclName() const {
  MkHandle* title = AttributeValue(kTitle);
  if (!title->IsNotEmpty()) {
    // The empty title is in no slot yet, so it has to be deleted here before the pointer is
    // reused.
    MkObject::Delete(title);
    title = AttributeValue(kHref);
  }
  return Keep(m_title, title);
}

MkHandle* MkLinkEntity::GetText() const {
  // Shares the slot of GetHref, so a call to either deletes the text the other answered before.
  return GetHref();
}

MkDataDSU* MkLinkEntity::GetUnit() const {
  return m_unit;
}

MkHandle* MkLinkEntity::GetHref() const {
  return Keep(m_href, AttributeValue(kHref));
}

std::int32_t MkLinkEntity::GetLinkKind() const {
  std::unique_ptr<MkHandle> kind(AttributeValue(kXmlLink));
  // GROUP is the name at 10, so a value of GROUP answers 10 - 7 = 3.
  for (int i = kFirstLinkKind; i < kNameCount; ++i)
    if (kind->EqualsText(NameAt(i))) return i - kFirstLinkKind;
  return kMkUnset;
}

void MkLinkEntity::SetEntries(MkOwner<MkIList> entries) {
  // When both owners hold the same list, the argument must let go, or its destructor would delete
  // the list still in use.
  if (entries == m_entries)
    (void)entries.release();
  else
    m_entries = std::move(entries);
}
