/*
 * Switches one place in the tree between two forms: a node pointer, which is not owned, and an
 * index path, which is. Read leaves only the path, Bind turns it into a node, and Unbind turns the
 * node back into a path before the tree is replaced. At most one form is set at a time, so GetNode
 * answers null while a path is pending; Write accepts either.
 */
#include "dtd/MkTopLevel.h"

#include <limits>

#include "dtd/MkEddData.h"
#include "dtd/MkEddInfo.h"
#include "dtd/MkStoredCount.h"
#include "foundation/base/MkClassIds.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkObjectFactory.h"
#include "foundation/base/MkStream.h"

VK_DEFINE_CLASS(MkTopLevel, MkSharedData)

static MkClassIdRegistrar s_idTopLevel{MkClassId::kTopLevel, &MkMakeObject<MkTopLevel>};

void MkTopLevel::Init() {
  MkSharedData::Init();
  m_node = nullptr;
  m_pending = nullptr;
}

void MkTopLevel::Destroy() {
  m_pending.reset();
  MkSharedData::Destroy();
}

std::int16_t MkTopLevel::GetClassId() const {
  return MkClassId::kTopLevel;
}

void MkTopLevel::Read(MkStream& stream) {
  MkSharedData::Read(stream);
  m_node = nullptr;
  m_pending.reset();
  std::int32_t count = MkReadStoredCount16(stream, 2, "MkTopLevel::Read", "path step");
  m_pending = MkMake<MkIList>();
  for (std::int32_t i = 0; i < count; ++i) m_pending->AppendNumber(stream.ReadInt16());
}

void MkTopLevel::Write(MkStream& stream) {
  MkSharedData::Write(stream);
  // Owns a path made just for this write, so that storing does not leave a bound node with a
  // pending path.
  MkOwner<MkIList> made;
  MkIList* path = m_pending.get();
  if (!path && m_node) {
    made.reset(m_node->PathFromRoot());
    path = made.get();
  }
  std::int32_t count = path ? path->Count() : 0;
  // A position beyond 16 bits cannot be stored; the path then ends above it.
  std::int32_t kept = 0;
  // For the path 3, 40000, 2 the loop stops at 40000 with kept = 1, and the stream gets the count
  // 1 and the step 3.
  while (kept < count) {
    std::int32_t step = path->NumberAt(kept + 1);
    if (step < std::numeric_limits<std::int16_t>::min() || step > std::numeric_limits<std::int16_t>::max())
      break;
    ++kept;
  }
  stream.WriteInt16(static_cast<std::int16_t>(kept));
  for (std::int32_t p = 1; p <= kept; ++p) stream.WriteInt16(static_cast<std::int16_t>(path->NumberAt(p)));
}

MkEddData* MkTopLevel::GetNode() {
  return m_node;
}

void MkTopLevel::Bind() {
  if (!m_pending) return;
  auto* model = reinterpret_cast<MkEddInfo*>(GetKey());
  // Without a model the node becomes null, and the path is dropped all the same, so a second Bind
  // does nothing.
  m_node = model ? model->NodeAtPath(m_pending.get()) : nullptr;
  m_pending.reset();
}

void MkTopLevel::SetNode(MkEddData* node) {
  m_node = node;
  m_pending.reset();
}

void MkTopLevel::Unbind() {
  // Without a node, a path already pending stays, so a repeated Unbind does not lose the place.
  if (!m_node) return;
  m_pending.reset();
  m_pending.reset(m_node->PathFromRoot());
  m_node = nullptr;
}
