// A general entity reference in content: not expanded, but kept in the tree as a reference
// item the editor shows and edits (in XML element content, an entity whose text is more than
// white space is read in the reference's place instead). An entity with text gives a text reference, an external
// one a file reference; a reference to an entity nobody declared is reported and gets an
// entity of its own, so that no reference names nothing.
#pragma once

#include "dtd/MkShorthand.h"
#include "foundation/base/MkOwner.h"
#include "foundation/document/MkDataDSU.h"
#include "parser/MkXEntityRef.h"

class MkXGeneralEntRef : public MkXEntityRef {
  VK_DECLARE_CLASS(MkXGeneralEntRef)
 public:
  static constexpr const char* kUndefinedText = MkShorthand::kUndefinedText;
  // The set an entity made for an undeclared name goes to when the manager has no current one.
  static constexpr const char* kSuppliedSetName = "Doc EntitySet";
  static constexpr std::int32_t kEntityRefCode = 59;

  MkXGeneralEntRef() = default;

  void Init() override;
  void DoXCheck() override;
  // The entity of the name, or one made for it (reported when it is no predefined one).
  virtual MkEntity* FindOrSupplyEntity(MkSGMLDataToken* nameToken);
  virtual void AddTextReference();
  virtual void AddFileReference();
  // Has the entity stack read the entity's text where the reference stands, as content that
  // begins in the current unit, or in the scratch unit when one is given (for a reference the
  // tree keeps: the text's units go with it once the text is read).
  void ReadInPlace(MkOwner<MkDataDSU> scratch);
  // Whether the entity's text holds what XML reads as markup in content.
  bool TextHoldsMarkup() const;
  // The text of a predefined entity of that name; null when there is none.
  virtual const char* PredefinedText(const std::string& name);
  // The entity "#DEFAULT" (as the syntax spells it) declares, which stands in for undefined
  // ones; null when the DTD declares none.
  virtual MkEntity* FindDefaultEntity();

  MkEntity* GetEntity() const { return m_entity; }

 private:
  // Hands an entity made for an undeclared name to the entity list; the entity the name then
  // finds, when it is this one, else null.
  MkEntity* AddSupplied(MkOwner<MkEntity> entity, const std::string& name);

  MkEntity* m_entity = nullptr;  // the entity list's
};
