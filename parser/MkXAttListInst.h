// The attribute specification list of a start tag: each specification is matched with a
// definition of the element, its value normalised by the declared value, checked and stored in
// the new element's attribute instance. Made and run by the start tag, not by the grammar.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "parser/MkXxMarkup.h"

class MkAttDefinition;
class MkAttInst;
class MkAttList;
class MkAttributeMgr;
class MkElement;

class MkXAttListInst : public MkXxMarkup {
  VK_DECLARE_CLASS(MkXAttListInst)
 public:
  static constexpr std::int32_t kAttSpecCode = 32;
  static constexpr std::int32_t kValueSpecCode = 33;
  static constexpr std::int32_t kLiteralCode = 34;
  static constexpr std::int32_t kLiteralTextCode = 46;

  MkXAttListInst() = default;

  void Init() override;
  void Setup(MkSGMLDataToken* token, MkParseCoordinator* coordinator, MkClause* clause) override;
  // Default instances, then the specifications matched with the element's definitions.
  void DoXCheck() override;

  // The specifications of the list, in order; with `before`, the token ahead of each in the
  // list (null for the first), found in the same pass.
  std::vector<MkSGMLDataToken*> Specifications(std::vector<MkSGMLDataToken*>* before = nullptr);
  // `before` is the token ahead of this attribute's in the list.
  static bool FollowsWithoutBlank(MkSGMLDataToken* specification, MkSGMLDataToken* before);
  static std::string NameOf(MkSGMLDataToken* specification);
  // The value as written, references replaced: the texts of the literal's parts in order.
  static std::string ValueTextOf(MkSGMLDataToken* specification);
  // Normalised by the declared value, checked and stored; a refused value is reported.
  void CheckAndStoreValue(MkSGMLDataToken* specification, MkAttDefinition* definition, MkAttInst* instance);
  // Each specification with the definitions; 26 for a name given twice, 15 for a name the
  // element does not define (unless `addMissing` defines it), 25 for a #REQUIRED left out.
  void MatchSpecifications(bool addMissing);
  // `list` is the element's list the last definition went into, null at first: a tag may
  // infer thousands, and the list is looked up once.
  MkAttDefinition* AddInferredDefinition(const std::string& name, MkAttList*& list);
  // The attribute manager's set becomes the DTD model's when the model has none.
  void HandSetToModel();
  std::string DeclaredValueKeyword(std::int32_t code);

  // The tag the list stands in: where a #REQUIRED attribute left out of a tag that gives none
  // is reported.
  void SetTag(MkSGMLDataToken* tag) { m_tag = tag; }

  MkDataDSU* GetUnit() const { return m_unit; }
  MkElement* GetElement() const;
  MkAttributeMgr* GetAttributes() const { return m_attributes; }

 private:
  MkAttributeMgr* m_attributes = nullptr;
  MkDataDSU* m_unit = nullptr;
  MkSGMLDataToken* m_tag = nullptr;  // the start tag's, not owned
};
