/*
 * Adds one keyword code to a shorthand and carries it through construction, cloning and storage,
 * leaving the rest to the base class.
 */
#include "dtd/MkSHKeyword.h"

#include "foundation/base/MkClassIds.h"
#include "foundation/base/MkObjectFactory.h"
#include "foundation/base/MkStream.h"

VK_DEFINE_CLASS(MkSHKeyword, MkShorthand)

static MkClassIdRegistrar s_idSHKeyword{MkClassId::kSHKeyword, &MkMakeObject<MkSHKeyword>};

MkSHKeyword::MkSHKeyword(MkHandle* text, std::int32_t keyword, std::intptr_t key)
    : MkShorthand(kMkUnset, nullptr, text, kTypeKeyword, key), m_keyword(keyword) {}

std::int16_t MkSHKeyword::GetClassId() const {
  return MkClassId::kSHKeyword;
}

MkSHKeyword* MkSHKeyword::Clone() {
  MkOwner<MkSHKeyword> copy = MkMake<MkSHKeyword>();
  CopyShorthandInto(*copy);
  copy->m_keyword = m_keyword;
  return copy.release();
}

void MkSHKeyword::Read(MkStream& stream) {
  // The base fields come first, as Write stores them; a change to one side needs the same change
  // in the other.
  MkShorthand::Read(stream);
  m_keyword = stream.ReadInt32();
}

void MkSHKeyword::Write(MkStream& stream) {
  MkShorthand::Write(stream);
  stream.WriteInt32(m_keyword);
}
