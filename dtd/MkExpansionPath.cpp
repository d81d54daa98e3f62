// The expansion path: frames pushed and popped with the nodes a full expansion builds.
#include "dtd/MkExpansionPath.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

#include "dtd/MkEddData.h"
#include "dtd/MkElement.h"
#include "foundation/base/MkIList.h"
#include "foundation/tree/MkNode.h"
#include "kit/core/vassert.h"

namespace {
// Past this many exclusions the inclusions are tested against a hash set, not the list.
constexpr std::size_t kLinearExclusions = 16;
// Spare room in a path text: the labels of the display-group names fit.
constexpr std::size_t kRoomAfterText = 48;

// Appends the ids of `from` that [begin, end of `ids`) does not hold yet, in their order.
void AddOnce(std::vector<std::int32_t>& ids, std::size_t begin, MkIList* from) {
  std::int32_t count = from ? from->Count() : 0;
  for (std::int32_t p = 1; p <= count; ++p) {
    std::int32_t id = from->NumberAt(p);
    if (std::find(ids.begin() + static_cast<std::ptrdiff_t>(begin), ids.end(), id) == ids.end())
      ids.push_back(id);
  }
}

std::uint32_t Offset(std::size_t size) {
  return static_cast<std::uint32_t>(size);
}

MkIList* AppendTo(MkIList* list, std::int32_t id) {
  if (!list) list = MkMake<MkIList>().release();
  list->AppendNumber(id);
  return list;
}
}  // namespace

// ---- steps ------------------------------------------------------------------------------------

MkExpansionPath::Step::Step(MkExpansionPath* path, MkEddData* node) : m_path(path), m_node(node) {
  if (!m_path || !m_node) return;
  std::vector<Frame>& frames = m_path->m_frames;
  if (!frames.empty() && frames.back().node == m_node) return;  // on top already
  try {
    if (!frames.empty() && frames.back().node == m_node->GetParent()) {
      m_at = frames.size();
      m_path->Push(m_node);
      m_made = Made::kPushed;
      return;
    }
    m_path->SetUpTo(m_node);
    m_at = frames.size() - 1;
    m_made = Made::kSetUp;
  } catch (...) {
    // A frame half pushed would answer wrongly; the steps still alive find the path empty.
    m_path->Clear();
    throw;
  }
}

MkExpansionPath::Step::~Step() {
  switch (m_made) {
    case Made::kSetUp:
      m_path->Clear();
      break;
    case Made::kPushed:
      // A path set up again below may have emptied it already.
      if (m_at < m_path->m_frames.size() && m_path->m_frames[m_at].node == m_node) m_path->PopTo(m_at);
      break;
    case Made::kNothing:
      break;
  }
}

// ---- building the path --------------------------------------------------------------------------

void MkExpansionPath::SetUpTo(MkData* node) {
  Clear();
  std::vector<MkData*> above;
  for (MkData* step = node; step; step = step->GetParent()) above.push_back(step);
  for (auto it = above.rbegin(); it != above.rend(); ++it) Push(*it);
}

void MkExpansionPath::Push(MkData* node) {
  VAREK_ASSERT(m_frames.empty() ? !node->GetParent() : m_frames.back().node == node->GetParent());
  Frame frame;
  frame.node = node;
  if (auto* treeNode = vcast<MkNode>(node)) {
    frame.counted = true;
    frame.elementId = treeNode->GetElementId();
    std::int32_t& count = m_elementCounts[frame.elementId];
    frame.recursive = count > 0;
    ++count;
  }
  frame.edd = vcast<MkEddData>(node);
  frame.exclusionsBegin = Offset(m_exclusions.size());
  frame.inclusionsBegin = Offset(m_inclusions.size());
  frame.takesExceptions = frame.edd && MkEddData::TakesExceptions(frame.edd->GetContentType());
  if (frame.takesExceptions) {
    // The exceptions gather along the nodes that take them, up to the first that does not.
    const Frame* parent = m_frames.empty() ? nullptr : &m_frames.back();
    if (parent && parent->takesExceptions) {
      frame.exclusionsBegin = parent->exclusionsBegin;
      frame.inclusionsBegin = parent->inclusionsBegin;
    }
    MkEddData* edd = frame.edd;
    // A group node or a recursive one adds nothing of its own.
    if (edd->IsNamed() && !edd->IsExceptionGroup() && !frame.recursive) {
      const MkElement* definition = edd->GetDefinition();
      AddOnce(m_exclusions, frame.exclusionsBegin, definition->GetExclusions());
      AddOnce(m_inclusions, frame.inclusionsBegin, definition->GetInclusions());
    }
  }
  frame.exclusionsEnd = Offset(m_exclusions.size());
  frame.inclusionsEnd = Offset(m_inclusions.size());
  m_frames.push_back(frame);
}

