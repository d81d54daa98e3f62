// The table style dialog ("styleTableDlog"): the list of table styles, the table models to
// choose from and the fields of the style shown. The style manager reads and fills the fields.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "app/MkDialogML.h"

class MkIList;
class MkListView;
class MkPopUp;
class MkStyleTable;

class MkStyleTableDial : public MkDialogML {
  VK_DECLARE_CLASS(MkStyleTableDial)
 public:
  static constexpr const char* kLayout = "styleTableDlog";

  MkStyleTableDial() = default;
  void Init() override;
  void Destroy() override;

  // Keeps both lists (the style manager's) and builds the window.
  virtual void Setup(MkManager* target, MkIList* styles, MkIList* models);
  void Build(MkVControl* owner) override;
  // The target shows the style at the row (1434).
  void ListSelected(std::int32_t row, vinstance* listView) override;
  // 1102, 1421, 1425, 1432 and 1433 go to the target.
  void Notify(std::int32_t command) override;

  virtual MkStyleTable* GetCurrentStyle() const { return m_current; }
  // Each 0 after resetting the field and telling the range, for a value outside it.
  virtual std::int16_t GetHeight();
  virtual std::int16_t GetWidth();
  virtual std::int16_t GetInset();
  virtual std::int16_t GetColumns();
  // Empty after telling that a style needs a name.
  virtual std::string GetSaveName();
  virtual std::int16_t GetModelId();
  virtual void SetList(MkIList* list, MkStyleTable* style);
  virtual void SetHeight(std::int16_t value);
  virtual void SetWidth(std::int16_t value);
  virtual void SetListNotify(bool on);
  virtual void SetInset(std::int16_t points);
  virtual void SetColumns(std::int16_t value);
  virtual void SetSaveName(const std::string& text);
  virtual void SetModelId(std::int16_t id);
  virtual void ShowStyle(MkStyleTable* style);

  // Whether a validated getter reset its field since the last call; clears the mark.
  bool TakeRefused() { return std::exchange(m_refused, false); }
  MkListView* GetListView() const { return m_listView; }

 private:
  bool m_refused = false;
  MkStyleTable* m_current = nullptr;  // the style manager's
  MkIList* m_styles = nullptr;        // the style manager's
  MkListView* m_listView = nullptr;   // the window's
  MkIList* m_models = nullptr;        // the style manager's
  MkPopUp* m_modelPopup = nullptr;    // the window's
};
