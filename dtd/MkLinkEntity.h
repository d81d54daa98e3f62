// An entity that stands for an XML link: the document unit whose attributes (XML-LINK, ROLE,
// HREF, TITLE, SHOW, ACTUATE, BEHAVIOUR) describe it. It has no name or text of its own: its
// name is the link's title and its text the link's target. Stored as a plain entity.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "dtd/MkEntity.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkOwner.h"
#include "kit/core/vname.h"

class MkDataDSU;

// The entries' objects are not the entity's. The title and target texts answered are kept by the
// entity (until it is asked again), as every entity keeps the name and text it answers.
class MkLinkEntity : public MkEntity {
  VK_DECLARE_CLASS(MkLinkEntity)
 public:
  // Indexes of the names: the attributes, then the link kinds.
  static constexpr int kXmlLink = 0;
  static constexpr int kRole = 1;
  static constexpr int kHref = 2;
  static constexpr int kTitle = 3;
  static constexpr int kShow = 4;
  static constexpr int kActuate = 5;
  static constexpr int kBehaviour = 6;
  static constexpr int kFirstLinkKind = 7;
  static constexpr int kNameCount = 12;
  // The link kinds GetLinkKind answers; an XML-LINK value that names none of them answers 777.
  static constexpr std::int32_t kSimple = 0;
  static constexpr std::int32_t kExtended = 1;
  static constexpr std::int32_t kLocator = 2;
  static constexpr std::int32_t kGroup = 3;
  static constexpr std::int32_t kDocument = 4;

  // For the factory, which then runs Init.
  MkLinkEntity() = default;
  // Init included: kind 101, no name, no text, entity type 7, the names made.
  MkLinkEntity(MkDataDSU* unit, std::intptr_t key);

  // The entity's Init, no unit, no entry list, the names made.
  void Init() override;
  // The entity's Destroy, then the entry list and the texts answered.
  void Destroy() override;
  // A link entity on the same unit, with copies of every stored field.
  MkLinkEntity* Clone() override;

  // The title: the TITLE value when it is not empty, else the HREF value.
  MkHandle* GetDeclName() const override;
  // The HREF value.
  MkHandle* GetText() const override;

  // The twelve names, made again.
  virtual void InternNames();
  virtual MkDataDSU* GetUnit() const;
  // The HREF value, kept by the entity.
  virtual MkHandle* GetHref() const;
  // The index (0-4) of the link kind the XML-LINK value names, compared case-sensitively.
  virtual std::int32_t GetLinkKind() const;

  // A new text the caller owns: the value of the attribute named by name `index` (0-6);
  // empty when the unit has no such attribute.
  MkHandle* AttributeValue(int index) const;
  // The name at `index` (0-11); empty outside.
  std::string_view NameAt(int index) const;

  MkIList* GetEntries() const { return m_entries.get(); }
  // The previous list is emptied (its objects stay) and deleted.
  void SetEntries(MkOwner<MkIList> entries);

 protected:
  // The value text of the unit's attribute of that name (case-sensitive), or null when the
  // unit has none or there is no unit. Valid until the next call.
  virtual const std::string* UnitAttributeValue(std::string_view name) const;

 private:
  // Keeps `text` as the answer in `slot`, deleting the previous one.
  MkHandle* Keep(MkOwner<MkHandle>& slot, MkHandle* text) const;

  MkDataDSU* m_unit = nullptr;
  MkOwner<MkIList> m_entries;
  std::array<vname, kNameCount> m_names{};
  // The last title and target answered.
  mutable MkOwner<MkHandle> m_title;
  mutable MkOwner<MkHandle> m_href;
  // The last attribute value answered.
  mutable std::unique_ptr<std::string> m_value;
};
