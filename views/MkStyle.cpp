/*
 * Holds a style's name, id, kind, value and optional adornment text, and saves and restores them.
 * Read and Write go through the same fields in the same order, so a change to one needs its match
 * in the other. The registrar ties the class id to a maker, through which a plain style is built
 * by id.
 */
#include "views/MkStyle.h"

#include "foundation/base/MkClassIds.h"
#include "foundation/base/MkObjectFactory.h"
#include "foundation/base/MkStream.h"

VK_DEFINE_CLASS(MkStyle, MkSharedData)

namespace {
MkBasicData* MakePlainStyle() {
  // The constructor without arguments does not call Init, so it is called here; a failed
  // allocation answers null.
  auto* style = new (std::nothrow) MkStyle();
  if (style) style->Init();
  return style;
}
MkClassIdRegistrar s_idPlainStyle{MkClassId::kStyle, &MakePlainStyle};
}  // namespace

MkStyle::MkStyle(std::int32_t id, MkOwner<MkHandle> name, std::int32_t kind) {
  // Init comes first, as it clears the fields set below.
  Init();
  m_id = id;
  m_name = std::move(name);
  m_kind = kind;
}

void MkStyle::Init() {
  MkSharedData::Init();
  m_name.reset();
  m_adornText.reset();
  m_id = 0;
  m_kind = 0;
  m_value = 0;
}

void MkStyle::Destroy() {
  m_name.reset();
  m_adornText.reset();
  MkSharedData::Destroy();
}

std::int16_t MkStyle::GetClassId() const { return MkClassId::kStyle; }

void MkStyle::Read(MkStream& stream) {
  MkSharedData::Read(stream);
  std::unique_ptr<std::string> name = stream.ReadString();
  m_name = name ? MkMake<MkHandle>(std::move(name)) : nullptr;
  m_id = stream.ReadInt32();
  m_kind = stream.ReadInt32();
  m_value = stream.ReadInt32();
  m_adornText.reset();
  if (stream.ReadInt32() != 0) {
    std::unique_ptr<std::string> text = stream.ReadString();
    if (text) m_adornText = MkMake<MkHandle>(std::move(text));
  }
}

void MkStyle::Write(MkStream& stream) {
  MkSharedData::Write(stream);
  stream.WriteString(m_name ? m_name->GetText() : nullptr);
  stream.WriteInt32(m_id);
  stream.WriteInt32(m_kind);
  stream.WriteInt32(m_value);
  // A handle without text counts as none: the flag is then 0 and Read expects no string after it.
  const bool adorned = m_adornText && m_adornText->GetText();
  stream.WriteInt32(adorned ? 1 : 0);
  if (adorned) stream.WriteString(m_adornText->GetText());
}

MkHandle* MkStyle::GetAdornText() const { return m_adornText.get(); }
std::int32_t MkStyle::GetKind() const { return m_kind; }
const vtextStyle* MkStyle::GetKitStyle() { return nullptr; }
// The member and the stream hold 32 bits; this answers the low 16, as GetId does.
std::int16_t MkStyle::GetValue() const { return static_cast<std::int16_t>(m_value); }
MkHandle* MkStyle::GetName() const { return m_name.get(); }
std::int16_t MkStyle::GetId() const { return static_cast<std::int16_t>(m_id); }

void MkStyle::SetAdornText(const MkHandle* text) {
  if (!text || !text->GetText() || text->GetText()->empty()) {
    m_adornText.reset();
    return;
  }
  // The copy is made before the old handle goes, so the style's own adornment text may be passed
  // in.
  m_adornText = MkMake<MkHandle>(std::string_view(*text->GetText()));
}

void MkStyle::SetKind(std::int32_t kind) { m_kind = kind; }
void MkStyle::SetValue(std::int16_t value) { m_value = value; }
void MkStyle::SetName(MkOwner<MkHandle> name) { m_name = std::move(name); }
void MkStyle::SetId(std::int16_t id) { m_id = id; }

std::string MkStyle::NameText() const {
  return m_name && m_name->GetText() ? *m_name->GetText() : std::string();
}

std::string MkStyle::AdornText() const {
  return m_adornText && m_adornText->GetText() ? *m_adornText->GetText() : std::string();
}
