/*
 * Keeps an entity whose text refers to something outside the document and works out which file or
 * literal that reference yields. The text held by the MkEntity base is read by m_idKind: a public
 * identifier is resolved through the catalog by GetText, while text of another kind is answered as
 * it stands. GetDeclarationText and GetFileIdentifier start from the base's unresolved text
 * instead. The system identifier and the notation name are owned handles that copying clones, so a
 * copy and its source each delete their own.
 */
#include "dtd/MkExternalEntity.h"

#include "dtd/MkEntityLiteral.h"
#include "dtd/MkEntityWords.h"
#include "dtd/MkPubCatMgr.h"
#include "foundation/base/MkClassIds.h"
#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkObjectFactory.h"
#include "foundation/base/MkStream.h"
#include "syntax/MkCharClasses.h"
#include "syntax/MkDocSyntaxMgr.h"

VK_DEFINE_CLASS(MkExternalEntity, MkEntity)

static MkClassIdRegistrar s_idExternalEntity{MkClassId::kExternalEntity, &MkMakeObject<MkExternalEntity>};

namespace {
bool HasText(const MkHandle* handle) {
  return handle && handle->IsNotEmpty();
}

std::string_view ExternalEntityTextOf(const MkHandle* handle) {
  return handle && handle->GetText() ? std::string_view(*handle->GetText()) : std::string_view();
}

// Takes one object off the stream whatever its class, so the next read starts at the next field;
// an object that is no handle is dropped and the field becomes null.
MkOwner<MkHandle> ReadHandleObject(MkStream& stream) {
  MkBasicData* object = stream.ReadObject();
  auto* handle = vcast<MkHandle>(object);
  if (!handle) MkDropObject(object);
  return MkAdopt(handle);
}

void ExternalEntityReplace(MkOwner<MkHandle>& field, MkOwner<MkHandle> handle) {
  // Handed back its own handle, the field keeps it.
  if (field == handle)
    (void)handle.release();
  else
    field = std::move(handle);
}
}  // namespace

MkExternalEntity::MkExternalEntity(std::int32_t kind, MkHandle* name, MkHandle* text, std::intptr_t key)
    : MkEntity(kind, name, text, kTypeExternal, key) {
  ClearIdentifiers();
}

void MkExternalEntity::Init() {
  MkEntity::Init();
  m_systemId = nullptr;
  m_notationName = nullptr;
  m_userValue = 0;
  ClearIdentifiers();
}

void MkExternalEntity::Destroy() {
  ExternalEntityReplace(m_systemId, nullptr);
  ExternalEntityReplace(m_notationName, nullptr);
  MkEntity::Destroy();
}

std::int16_t MkExternalEntity::GetClassId() const {
  return MkClassId::kExternalEntity;
}

void MkExternalEntity::CopyExternalInto(MkExternalEntity& copy) const {
  CopyEntityInto(copy);
  copy.m_idKind = m_idKind;
  ExternalEntityReplace(copy.m_systemId, m_systemId ? MkAdopt(m_systemId->Clone()) : nullptr);
  copy.m_dataKind = m_dataKind;
  ExternalEntityReplace(copy.m_notationName, m_notationName ? MkAdopt(m_notationName->Clone()) : nullptr);
  copy.m_userValue = m_userValue;
}

MkExternalEntity* MkExternalEntity::Clone() {
  MkOwner<MkExternalEntity> copy = MkMake<MkExternalEntity>();
  CopyExternalInto(*copy);
  return copy.release();
}

void MkExternalEntity::Read(MkStream& stream) {
  MkEntity::Read(stream);
  // The order must match Write: both objects are handles, so a notation name and a system
  // identifier read in swapped order would raise no error.
  m_idKind = stream.ReadInt32();
  m_dataKind = stream.ReadInt32();
  ExternalEntityReplace(m_notationName, ReadHandleObject(stream));
  ExternalEntityReplace(m_systemId, ReadHandleObject(stream));
}

void MkExternalEntity::Write(MkStream& stream) {
  MkEntity::Write(stream);
  stream.WriteInt32(m_idKind);
  stream.WriteInt32(m_dataKind);
  stream.WriteObject(m_notationName.get());
  stream.WriteObject(m_systemId.get());
}

