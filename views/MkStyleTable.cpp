/*
 * Holds the measures of a table style and answers, for a path of child positions, how many columns
 * it gets and which cell code. The model is kept as an id, and CellLayout looks it up in the style
 * manager on each call, so SetTableModel takes effect at the next one.
 */
#include "views/MkStyleTable.h"

#include "foundation/base/MkClassIds.h"
#include "foundation/base/MkStream.h"
#include "views/MkStyleCodes.h"
#include "views/MkStyleMgr.h"

VK_DEFINE_CLASS(MkStyleTable, MkStyle)

MkStyleTable::MkStyleTable(std::int32_t id, MkOwner<MkHandle> name)
    : MkStyle(id, std::move(name), MkStyleCode::kKindTable) {
  m_rowHeight = kDefaultHeight;
  m_columnWidth = kDefaultWidth;
  m_columns = kDefaultColumns;
  m_model = MkStyleCode::kModelCols;
}

MkStyleTable::MkStyleTable(std::int32_t id, MkOwner<MkHandle> name, std::int32_t kind, std::int16_t model)
    : MkStyle(id, std::move(name), kind) {
  m_rowHeight = kDefaultHeight;
  m_columnWidth = kDefaultWidth;
  // Kind 103 starts with 2 columns; another kind starts at -1, which CellLayout passes on as it is
  // when the model accepts the path.
  m_columns = kind == MkStyleCode::kKindTextTable ? kDefaultColumns : kColumnsUnset;
  m_model = model;
}

void MkStyleTable::Init() {
  MkStyle::Init();
  m_rowHeight = kDefaultHeight;
  m_columnWidth = kDefaultWidth;
  m_columns = kColumnsUnset;
  // After Init the style names no model and has no column count, unlike a newly constructed one,
  // which starts from the member defaults 304 and 2.
  m_model = static_cast<std::int16_t>(MkStyleCode::kNoId);
}

std::int16_t MkStyleTable::GetClassId() const { return MkClassId::kStyleTable; }

// The order must match Write: the base style's part, then height, width, columns and model. Each
// is stored as 32 bits and narrowed to the 16-bit field.
void MkStyleTable::Read(MkStream& stream) {
  MkStyle::Read(stream);
  m_rowHeight = static_cast<std::int16_t>(stream.ReadInt32());
  m_columnWidth = static_cast<std::int16_t>(stream.ReadInt32());
  m_columns = static_cast<std::int16_t>(stream.ReadInt32());
  m_model = static_cast<std::int16_t>(stream.ReadInt32());
}

void MkStyleTable::Write(MkStream& stream) {
  MkStyle::Write(stream);
  stream.WriteInt32(m_rowHeight);
  stream.WriteInt32(m_columnWidth);
  stream.WriteInt32(m_columns);
  stream.WriteInt32(m_model);
}

std::int16_t MkStyleTable::GetRowHeight() const { return m_rowHeight; }
std::int16_t MkStyleTable::GetColumnWidth() const { return m_columnWidth; }
std::int16_t MkStyleTable::GetColumnCount() const { return m_columns; }

std::pair<std::int16_t, std::int16_t> MkStyleTable::CellLayout(const MkTableModel::Path& path) const {
  MkStyleMgr* styles = MkStyleMgr::Instance();
  MkTableModel* model = styles ? styles->TableModelById(m_model) : nullptr;
  if (!model) return {1, MkStyleCode::kCellPlain};
  // With model 304 and 2 columns, the path {3} is accepted and gives {2, 201}, while the empty
  // path is not and gives {1, 202}.
  std::int16_t columns = model->Accepts(path) ? m_columns : std::int16_t{1};
  return {columns, model->Classify(path)};
}

std::int16_t MkStyleTable::GetTableModel() const { return m_model; }
void MkStyleTable::SetRowHeight(std::int16_t value) { m_rowHeight = value; }
void MkStyleTable::SetColumnWidth(std::int16_t value) { m_columnWidth = value; }
void MkStyleTable::SetColumnCount(std::int16_t value) { m_columns = value; }
void MkStyleTable::SetTableModel(std::int16_t id) { m_model = id; }
