// A text view: shows and edits a text store (not a copy of it), with a
// caret and selection of its own, the store's styles and ruler, the kit's
// text commands and the system clipboard. Several views of one store each
// follow every change the others make.
#pragma once

#include <memory>
#include <string>

#include "kit/core/vdialogItem.h"
#include "kit/core/vtextRuler.h"

class vtext;
class vtextEngine;
class vtextSelection;

class vtextview : public vdialogItem {
  VK_DECLARE_CLASS(vtextview)
 public:
  // The kit's text commands, as selectors.
  static constexpr int kUndo = 20;
  static constexpr int kCut = 21;
  static constexpr int kCopy = 22;
  static constexpr int kPaste = 23;
  static constexpr int kClear = 24;
  static constexpr int kSelectAll = 39;

  // Out of line, where the types of the parts it owns are known.
  vtextview();
  void Init() override;
  void Destroy() override;
  // "text", "editable", "lines" (the height a layout gives it, in lines).
  void Load(const vresource& node) override;
  // The settings of the source; the copy shows a store of its own.
  void InitCopy(const vdialogItem& source) override;

  // The store shown (not owned); null shows a store of the view's own.
  void SetText(vtext* store);
  vtext* GetText() const;
  // The view's own selection of the store; its end is the caret.
  vtextSelection* GetSelection() const;
  // Selects bytes [start, end) of the store, never splitting a character.
  void SelectRange(long start, long end);
  long GetCaret() const;

  bool IsEditable() const;
  void SetEditable(bool editable);
  // Wrapping when the store has no ruler (which says itself).
  void SetWrap(bool wrap);
  // The width lines are laid out in; 0 (the default) follows the bounds.
  void SetLayoutWidth(int width);
  // What Return types: "\r", the system's line end, unless set otherwise.
  void SetLineEnd(std::string lineEnd);

  // The laid-out text: lines, their heights, all of them at the width now,
  // or at another width. Fixed metrics give exact numbers (vfont).
  int GetLineCount() const;
  int GetLineHeight(int line) const;
  int GetLineOf(long position) const;
  int GetTextHeight() const;
  int GetTextHeightAt(int width) const;
  // Where the character at a byte position shows, in the coordinates of the view's container
  // (y counted up): on its line's middle, just right of the caret placed before it, so a click
  // there puts the caret at the position. The end of the text gives the point after its last
  // character.
  vpoint PointOf(long position) const;
  // Lays the text out again (after its ruler or styles changed).
  void Reformat();
  // The line shown at the top of the view, the lines above it out of sight (0, the default,
  // shows the text from its start); drawing, clicks and points follow it.
  void SetFirstShownLine(int line);
  int GetFirstShownLine() const { return m_firstShownLine; }

  // The kit's text commands (kUndo to kSelectAll); 1 when done. A subclass
  // that handles a command in another way overrides this and calls it for
  // the kit's own handling.
  int IssueSelector(int selector, vcommandContext& context) override;
  // The edit keys, the caret keys and typing; Ctrl+Z, X, C, V and A issue
  // the text commands through IssueSelector.
  bool HandleKey(const vkeystroke& key) override;
  bool HandleButtonDown(const vbuttonEvent& event) override;
  bool HandleDrag(const vbuttonEvent& event) override;
  bool HandleButtonUp(const vbuttonEvent& event) override;
  void Focus() override;
  void Unfocus() override;
  void SetBounds(const vrect& bounds) override;
  void SetFont(const vfont* font) override;
  void SetForeground(std::optional<vcolorSpec> color) override;

  // The user changed the text through this view; the base does nothing.
  virtual void TextChanged();
  // The user is about to change the text through this view (a key when `fromKey`, else a text
  // command or an insert); must not change the text. The base does nothing.
  virtual void TextWillChange(bool fromKey);
  // Whether the view keeps its own undo of the user's edits (the default). Without, the Undo
  // command has nothing of the view's own to undo: an owner that hears TextWillChange keeps it.
  void SetOwnUndo(bool own);

  void Draw(vdrawContext& context) override;
  vsize GetPreferredSize() const override;
  std::optional<std::string> GetValue() const override;
  bool SetValue(const std::string& value) override;

 protected:
  vtextEngine& Engine() const { return *m_engine; }
  // Deletes the store the view made to show while it had no other, once it shows another and
  // no one else can hold it: a view made from a sample and given its store at once keeps none.
  void ReleaseOwnText();

 private:
  void Configure();
  void ShowCaret();
  // How far the text is drawn above the view's top: the lines before the first shown one.
  int HiddenHeight() const;
  std::unique_ptr<vtextEngine> m_engine;
  std::unique_ptr<vtext> m_own;  // the store shown without another
  int m_layoutWidth = 0;
  int m_lines = 5;
  int m_firstShownLine = 0;
  bool m_wrap = true;
};
