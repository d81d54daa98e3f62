// A popdown: a row of texts shown one at a time, picked from a list that
// drops down.
#pragma once

#include <string>
#include <vector>

#include "kit/gui/vcontrol.h"

class vcomboPopdown : public vcontrol {
  VK_DECLARE_CLASS(vcomboPopdown)
 public:
  vcomboPopdown() = default;
  void Init() override;
  // "rows": [texts], "selected": a row counted from 1.
  void Load(const vresource& node) override;
  void InitCopy(const vdialogItem& source) override;

  int GetRowCount() const { return static_cast<int>(m_rows.size()); }
  // Rows past a smaller count are cut off; new rows are empty.
  void SetRowCount(int count);
  void AppendRow(std::string text);
  void SetRow(int row, std::string text);  // rows count from 0
  const std::string& GetRow(int row) const;
  void ClearRows();

  // The text shown now ("" when none), and the row shown (-1 for none).
  const std::string& GetText() const;
  int GetSelectedRow() const { return m_selected; }
  // Shows a row; -1 shows none. Tells nobody: only the user's choice does.
  void SelectRow(int row);
  // Shows the row with this text, when there is one.
  void SetText(const std::string& text);

  // The user picked another row: the base issues the popdown's command,
  // when it has one, along the window's road.
  virtual void TextChanged();

  // The shown row counted from 1, "0" for none.
  std::optional<std::string> GetValue() const override;
  bool SetValue(const std::string& value) override;
  vsize GetPreferredSize() const override;

 private:
  void Sync();
  std::vector<std::string> m_rows;
  int m_selected = -1;
  bool m_syncing = false;
};
