// The text style dialog ("styleTextDlog"): the list of text styles and the fields of the one
// shown. It changes no style itself: the style manager reads the fields when the user sets a
// style and fills them when one is shown. Insets are typed in millimetres, held in points.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "app/MkDialogML.h"
#include "app/MkFontChooser.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkOwner.h"

class MkListView;
class MkPopUp;
class MkStyleText;
class vfont;

class MkStyleEditDial : public MkDialogML, public MkFontChooser::Owner {
  VK_DECLARE_CLASS(MkStyleEditDial)
 public:
  static constexpr const char* kLayout = "styleTextDlog";
  // The inset's range in millimetres.
  static constexpr std::int32_t kInsetMax = 400;

  MkStyleEditDial() = default;
  void Init() override;
  void Destroy() override;

  // Keeps the list (the style manager's), builds the window with the style manager as target
  // and has the main window lead it.
  virtual void Setup(MkManager* target, MkIList* styles);
  void Build(MkVControl* owner) override;
  // The target shows the style at the row (1422).
  void ListSelected(std::int32_t row, vinstance* listView) override;
  // 1423 chooses a font; 1102 goes to the target.
  void Notify(std::int32_t command) override;

  bool FontChosen(const vfont* font) override;
  virtual const vfont* GetFont() const { return m_font; }
  virtual MkStyleText* GetCurrentStyle() const { return m_current; }
  virtual std::string GetAdornText();
  // Empty after telling that a style needs a name.
  virtual std::string GetSaveName();
  virtual bool GetBold();
  virtual std::int32_t GetColourCode();
  // Points; 0 after resetting the field and telling the range, for a value outside 0 to 400 mm.
  virtual std::int16_t GetInset();
  virtual bool GetItalic();
  // 0 left (also when none is chosen), 1 right, 2 centre, 3 full.
  virtual std::int16_t GetJustification();
  virtual bool GetUnderline();
  // Runs the font chooser over this dialog.
  virtual void ChooseFont();
  virtual void SetList(MkIList* list, MkStyleText* style);
  virtual void SetListNotify(bool on);
  virtual void SetAdornText(const std::string& text);
  virtual void SetSaveName(const std::string& text);
  virtual void SetBold(bool on);
  virtual void SetColourCode(std::int32_t code);
  virtual void SetFont(const vfont* font);
  // Shows the millimetres.
  virtual void SetInset(std::int16_t points);
  virtual void SetItalic(bool on);
  virtual void SetJustification(std::int16_t value);
  virtual void SetUnderline(bool on);
  virtual void ShowStyle(MkStyleText* style);
  virtual void ClearListSelection();

  // Whether a validated getter reset its field since the last call; clears the mark.
  bool TakeRefused() { return std::exchange(m_refused, false); }
  MkListView* GetListView() const { return m_listView; }
  MkIList* GetList() const { return m_styles; }

 private:
  bool m_refused = false;
  MkStyleText* m_current = nullptr;  // the style manager's
  MkIList* m_styles = nullptr;       // the style manager's
  MkListView* m_listView = nullptr;  // the window's
  const vfont* m_font = nullptr;     // the kit's, shared
  MkOwner<MkIList> m_colours;        // the colour popup's names
};
