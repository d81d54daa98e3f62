/*
 * Adds a keyword number to an entity and carries it through copying and storage. Init, Clone, Read
 * and Write each do the entity's part first and the keyword after it, so stored fields are read
 * back in the order written.
 */
#include "dtd/MkBracketEnt.h"

#include "dtd/MkEntityLiteral.h"
#include "foundation/base/MkClassIds.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkObjectFactory.h"
#include "foundation/base/MkOwner.h"
#include "foundation/base/MkStream.h"

VK_DEFINE_CLASS(MkBracketEnt, MkEntity)

static MkClassIdRegistrar s_idBracketEnt{MkClassId::kBracketEnt, &MkMakeObject<MkBracketEnt>};

// This class's Init does not run here: the keyword gets kMkUnset from its member initializer.
MkBracketEnt::MkBracketEnt(MkHandle* text, std::intptr_t key)
    : MkEntity(kMkUnset, nullptr, text, kTypeBracket, key) {}

void MkBracketEnt::Init() {
  MkEntity::Init();
  m_keyword = kMkUnset;
}

std::int16_t MkBracketEnt::GetClassId() const {
  return MkClassId::kBracketEnt;
}

MkBracketEnt* MkBracketEnt::Clone() {
  auto copy = MkMake<MkBracketEnt>();
  CopyEntityInto(*copy);
  copy->m_keyword = m_keyword;
  return copy.release();
}

void MkBracketEnt::Read(MkStream& stream) {
  MkEntity::Read(stream);
  m_keyword = static_cast<std::int16_t>(stream.ReadInt32());
}

void MkBracketEnt::Write(MkStream& stream) {
  MkEntity::Write(stream);
  stream.WriteInt32(m_keyword);
}

MkHandle* MkBracketEnt::GetDeclarationText(MkDocSyntaxMgr* syntax) {
  auto* out = new MkHandle("");
  const MkHandle* text = GetText();
  // Without a syntax the result is an empty handle, not null. A null text is passed on as an empty
  // string.
  if (syntax)
    MkAppendEntityValue(*out, *syntax, text && text->GetText() ? *text->GetText() : std::string_view());
  return out;
}

std::int16_t MkBracketEnt::GetBracketKeyword() const {
  return m_keyword;
}

void MkBracketEnt::SetBracketKeyword(std::int16_t keyword) {
  m_keyword = keyword;
}
