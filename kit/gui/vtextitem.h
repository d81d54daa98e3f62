// A text item: one text (a line, or wrapped lines) drawn by its pane, that
// the user may edit when it accepts typing. Light: a pane holds many
// thousand; only the one being edited keeps a text store and a caret.
#pragma once

#include <memory>
#include <string>

#include "kit/core/vdialogItem.h"
#include "kit/core/vsentinel.h"
#include "kit/core/vtextRuler.h"

class vtext;
class vtextEngine;

class vtextitem : public vdialogItem {
  VK_DECLARE_CLASS(vtextitem)
 public:
  // What GetNumber answers for a text that is not a whole number.
  static constexpr long kNotANumber = -kMkNone;
  // The space between the item's edges and its text, on every side.
  static constexpr int kInset = 2;

  // Out of line, where the types of the parts it owns are known.
  vtextitem();
  void Init() override;
  void Destroy() override;
  // "text", "editable", "wrap", "align" ("left", "center", "right"),
  // "columns" (the width a layout gives it, in characters).
  void Load(const vresource& node) override;
  void InitCopy(const vdialogItem& source) override;

  const std::string& GetText() const { return m_text; }
  virtual void SetText(std::string text);
  long GetLength() const { return static_cast<long>(m_text.size()); }
  // The text as a whole decimal number, kNotANumber when it is not one.
  long GetNumber() const;

  bool AcceptsTyping() const { return m_typing; }
  void SetAcceptsTyping(bool typing);
  bool IsWrap() const { return m_wrap; }
  void SetWrap(bool wrap);
  vtextRuler::Justification GetJustification() const { return m_justification; }
  void SetJustification(vtextRuler::Justification justification);

  // The text's height at a width (lines times line height, wrapped when the
  // item wraps), and the width of its longest line.
  int TextHeightAt(int width) const;
  int TextWidth() const;

  // Selects bytes of the text while it is edited; nothing otherwise.
  void SelectRange(long start, long end);

  // The user changed the text; the base does nothing.
  virtual void TextChanged();

  bool HandleKey(const vkeystroke& key) override;
  bool HandleButtonDown(const vbuttonEvent& event) override;
  bool HandleDrag(const vbuttonEvent& event) override;
  bool HandleButtonUp(const vbuttonEvent& event) override;
  int IssueSelector(int selector, vcommandContext& context) override;
  void Focus() override;
  void Unfocus() override;
  void SetFont(const vfont* font) override;

  void Draw(vdrawContext& context) override;
  vsize GetPreferredSize() const override;
  std::optional<std::string> GetValue() const override { return m_text; }
  bool SetValue(const std::string& value) override;

 private:
  void StartEditing();
  void StopEditing();
  std::string m_text;
  bool m_typing = true;
  bool m_wrap = false;
  vtextRuler::Justification m_justification = vtextRuler::Justification::kLeft;
  int m_columns = 0;
  // Made while the text is edited.
  std::unique_ptr<vtext> m_store;
  std::unique_ptr<vtextEngine> m_engine;
};
