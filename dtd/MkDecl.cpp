// The declaration base: name, four values, attachment and their stored form.
#include "dtd/MkDecl.h"

#include <utility>

#include "foundation/base/MkClassIds.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkObjectFactory.h"
#include "foundation/base/MkStream.h"
#include "kit/core/vsentinel.h"

VK_DEFINE_CLASS(MkDecl, MkSharedData)

static MkClassIdRegistrar s_idDecl{MkClassId::kDecl, &MkMakeObject<MkDecl>};

MkDecl::MkDecl() = default;

namespace {
// A handle for a stored text, none for a stored -1.
MkHandle* ReadHandle(MkStream& stream) {
  std::unique_ptr<std::string> text = stream.ReadString();
  return text ? new MkHandle(std::move(text)) : nullptr;
}
}  // namespace

// During construction the virtual SetName resolves to this class's version, so a subclass override
// does not see this name.
MkDecl::MkDecl(MkHandle* name) : MkSharedData(nullptr) { SetName(MkAdopt(name)); }

MkDecl::MkDecl(MkHandle* name, std::intptr_t key) : MkSharedData(nullptr, key) { SetName(MkAdopt(name)); }

void MkDecl::Init() {
  MkSharedData::Init();
  m_name = nullptr;
  m_value = m_value2 = m_value3 = m_value4 = kMkUnset;
  m_attachment = nullptr;
}

void MkDecl::Destroy() {
  m_name.reset();
  m_attachment.reset();
  MkSharedData::Destroy();
}

std::int16_t MkDecl::GetClassId() const { return MkClassId::kDecl; }

// The fourth value comes before the two texts and the other three after them, as in Write;
// changing one side alone would shift the fields that follow.
void MkDecl::Read(MkStream& stream) {
  MkSharedData::Read(stream);
  m_value4 = stream.ReadInt32();
  // The setters free texts left from an earlier state, and a stored -1 leaves the name or
  // attachment null.
  SetName(MkAdopt(ReadHandle(stream)));
  SetAttachment(MkAdopt(ReadHandle(stream)));
  m_value = stream.ReadInt32();
  m_value2 = stream.ReadInt32();
  m_value3 = stream.ReadInt32();
}

void MkDecl::Write(MkStream& stream) {
  MkSharedData::Write(stream);
  stream.WriteInt32(m_value4);
  stream.WriteString(m_name ? m_name->GetText() : nullptr);
  stream.WriteString(m_attachment ? m_attachment->GetText() : nullptr);
  stream.WriteInt32(m_value);
  stream.WriteInt32(m_value2);
  stream.WriteInt32(m_value3);
}

void MkDecl::CopyAttachment(const MkDecl* other) {
  if (!other || !other->m_attachment) return;
  // Each declaration deletes the attachment it holds, so a shared handle would be deleted twice;
  // hence the clone.
  SetAttachment(MkAdopt(other->m_attachment->Clone()));
}

MkHandle* MkDecl::GetAttachment() const { return m_attachment.get(); }

std::int32_t MkDecl::GetValue() const { return m_value; }

MkHandle* MkDecl::GetName() const { return m_name.get(); }

MkHandle* MkDecl::CloneName() const { return m_name ? m_name->Clone() : nullptr; }

std::int32_t MkDecl::NameEquals(const MkHandle* handle) const {
  if (!m_name || !handle) return 0;
  return m_name->Equals(handle) ? 1 : 0;
}

void MkDecl::SetAttachment(MkOwner<MkHandle> handle) {
  // If the caller hands in the handle already held, two owners point at one object; the parameter
  // must let go, or its destructor would delete the text that stays in m_attachment.
  if (handle.get() == m_attachment.get()) {
    static_cast<void>(handle.release());
    return;
  }
  m_attachment = std::move(handle);
}

void MkDecl::SetValue(std::int32_t value) { m_value = value; }

void MkDecl::SetName(MkOwner<MkHandle> handle) {
  // As in SetAttachment, the parameter lets go of a handle already held, so it is not deleted on
  // return.
  if (handle.get() == m_name.get()) {
    static_cast<void>(handle.release());
    return;
  }
  m_name = std::move(handle);
}
