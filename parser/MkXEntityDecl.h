// The entity declaration: the general or parameter entity, or the default entity, it declares,
// with its replacement text (a literal, a data text, a bracketed text) or its external
// identifier, entity type and notation, added to the entity set of the entity the declaration
// stands in (the document's first set for the document entity).
#pragma once

#include <cstdint>
#include <string>

#include "foundation/base/MkOwner.h"
#include "kit/core/vsentinel.h"
#include "parser/MkXxDecl.h"

#include "dtd/MkEntity.h"
class MkEntityListMgr;
#include "foundation/base/MkHandle.h"

class MkXEntityDecl : public MkXxDecl {
  VK_DECLARE_CLASS(MkXEntityDecl)
 public:
  // The marked-section keyword a parameter entity's text may be: IGNORE 1 ... TEMP 5.
  static constexpr std::int32_t kNoKeyword = 0;

  MkXEntityDecl() = default;

  void Init() override;
  void SetUpDecl(MkSGMLDataToken* token, MkParseCoordinator* coordinator, MkClause* clause) override;
  void DoXCheck() override;

  virtual void AddToSet();
  // For a parameter entity: 1 IGNORE, 2 INCLUDE, 3 CDATA, 4 RCDATA, 5 TEMP when its text is that
  // keyword (folded as general names are); 0 otherwise.
  virtual std::int32_t ReservedEntityKind(MkHandle* text);
  virtual std::int32_t EntitySetPosition();
  virtual void BracketedText(MkSGMLDataToken* text);
  virtual void DataText(MkSGMLDataToken* text);
  virtual void EntityName();
  virtual void ExternalType(MkSGMLDataToken* type);
  virtual void ExternalID(MkSGMLDataToken* identifier);
  virtual void ExternalEntitySpec(MkSGMLDataToken* spec);
  virtual void GeneralEntityName(MkSGMLDataToken* name);
  std::string EntityNameText() const;
  virtual void LiteralText(MkSGMLDataToken* literal);
  virtual void ParameterEntityName(MkSGMLDataToken* name);
  virtual void ParameterLiteral(MkSGMLDataToken* literal);

  std::int32_t GetEntityKind() const { return m_kind; }
  MkEntity* GetEntity() const { return m_entity.get(); }

 protected:
  void SetEntity(MkOwner<MkEntity> entity);
  MkOwner<MkEntity> TakeEntity();
  MkEntityListMgr* EntityLists() const { return m_entityLists; }
  MkOwner<MkHandle>& Name() { return m_name; }

 private:
  MkOwner<MkHandle> m_name;
  MkOwner<MkHandle> m_literal;
  std::int32_t m_kind = kMkUnset;
  MkOwner<MkEntity> m_entity;
  MkEntityListMgr* m_entityLists = nullptr;
};
