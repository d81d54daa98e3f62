// A label: a static text drawn by its pane.
#pragma once

#include <string>

#include "kit/core/vdialogItem.h"
#include "kit/core/vtextRuler.h"

// The title doubles as the item's value: GetValue and SetValue read and write the same text that
// Draw shows.
class vdialogLabelItem : public vdialogItem {
  VK_DECLARE_CLASS(vdialogLabelItem)
 public:
  vdialogLabelItem() = default;
  // "title", "align": "left", "center" or "right", "wrap".
  void Load(const vresource& node) override;
  void InitCopy(const vdialogItem& source) override;

  const std::string& GetTitle() const { return m_title; }
  // Virtual because SetValue calls it too; an override therefore covers both ways of changing the
  // text.
  virtual void SetTitle(std::string title);
  vtextRuler::Justification GetJustification() const { return m_justification; }
  void SetJustification(vtextRuler::Justification justification);
  bool IsWrap() const { return m_wrap; }
  void SetWrap(bool wrap);

  void Draw(vdrawContext& context) override;
  vsize GetPreferredSize() const override;
  // An empty title is still a value: the optional returned here is never without one.
  std::optional<std::string> GetValue() const override { return m_title; }
  bool SetValue(const std::string& value) override;

 private:
  std::string m_title;
  vtextRuler::Justification m_justification = vtextRuler::Justification::kLeft;
  // While off, the Qt drawing passes no wrap flag, and the text is not broken at the label's
  // width.
  bool m_wrap = false;
};