void MkExpansionPath::PopTo(std::size_t at) {
  while (m_frames.size() > at) {
    const Frame& frame = m_frames.back();
    if (frame.counted) {
      auto it = m_elementCounts.find(frame.elementId);
      if (--it->second == 0) m_elementCounts.erase(it);
    }
    const Frame* parent = m_frames.size() >= 2 ? &m_frames[m_frames.size() - 2] : nullptr;
    m_exclusions.resize(parent ? parent->exclusionsEnd : 0);
    m_inclusions.resize(parent ? parent->inclusionsEnd : 0);
    if (m_texts == m_frames.size()) {
      m_text.resize(parent ? parent->textEnd : 0);
      m_texts = m_frames.size() - 1;
    }
    m_frames.pop_back();
  }
}

void MkExpansionPath::Clear() {
  m_frames.clear();
  m_elementCounts.clear();
  m_exclusions.clear();
  m_inclusions.clear();
  m_text.clear();
  m_texts = 0;
}

// ---- answers ----------------------------------------------------------------------------------

const MkExpansionPath::Frame* MkExpansionPath::FrameOf(const MkData* node) const {
  std::size_t size = m_frames.size();
  if (!node || size == 0) return nullptr;
  if (m_frames[size - 1].node == node) return &m_frames[size - 1];
  if (size >= 2 && m_frames[size - 2].node == node) return &m_frames[size - 2];
  return nullptr;
}

bool MkExpansionPath::Holds(const MkData* node) const {
  return FrameOf(node) != nullptr;
}

bool MkExpansionPath::HasElementAtOrAbove(const MkData* node, std::intptr_t id) const {
  const Frame* frame = FrameOf(node);
  if (!frame || id < std::numeric_limits<std::int32_t>::min() ||
      id > std::numeric_limits<std::int32_t>::max())
    return false;
  auto elementId = static_cast<std::int32_t>(id);
  auto it = m_elementCounts.find(elementId);
  std::int32_t count = it == m_elementCounts.end() ? 0 : it->second;
  // The counts take in the top; the node below it does not see the top's element.
  const Frame& top = m_frames.back();
  if (frame != &top && top.counted && top.elementId == elementId) --count;
  return count > 0;
}

bool MkExpansionPath::IsRecursive(const MkData* node) const {
  const Frame* frame = FrameOf(node);
  return frame && frame->recursive;
}

MkIList* MkExpansionPath::ExceptionIds(const MkData* node, bool inclusions) const {
  const Frame* frame = FrameOf(node);
  if (!frame || !frame->takesExceptions) return nullptr;
  auto excludedBegin = m_exclusions.begin() + static_cast<std::ptrdiff_t>(frame->exclusionsBegin);
  auto excludedEnd = m_exclusions.begin() + static_cast<std::ptrdiff_t>(frame->exclusionsEnd);
  MkIList* list = nullptr;
  if (!inclusions) {
    for (auto it = excludedBegin; it != excludedEnd; ++it) list = AppendTo(list, *it);
    return list;
  }
  std::unordered_set<std::int32_t> excludedSet;
  bool hashed = frame->exclusionsEnd - frame->exclusionsBegin > kLinearExclusions;
  if (hashed) excludedSet.insert(excludedBegin, excludedEnd);
  for (std::size_t i = frame->inclusionsBegin; i < frame->inclusionsEnd; ++i) {
    std::int32_t id = m_inclusions[i];
    bool excluded =
        hashed ? excludedSet.count(id) != 0 : std::find(excludedBegin, excludedEnd, id) != excludedEnd;
    if (!excluded) list = AppendTo(list, id);
  }
  return list;
}

std::string MkExpansionPath::PathText(const MkData* node) {
  const Frame* frame = FrameOf(node);
  if (!frame) return std::string();
  auto at = static_cast<std::size_t>(frame - m_frames.data());
  MakeTexts(at);
  const Frame& made = m_frames[at];
  // With room for what the display-group names put after a path, so that they need no copy.
  std::string text;
  text.reserve(made.textEnd - made.textBegin + kRoomAfterText);
  text.append(m_text, made.textBegin, made.textEnd - made.textBegin);
  return text;
}

void MkExpansionPath::MakeTexts(std::size_t through) {
  // A node's path is its parent's with its own step after a "."; it stops above a node whose
  // step is 0 (the root) and at a parent that is no definition node.
  for (; m_texts <= through; ++m_texts) {
    Frame& frame = m_frames[m_texts];
    frame.textBegin = frame.textEnd = Offset(m_text.size());
    std::int32_t step = frame.edd ? frame.edd->IndexInParentOrGroup() : 0;
    if (step == 0) continue;
    const Frame* parent = m_texts > 0 ? &m_frames[m_texts - 1] : nullptr;
    if (parent && parent->edd && parent->textEnd > parent->textBegin) {
      frame.textBegin = parent->textBegin;
      m_text += '.';
    }
    m_text += std::to_string(step);
    frame.textEnd = Offset(m_text.size());
  }
}
