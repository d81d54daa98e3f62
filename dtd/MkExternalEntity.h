// An entity whose text lives outside the document, reached through a public or a system
// identifier: the identifier kind, the system literal that may follow a public identifier, the
// data kind with its notation, and a value kept for callers. The base of notations.
#pragma once

#include <cstdint>

#include "dtd/MkEntity.h"

class MkExternalEntity : public MkEntity {
  VK_DECLARE_CLASS(MkExternalEntity)
 public:
  // Identifier kinds.
  static constexpr std::int32_t kIdPublic = 778;  // the text is a public identifier
  static constexpr std::int32_t kIdSystem = 779;  // the text is the system literal
  // Data kinds.
  static constexpr std::int32_t kDataParsed = 0;
  static constexpr std::int32_t kDataSubdoc = 1;
  static constexpr std::int32_t kDataCData = 2;
  static constexpr std::int32_t kDataNData = 3;
  static constexpr std::int32_t kDataSData = 4;

  // For the factory, which then runs Init.
  MkExternalEntity() = default;
  // Init included, entity type 3, identifiers cleared. The name and the text are taken over.
  MkExternalEntity(std::int32_t kind, MkHandle* name, MkHandle* text, std::intptr_t key);

  // The entity's Init, then ClearIdentifiers.
  void Init() override;
  // Deletes the system identifier and the notation name, then the entity's.
  void Destroy() override;
  std::int16_t GetClassId() const override;
  // An external entity of the same class with copies of every stored field and the user value.
  MkExternalEntity* Clone() override;
  // The entity's fields, then int32 identifier kind, int32 data kind, the notation name and the
  // system identifier as objects (a handle, or the null object). The user value is not stored.
  void Read(MkStream& stream) override;
  void Write(MkStream& stream) override;

  // A public identifier is resolved through the global catalog: the file it lists (the catalog
  // keeps it), else the system identifier, else the file the catalog asks the user for (null
  // without a catalog); any other kind answers the text itself.
  MkHandle* GetText() const override;
  MkHandle* GetNotationName() const override;
  // SYSTEM and the file written for the entity, else its system literal; a public identifier
  // is written PUBLIC with its system literal when there is one. A new text the caller owns.
  MkHandle* GetDeclarationText(MkDocSyntaxMgr* syntax) override;

  // Identifier kind and data kind 777, no system identifier, no notation name.
  virtual void ClearIdentifiers();
  virtual std::int32_t GetIdKind() const;
  virtual std::int32_t GetDataKind() const;
  virtual std::int32_t GetUserValue() const;
  // The handle itself; null when there is none.
  virtual MkHandle* GetSystemId() const;
  // The file the entity names itself: for a public identifier its system literal, for a system
  // identifier the system literal else the text; null when that is missing or empty, and for
  // any other kind. The entity keeps the handle.
  virtual MkHandle* GetFileIdentifier() const;
  // The handle replaced is deleted.
  virtual void SetSystemId(MkOwner<MkHandle> systemId);
  virtual void SetNotationName(MkOwner<MkHandle> name);
  virtual void SetIdKind(std::int32_t kind);
  virtual void SetDataKind(std::int32_t kind);
  // The old text is deleted; sets the identifier kind.
  virtual void ReplaceText(MkOwner<MkHandle> text, std::int32_t idKind);
  virtual void SetUserValue(std::int32_t value);

 protected:
  // Gives `copy` the identifiers, the data kind, the user value and every entity field.
  void CopyExternalInto(MkExternalEntity& copy) const;

 private:
  std::int32_t m_idKind = kMkUnset;
  MkOwner<MkHandle> m_systemId;
  std::int32_t m_dataKind = kMkUnset;
  MkOwner<MkHandle> m_notationName;
  std::int32_t m_userValue = 0;
};
