/*
 * Holds an entity's kind, type, text and key, and builds the markup that declares it from the
 * delimiters and reserved words of a document's syntax. WriteDeclaration gets that syntax from the
 * document's services and has MakeDeclaration join the parts; GetDeclarationText and
 * GetNotationName give null here, which leaves their parts out. SetValue1 raises the flag m_done
 * and WriteDeclaration clears it. The entity owns its text and first value, so their setters take
 * over what they are given.
 */
#include "dtd/MkEntity.h"

#include <memory>
#include <string>

#include "dtd/MkEntityWords.h"
#include "foundation/base/MkClassIds.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkObjectFactory.h"
#include "foundation/base/MkStream.h"
#include "foundation/ports/MkDocumentServices.h"
#include "syntax/MkCharClasses.h"
#include "syntax/MkDelimiterRoles.h"
#include "syntax/MkDocSyntaxMgr.h"

VK_DEFINE_CLASS(MkEntity, MkDecl)

static MkClassIdRegistrar s_idEntity{MkClassId::kEntity, &MkMakeObject<MkEntity>};

namespace {
void AppendCharOf(MkHandle& out, MkDocSyntaxMgr& syntax, std::uint16_t functionClass) {
  // Code 0 means the syntax has no character of this class, and then nothing is appended.
  if (std::uint8_t c = syntax.FirstCodeOfClass(static_cast<std::int16_t>(functionClass)))
    out.AppendChar(static_cast<char>(c));
}
}  // namespace

MkEntity::MkEntity(std::int32_t kind, MkHandle* name, MkHandle* text, std::int32_t type, std::intptr_t key)
    : MkDecl(name, key) {
  m_kind = kind;
  m_text.reset(text);
  m_value1 = nullptr;
  m_value2 = 0;
  m_done = 0;
  m_type = type;
}

void MkEntity::Init() {
  MkDecl::Init();
  m_text = nullptr;
  m_value1 = nullptr;
  m_value2 = 0;
  m_done = 0;
  m_kind = kMkUnset;
  m_type = kMkUnset;
}

void MkEntity::Destroy() {
  m_text.reset();
  m_value1.reset();
  MkDecl::Destroy();
}

std::int16_t MkEntity::GetClassId() const { return MkClassId::kEntity; }

// Name and text are duplicated because each entity deletes its own. The values, the flag and the
// attachment are not passed on: the clone starts with a null first value, 0 and flag 0.
MkEntity* MkEntity::Clone() {
  return new MkEntity(m_kind, CloneName(), m_text ? m_text->Clone() : nullptr, m_type, m_key);
}

void MkEntity::Read(MkStream& stream) {
  MkDecl::Read(stream);
  std::unique_ptr<std::string> text = stream.ReadString();
  // A null string leaves the entity without a text handle, while an empty string gives a handle
  // with empty text.
  m_text = text ? MkMake<MkHandle>(std::move(text)) : nullptr;
  m_kind = stream.ReadInt32();
  m_type = stream.ReadInt32();
}

void MkEntity::Write(MkStream& stream) {
  MkDecl::Write(stream);
  stream.WriteString(m_text ? m_text->GetText() : nullptr);
  stream.WriteInt32(m_kind);
  stream.WriteInt32(m_type);
}

void MkEntity::SetKey(std::intptr_t key) { m_key = key; }

// Unlike Clone, this also copies the attachment and the numbered values, except m_value1, which
// stays as it was in `copy`, as does m_done.
void MkEntity::CopyEntityInto(MkEntity& copy) const {
  copy.SetName(MkAdopt(CloneName()));
  copy.m_value = m_value;
  copy.m_value2 = m_value2;
  copy.m_value3 = m_value3;
  copy.m_value4 = m_value4;
  copy.CopyAttachment(this);
  copy.m_text = m_text ? MkAdopt(m_text->Clone()) : nullptr;
  copy.m_kind = m_kind;
  copy.m_type = m_type;
  copy.m_key = m_key;
}

MkHandle* MkEntity::GetDeclName() const { return GetName(); }

