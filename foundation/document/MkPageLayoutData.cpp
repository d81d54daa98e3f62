/*
 * Holds a page's header and footer titles, their page number and date settings and four margins,
 * and stores and copies them. Init gives each title an empty handle, which Clone and the title
 * setters use without a null check. Write and Read must go through the same fields in the same
 * order, since the values carry no names: the base data, two titles as text objects, four single
 * bytes, then four 32-bit margins.
 */
#include "foundation/document/MkPageLayoutData.h"

#include <memory>
#include <string>

#include "foundation/base/MkClassIds.h"
#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkObjectFactory.h"
#include "foundation/base/MkStream.h"
#include "foundation/document/MkDataText.h"

VK_DEFINE_CLASS(MkPageLayoutData, MkBasicData)

static MkClassIdRegistrar s_idPageLayoutData{MkClassId::kPageLayoutData, &MkMakeObject<MkPageLayoutData>};

namespace {

// Titles travel as text objects made for the write.
void WriteTitle(MkStream& stream, const MkHandle* title) {
  // A temporary without owner or key, so setting its text reaches no document. A missing or empty
  // title leaves it empty, but the object is still written, which keeps the two titles in step for
  // Read.
  MkDataText text(nullptr, 0);
  const std::string* characters = title ? title->GetText() : nullptr;
  if (characters && !characters->empty())
    text.SetText(std::make_unique<std::string>(*characters), nullptr, true, false);
  stream.WriteObject(&text);
}

// An object without text, or no object, gives an empty title.
MkOwner<MkHandle> ReadTitle(MkStream& stream) {
  MkDroppedObject object(stream.ReadObject());
  auto* text = vcast<MkDataText>(object.get());
  // GetString gives null for an empty text, hence the second check below. The characters are a
  // copy of their own, apart from the object that was read.
  MkDataText::Text characters = text ? text->GetString() : nullptr;
  return MkMake<MkHandle>(characters ? std::string_view(*characters) : std::string_view());
}

}  // namespace

void MkPageLayoutData::Init() {
  MkBasicData::Init();
  m_headerTitle = MkMake<MkHandle>("");
  m_footerTitle = MkMake<MkHandle>("");
  m_headerPageNo = m_headerDate = m_footerPageNo = m_footerDate = 0;
  m_top = m_left = m_bottom = m_right = kDefaultMargin;
}

// The handles are null afterwards, so the title setters and Clone need another Init first.
void MkPageLayoutData::Destroy() {
  m_headerTitle.reset();
  m_footerTitle.reset();
  MkBasicData::Destroy();
}

std::int16_t MkPageLayoutData::GetClassId() const {
  return MkClassId::kPageLayoutData;
}

MkPageLayoutData* MkPageLayoutData::Clone() {
  MkOwner<MkPageLayoutData> copy = MkMake<MkPageLayoutData>();
  // The text is assigned into the handles the copy already has, so the two layouts share no title
  // and can be edited apart.
  copy->m_headerTitle->Assign(m_headerTitle.get());
  copy->m_footerTitle->Assign(m_footerTitle.get());
  copy->m_headerPageNo = m_headerPageNo;
  copy->m_headerDate = m_headerDate;
  copy->m_footerPageNo = m_footerPageNo;
  copy->m_footerDate = m_footerDate;
  copy->SetMargins(m_top, m_left, m_bottom, m_right);
  return copy.release();
}

void MkPageLayoutData::Read(MkStream& stream) {
  MkBasicData::Read(stream);
  m_headerTitle = ReadTitle(stream);
  m_footerTitle = ReadTitle(stream);
  m_headerPageNo = stream.ReadByteValue();
  m_headerDate = stream.ReadByteValue();
  m_footerPageNo = stream.ReadByteValue();
  m_footerDate = stream.ReadByteValue();
  m_top = stream.ReadInt32();
  m_left = stream.ReadInt32();
  m_bottom = stream.ReadInt32();
  m_right = stream.ReadInt32();
}

void MkPageLayoutData::Write(MkStream& stream) {
  MkBasicData::Write(stream);
  WriteTitle(stream, m_headerTitle.get());
  WriteTitle(stream, m_footerTitle.get());
  // Each of these four values is cut to its low eight bits on the way out.
  stream.WriteByte(static_cast<std::uint8_t>(m_headerPageNo));
  stream.WriteByte(static_cast<std::uint8_t>(m_headerDate));
  stream.WriteByte(static_cast<std::uint8_t>(m_footerPageNo));
  stream.WriteByte(static_cast<std::uint8_t>(m_footerDate));
  stream.WriteInt32(m_top);
  stream.WriteInt32(m_left);
  stream.WriteInt32(m_bottom);
  stream.WriteInt32(m_right);
}

// The caller provides room for four values. The order is that of SetMargins: after SetMargins(10,
// 20, 30, 40), out[1] is 20, the left margin.
void MkPageLayoutData::GetMargins(std::int32_t out[4]) const {
  out[0] = m_top;
  out[1] = m_left;
  out[2] = m_bottom;
  out[3] = m_right;
}

void MkPageLayoutData::SetHeaderTitle(std::string_view text) {
  m_headerTitle->AssignText(text);
}

void MkPageLayoutData::SetFooterTitle(std::string_view text) {
  m_footerTitle->AssignText(text);
}

void MkPageLayoutData::SetMargins(std::int32_t top, std::int32_t left, std::int32_t bottom,
                                  std::int32_t right) {
  m_top = top;
  m_left = left;
  m_bottom = bottom;
  m_right = right;
}