// With a public identifier the catalog does not list and the system identifier "a.ent", the answer
// is the handle holding "a.ent"; without a system identifier the catalog is asked to resolve it,
// and without a catalog the answer is null.
MkHandle* MkExternalEntity::GetText() const {
  MkHandle* text = MkEntity::GetText();
  if (m_idKind != kIdPublic) return text;
  // The catalog's file first; else the system identifier; the user is asked only when the
  // entity names no file at all.
  MkPubCatMgr* catalog = MkPubCatMgr::Global();
  if (MkHandle* listed = catalog ? catalog->FindPublicId(text) : nullptr) return listed;
  if (HasText(m_systemId.get())) return m_systemId.get();
  return catalog ? catalog->ResolvePublicId(text) : nullptr;
}

MkHandle* MkExternalEntity::GetNotationName() const {
  return m_notationName.get();
}

MkHandle* MkExternalEntity::GetDeclarationText(MkDocSyntaxMgr* syntax) {
  auto* out = new MkHandle("");
  if (!syntax) return out;
  std::uint8_t separator = syntax->FirstCodeOfClass(static_cast<std::int16_t>(MkCharClass::kSpace));
  auto appendSeparator = [&] {
    if (separator) out->AppendChar(static_cast<char>(separator));
  };
  // A generate run wrote the entity's text to a file of its own: the declaration names that file.
  auto* written = vcast<MkHandle>(GetValue1());
  // The base's text is taken because this class's GetText would put the resolved file where the
  // public identifier belongs.
  MkHandle* text = MkEntity::GetText();
  // A written file outranks the public identifier: an entity of kind 778 that has one is declared
  // with the system word and that file.
  if (!written && m_idKind == kIdPublic) {
    out->AppendHandle(syntax->GetReservedWord(MkEntityWord::kPublic));
    appendSeparator();
    MkAppendLiteral(*out, *syntax, ExternalEntityTextOf(text), false);
    if (HasText(m_systemId.get())) {
      appendSeparator();
      MkAppendLiteral(*out, *syntax, ExternalEntityTextOf(m_systemId.get()), false);
    }
    return out;
  }
  out->AppendHandle(syntax->GetReservedWord(MkEntityWord::kSystem));
  appendSeparator();
  if (written) {
    MkAppendLiteral(*out, *syntax, ExternalEntityTextOf(written), false);
  } else if (text) {
    MkAppendLiteral(*out, *syntax, ExternalEntityTextOf(text), false);
  } else {
    // Without any text a literal still follows the reserved word: it holds one separator
    // character, or nothing when the syntax gave code 0.
    MkAppendLiteral(*out, *syntax, std::string(separator ? 1 : 0, static_cast<char>(separator)), false);
  }
  return out;
}

void MkExternalEntity::ClearIdentifiers() {
  m_idKind = kMkUnset;
  ExternalEntityReplace(m_systemId, nullptr);
  m_dataKind = kMkUnset;
  ExternalEntityReplace(m_notationName, nullptr);
}

std::int32_t MkExternalEntity::GetIdKind() const {
  return m_idKind;
}

std::int32_t MkExternalEntity::GetDataKind() const {
  return m_dataKind;
}

std::int32_t MkExternalEntity::GetUserValue() const {
  return m_userValue;
}

MkHandle* MkExternalEntity::GetSystemId() const {
  return m_systemId.get();
}

MkHandle* MkExternalEntity::GetFileIdentifier() const {
  // A public identifier is no file name: kind 778 with an empty system identifier gives null,
  // while kind 779 in the same state falls back to the text.
  if (m_idKind == kIdPublic) return HasText(m_systemId.get()) ? m_systemId.get() : nullptr;
  if (m_idKind != kIdSystem) return nullptr;
  if (HasText(m_systemId.get())) return m_systemId.get();
  MkHandle* text = MkEntity::GetText();
  return HasText(text) ? text : nullptr;
}

void MkExternalEntity::SetSystemId(MkOwner<MkHandle> systemId) {
  ExternalEntityReplace(m_systemId, std::move(systemId));
}

void MkExternalEntity::SetNotationName(MkOwner<MkHandle> name) {
  ExternalEntityReplace(m_notationName, std::move(name));
}

void MkExternalEntity::SetIdKind(std::int32_t kind) {
  m_idKind = kind;
}

void MkExternalEntity::SetDataKind(std::int32_t kind) {
  m_dataKind = kind;
}

// Sets text and kind together because GetText reads the one by the other; the system identifier
// and the notation name stay as they were.
void MkExternalEntity::ReplaceText(MkOwner<MkHandle> text, std::int32_t idKind) {
  SetText(std::move(text));
  SetIdKind(idKind);
}

void MkExternalEntity::SetUserValue(std::int32_t value) {
  m_userValue = value;
}