MkHandle* MkEntity::GetText() const { return m_text.get(); }

std::int32_t MkEntity::GetKind() const { return m_kind; }

MkHandle* MkEntity::GetNotationName() const { return nullptr; }

void MkEntity::Rename(MkHandle* name) {
  SetName(MkAdopt(name));
  MarkChanged(0, nullptr);
}

MkHandle* MkEntity::GetDeclarationText(MkDocSyntaxMgr*) { return nullptr; }

std::int32_t MkEntity::GetEntityType() const { return m_type; }

void MkEntity::SetKind(std::int32_t kind) { m_kind = kind; }

void MkEntity::SetEntityType(std::int32_t type) { m_type = type; }

void MkEntity::SetText(MkOwner<MkHandle> text) {
  // Handed back its own text, the entity keeps it as it is.
  if (text == m_text)
    (void)text.release();
  else
    m_text = std::move(text);
  // The change is marked even for the same handle, whose characters may have been edited in place.
  MarkChanged(0, nullptr);
}

std::int32_t MkEntity::GetFlag() const { return m_done; }

void MkEntity::SetFlag(std::int32_t flag) { m_done = flag; }

MkBasicData* MkEntity::GetValue1() const { return m_value1.get(); }

void MkEntity::SetValue1(MkOwner<MkBasicData> value) {
  if (value == m_value1)
    (void)value.release();
  else
    m_value1 = std::move(value);
  // Raised for a null value too.
  m_done = 1;
}

std::intptr_t MkEntity::GetValue2() const { return m_value2; }

void MkEntity::SetValue2(std::intptr_t value) { m_value2 = value; }

// The caller owns the result, which is empty, not null, without a syntax. With "<!", ">", the word
// ENTITY and the name logo, this class gives "<!ENTITY logo  >" between the record start and end
// characters; the second space follows the absent declaration text.
MkHandle* MkEntity::MakeDeclaration(MkDocSyntaxMgr* syntax) {
  auto* out = new MkHandle("");
  if (!syntax) return out;
  auto appendDelimiter = [&](std::int16_t role) {
    if (MkHandle* text = syntax->GetDelimiterString(role)) out->AppendHandle(text);
  };
  auto separator = [&] { AppendCharOf(*out, *syntax, MkCharClass::kSpace); };
  AppendCharOf(*out, *syntax, MkCharClass::kRS);
  appendDelimiter(MkDelimRole::kMdo);
  out->AppendHandle(syntax->GetReservedWord(MkEntityWord::kEntity));
  separator();
  out->AppendHandle(GetName());
  separator();
  // This handle is deleted here, so GetDeclarationText must hand out a new one; the notation name
  // below is only borrowed.
  std::unique_ptr<MkHandle> declaration(GetDeclarationText(syntax));
  if (declaration) out->AppendHandle(declaration.get());
  separator();
  if (MkHandle* notation = GetNotationName()) {
    out->AppendHandle(syntax->GetReservedWord(MkEntityWord::kNdata));
    separator();
    out->AppendHandle(notation);
    separator();
  }
  // XML has no markup declaration close of its own: its declarations close with the tag close.
  MkHandle* close = syntax->GetDelimiterString(MkDelimRole::kMdc);
  if (!close || !close->IsNotEmpty()) close = syntax->GetDelimiterString(MkDelimRole::kTagc);
  out->AppendHandle(close);
  AppendCharOf(*out, *syntax, MkCharClass::kRE);
  return out;
}

void MkEntity::WriteDeclaration(std::intptr_t, std::intptr_t, MkStream& stream, MkManager* doc) {
  MkDocumentServices* services = MkDocumentServices::Of(doc);
  MkDocSyntaxMgr* syntax = services ? services->GetDocSyntaxMgr() : nullptr;
  if (syntax) {
    std::unique_ptr<MkHandle> declaration(MakeDeclaration(syntax));
    declaration->WriteText(stream);
  }
  // Cleared even when no syntax was found and nothing was written.
  m_done = 0;
}
