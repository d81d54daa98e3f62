// A table style: a style (its value the table's inset) with a row height, a column width, a
// number of columns and the table model that lays an element's children out as a table.
#pragma once

#include <cstdint>
#include <utility>

#include "views/MkTableModel.h"

class MkStyleTable : public MkStyle {
  VK_DECLARE_CLASS(MkStyleTable)
 public:
  MkStyleTable() = default;
  // Kind 102, height 18, width 90, 2 columns, model 304.
  MkStyleTable(std::int32_t id, MkOwner<MkHandle> name);
  // 2 columns for kind 103, else -1 (not set).
  MkStyleTable(std::int32_t id, MkOwner<MkHandle> name, std::int32_t kind, std::int16_t model);

  void Init() override;
  std::int16_t GetClassId() const override;
  void Read(MkStream& stream) override;
  void Write(MkStream& stream) override;

  virtual std::int16_t GetRowHeight() const;
  virtual std::int16_t GetColumnWidth() const;
  virtual std::int16_t GetColumnCount() const;
  // (the columns when the model takes the path, else 1; the model's cell code for it).
  virtual std::pair<std::int16_t, std::int16_t> CellLayout(const MkTableModel::Path& path) const;
  virtual std::int16_t GetTableModel() const;
  virtual void SetRowHeight(std::int16_t value);
  virtual void SetColumnWidth(std::int16_t value);
  virtual void SetColumnCount(std::int16_t value);
  virtual void SetTableModel(std::int16_t id);

  static constexpr std::int16_t kDefaultHeight = 18;
  static constexpr std::int16_t kDefaultWidth = 90;
  static constexpr std::int16_t kDefaultColumns = 2;
  static constexpr std::int16_t kColumnsUnset = -1;

 private:
  std::int16_t m_rowHeight = kDefaultHeight;
  std::int16_t m_columnWidth = kDefaultWidth;
  std::int16_t m_columns = kDefaultColumns;
  std::int16_t m_model = 304;
};
