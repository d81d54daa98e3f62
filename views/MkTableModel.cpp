/*
 * Judges a path of child positions by the rule that belongs to the model's id. Accepts and
 * Classify both switch on that id, so a new model needs a case in each; an id without one accepts
 * no path and classes it as plain. The rules look at the path's length, and the pattern rule also
 * at its first four numbers.
 */
#include "views/MkTableModel.h"

#include <algorithm>
#include <array>

#include "foundation/base/MkClassIds.h"
#include "views/MkStyleCodes.h"

VK_DEFINE_CLASS(MkTableModel, MkStyle)

namespace {

// The first four numbers, 0 where the path is shorter.
std::array<std::int32_t, 4> TableModelHead(const MkTableModel::Path& path) {
  std::array<std::int32_t, 4> head{};
  std::copy_n(path.begin(), std::min<std::size_t>(path.size(), 4), head.begin());
  return head;
}

bool TableModelPattern(const std::array<std::int32_t, 4>& e) {
  static constexpr std::array<std::int32_t, 4> kPatterns[] = {{1, 3, 5, 1}, {1, 3, 3, 2}, {1, 3, 4, 2}};
  // All four numbers must match. No pattern contains 0, so a path padded by TableModelHead, such
  // as {1, 3, 5} read as {1, 3, 5, 0}, never does.
  return std::find(std::begin(kPatterns), std::end(kPatterns), e) != std::end(kPatterns);
}

}  // namespace

MkTableModel::MkTableModel(std::int32_t id, MkOwner<MkHandle> name, std::int32_t kind)
    : MkStyle(id, std::move(name), kind) {}

void MkTableModel::Init() { MkStyle::Init(); }

std::int16_t MkTableModel::GetClassId() const { return MkClassId::kTableModel; }

bool MkTableModel::Accepts(const Path& path) const {
  switch (GetId()) {
    case MkStyleCode::kModelCals: return AcceptsPattern(path);
    case MkStyleCode::kModelRows: return AcceptsTwo(path);
    case MkStyleCode::kModelCols: return AcceptsOne(path);
    default: return false;
  }
}

bool MkTableModel::AcceptsPattern(const Path& path) const {
  // The path must go below a pattern: {1, 3, 5, 1, 2} is accepted, {1, 3, 5, 1} itself is not.
  return path.size() >= 5 && TableModelPattern(TableModelHead(path));
}

bool MkTableModel::AcceptsOne(const Path& path) const { return !path.empty(); }

bool MkTableModel::AcceptsTwo(const Path& path) const { return path.size() >= 2; }

// Works in step with Accepts: under each model the body cell sits one level above the shortest
// path accepted, and an accepted path is classed as plain.
std::int16_t MkTableModel::Classify(const Path& path) const {
  switch (GetId()) {
    case MkStyleCode::kModelCals: return ClassifyPattern(path);
    case MkStyleCode::kModelRows: return ClassifyOne(path);
    case MkStyleCode::kModelCols: return ClassifyNone(path);
    default: return MkStyleCode::kCellPlain;
  }
}

std::int16_t MkTableModel::ClassifyPattern(const Path& path) const {
  const std::array<std::int32_t, 4> e = TableModelHead(path);
  if (path.size() == 2 && e[0] == 1 && e[1] == 3) return MkStyleCode::kCellHead;
  // The length is checked because the head drops what follows the fourth number: {1, 3, 3, 2} is a
  // body cell, but {1, 3, 3, 2, 1} has the same head and is plain.
  if (path.size() == 4 && TableModelPattern(e)) return MkStyleCode::kCellBody;
  return MkStyleCode::kCellPlain;
}

std::int16_t MkTableModel::ClassifyNone(const Path& path) const {
  return path.empty() ? MkStyleCode::kCellBody : MkStyleCode::kCellPlain;
}

std::int16_t MkTableModel::ClassifyOne(const Path& path) const {
  return path.size() == 1 ? MkStyleCode::kCellBody : MkStyleCode::kCellPlain;
}
