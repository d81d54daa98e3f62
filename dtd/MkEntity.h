// The declaration of one entity of a document's DTD: name, kind, replacement text and entity
// type, with the bookkeeping of a generate run that writes the external files the document
// refers to. The base of the DTD model's entity classes.
#pragma once

#include <cstdint>

#include "dtd/MkDecl.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkOwner.h"
#include "kit/core/vsentinel.h"

class MkDocSyntaxMgr;
class MkManager;
class MkStream;

// The declaration part owns the name; the second value is a word, not an object.
class MkEntity : public MkDecl {
  VK_DECLARE_CLASS(MkEntity)
 public:
  // Kinds.
  // General entities (the XML predefined ones among them), and references the editor inserts.
  static constexpr std::int32_t kKindGeneral = 101;
  // Dropped by the document's entity sets once the prolog has been read.
  static constexpr std::int32_t kKindProlog = 102;
  // Kept apart from the sets by the entity list manager.
  static constexpr std::int32_t kKindSpecial = 103;

  // Entity types: the lists an entity set keeps its entities in.
  // Internal text; 9 shares its list.
  static constexpr std::int32_t kTypeShorthand = 2;
  static constexpr std::int32_t kTypeExternal = 3;
  // Internal text declared SDATA: the characters of the character dialog.
  static constexpr std::int32_t kTypeSData = 4;
  // A parameter entity whose text is a marked-section keyword.
  static constexpr std::int32_t kTypeKeyword = 5;
  // Text bracketed by a keyword.
  static constexpr std::int32_t kTypeBracket = 6;
  static constexpr std::int32_t kTypeLink = 7;
  // Never kept by an entity set.
  static constexpr std::int32_t kTypeNotKept = 8;
  static constexpr std::int32_t kTypeShorthandToo = 9;

  // For the factory, which then runs Init: kind and entity type 777, no text.
  MkEntity() = default;
  // Init included, no owner. The name and the text (either may be null) are taken over.
  MkEntity(std::int32_t kind, MkHandle* name, MkHandle* text, std::int32_t type, std::intptr_t key);

  void Init() override;
  // Deletes the text and the first value, then MkDecl's.
  void Destroy() override;
  std::int16_t GetClassId() const override;
  // A plain MkEntity with copies of the name and the text, the same kind, type and key.
  MkEntity* Clone() override;
  // MkDecl's fields, the text as a string (-1 without one), int32 kind, int32 entity type. The
  // values and the done flag are not stored.
  void Read(MkStream& stream) override;
  void Write(MkStream& stream) override;
  // Stores the key and nothing else.
  void SetKey(std::intptr_t key) override;

  // The declaration's name itself.
  virtual MkHandle* GetDeclName() const;
  // The text itself, not a copy; null when there is none.
  virtual MkHandle* GetText() const;
  virtual std::int32_t GetKind() const;
  // None here; external entities answer their notation's name.
  virtual MkHandle* GetNotationName() const;
  // Takes the name over and counts a change.
  virtual void Rename(MkHandle* name);
  // A new text (the caller owns it) with the part of the declaration between name and
  // notation; none here.
  virtual MkHandle* GetDeclarationText(MkDocSyntaxMgr* syntax);

  virtual std::int32_t GetEntityType() const;
  virtual void SetKind(std::int32_t kind);
  virtual void SetEntityType(std::int32_t type);
  // The previous text is deleted (unless it is `text` itself) and a change is counted.
  virtual void SetText(MkOwner<MkHandle> text);
  virtual std::int32_t GetFlag() const;
  virtual void SetFlag(std::int32_t flag);
  virtual MkBasicData* GetValue1() const;
  // The previous object is deleted (unless it is `value` itself) and the done flag set.
  virtual void SetValue1(MkOwner<MkBasicData> value);
  virtual std::intptr_t GetValue2() const;
  virtual void SetValue2(std::intptr_t value);
  // Writes the entity's declaration in the syntax of the document controller `doc` and clears
  // the done flag. Nothing is written without a document syntax manager.
  virtual void WriteDeclaration(std::intptr_t ignored, std::intptr_t alsoIgnored, MkStream& stream, MkManager* doc);

  // The declaration text in the syntax of `syntax`, as WriteDeclaration writes it; a new text
  // the caller owns.
  MkHandle* MakeDeclaration(MkDocSyntaxMgr* syntax);

 protected:
  // Gives `copy` (an initialised entity) copies of every stored field: the declaration's name,
  // values and attachment, the text, kind, entity type, and the key; no change is counted. The
  // subclasses' copies keep their class and fields through it.
  void CopyEntityInto(MkEntity& copy) const;

 private:
  std::int32_t m_kind = kMkUnset;
  MkOwner<MkHandle> m_text;
  MkOwner<MkBasicData> m_value1;
  std::intptr_t m_value2 = 0;
  std::int32_t m_done = 0;
  std::int32_t m_type = kMkUnset;
};
