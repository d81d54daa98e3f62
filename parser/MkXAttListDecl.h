// The attribute-list declaration: one attribute definition per attribute (declared value,
// allowed values, default kind and the default value its declared value accepts, the comments
// beside it) in a new list of the attribute manager, used by the associated elements. An element
// that has a list already takes the new attributes into it; the first definition of a name holds.
#pragma once

#include <cstdint>
#include <string>

#include "parser/MkXxDecl.h"

class MkAttDefinition;
class MkAttList;
class MkAttributeMgr;
class MkXxGroup;

class MkXAttListDecl : public MkXxDecl {
  VK_DECLARE_CLASS(MkXAttListDecl)
 public:
  MkXAttListDecl() = default;

  void Init() override;
  void DoXCheck() override;

  // The syntax's keyword of a declared value (501-515); empty for any other.
  virtual std::string DeclaredValueKeyword(std::int32_t code);
  // Attribute lists of notations belong to no element.
  virtual void NotationAttList() {}
  virtual void AssociatedElements(MkSGMLDataToken* type);
  virtual void AssociatedType();
  virtual void NotationValues(MkSGMLDataToken* group, MkAttDefinition* attribute);
  void CheckOrConnector(MkXxGroup* reader, MkSGMLDataToken* group, MkAttDefinition* attribute);
  virtual void NameTokenValues(MkSGMLDataToken* group, MkAttDefinition* attribute);
  virtual void DeclaredValue(MkSGMLDataToken* value, MkAttDefinition* attribute);
  virtual void DefaultValue(MkSGMLDataToken* value, MkAttDefinition* attribute);
  virtual void DefaultValueSpec(MkSGMLDataToken* spec, MkAttDefinition* attribute);
  virtual MkAttDefinition* AttributeDefinition(MkSGMLDataToken* definition);
  // The value's text (normalised in place) checked by the attribute's declared value; 0 after
  // the errors of a refused value.
  virtual bool CheckDefaultValue(MkSGMLDataToken* value, MkAttDefinition* attribute);

 protected:
  static constexpr std::int32_t kEntityRefCode = 59;
  // The joined text of a literal, or the text of an unquoted value, normalised for the
  // declared value, into the token's own text.
  void GatherValueText(MkSGMLDataToken* value, MkAttDefinition* attribute);
  // Each entity reference below the token becomes a leaf of its replacement text; false after
  // a report that ends the parse.
  bool ReplaceEntityRefs(MkSGMLDataToken* token);

 private:
  MkAttributeMgr* m_attributes = nullptr;
  MkAttList* m_list = nullptr;  // the attribute manager's set holds it
};
