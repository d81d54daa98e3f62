/*
 * Implements an entity that carries replacement text and a data-text code. The constructors differ
 * only in the kind, name and type they pass down to MkEntity; the code is set separately. Cloning
 * is split in two so that a derived class such as MkSHKeyword can copy these fields into an object
 * of its own class.
 */
#include "dtd/MkShorthand.h"

#include "dtd/MkEntityLiteral.h"
#include "foundation/base/MkClassIds.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkObjectFactory.h"
#include "foundation/base/MkStream.h"

VK_DEFINE_CLASS(MkShorthand, MkEntity)

static MkClassIdRegistrar s_idShorthand{MkClassId::kShorthand, &MkMakeObject<MkShorthand>};

MkShorthand::MkShorthand(MkHandle* text, std::intptr_t key)
    : MkEntity(kMkUnset, nullptr, text, kTypeShorthand, key) {}

MkShorthand::MkShorthand(std::int32_t kind, MkHandle* name, MkHandle* text, std::intptr_t key)
    : MkEntity(kind, name, text, kTypeShorthand, key) {}

MkShorthand::MkShorthand(std::int32_t kind, MkHandle* name, MkHandle* text, std::int32_t type,
                         std::intptr_t key)
    : MkEntity(kind, name, text, type, key) {}

std::int16_t MkShorthand::GetClassId() const {
  return MkClassId::kShorthand;
}

void MkShorthand::CopyShorthandInto(MkShorthand& copy) const {
  CopyEntityInto(copy);
  copy.m_dataTextCode = m_dataTextCode;
}

MkShorthand* MkShorthand::Clone() {
  MkOwner<MkShorthand> copy = MkMake<MkShorthand>();
  CopyShorthandInto(*copy);
  return copy.release();
}

void MkShorthand::Read(MkStream& stream) {
  // MkSHKeyword stores its keyword right after these fields, so a field added here moves its data
  // too.
  MkEntity::Read(stream);
  m_dataTextCode = stream.ReadInt16();
}

void MkShorthand::Write(MkStream& stream) {
  MkEntity::Write(stream);
  stream.WriteInt16(m_dataTextCode);
}

MkHandle* MkShorthand::GetDeclarationText(MkDocSyntaxMgr* syntax) {
  auto* out = new MkHandle("");
  const MkHandle* text = GetText();
  // Without a syntax manager nothing is appended, yet the caller still gets a new handle to own.
  // An entity without text passes an empty view.
  if (syntax)
    MkAppendEntityValue(*out, *syntax, text && text->GetText() ? *text->GetText() : std::string_view());
  return out;
}

std::int16_t MkShorthand::GetDataTextCode() const {
  return m_dataTextCode;
}

void MkShorthand::SetDataTextCode(std::int16_t code) {
  m_dataTextCode = code;
}
