/*
 * Keeps a label's text, alignment and wrapping, fills them from a resource node or from another
 * label, and paints them in the item's own coordinates. The setters store a value and then
 * invalidate the item so that it is drawn again, while Load and InitCopy only store. Draw and
 * GetPreferredSize share the font fallback and the padding, so a change to either has to be made
 * in both.
 */
#include "kit/gui/vdialogLabelItem.h"

#include <QPainter>

#include "kit/core/vresource.h"
#include "kit/gui/qt/vqtDrawContext.h"
#include "kit/gui/qt/vqtFont.h"
#include "kit/gui/qt/vqtText.h"
#include "kit/gui/vfont.h"

VK_DEFINE_CLASS(vdialogLabelItem, vdialogItem)

namespace {
constexpr vcolorSpec kDialogLabelItemBlack{0, 0, 0};
constexpr vcolorSpec kGrey{0x8080, 0x8080, 0x8080};
constexpr int kPadding = 2;

// Gives only the horizontal part of the Qt flags; Draw adds the vertical centring and the
// wrapping.
Qt::Alignment DialogLabelItemAlignment(vtextRuler::Justification j) {
  switch (j) {
    case vtextRuler::Justification::kRight: return Qt::AlignRight;
    case vtextRuler::Justification::kCenter: return Qt::AlignHCenter;
    case vtextRuler::Justification::kFull: return Qt::AlignJustify;
    default: return Qt::AlignLeft;
  }
}
}  // namespace

// The base reads its own fields first. A field the node lacks leaves the member as it was.
void vdialogLabelItem::Load(const vresource& node) {
  vdialogItem::Load(node);
  if (!node.IsDictionary()) return;
  if (auto title = node.TextField("title")) m_title = *title;
  if (auto wrap = node.FlagField("wrap")) m_wrap = *wrap;
  // Only "center" and "right" change the justification. Other values, "left" among them, keep the
  // current one, which is left in a new label.
  if (auto align = node.TextField("align")) {
    if (*align == "center") m_justification = vtextRuler::Justification::kCenter;
    if (*align == "right") m_justification = vtextRuler::Justification::kRight;
  }
}

// A source that is not a label hands over only what the base copies.
void vdialogLabelItem::InitCopy(const vdialogItem& source) {
  vdialogItem::InitCopy(source);
  if (auto* label = vcast<vdialogLabelItem>(&source)) {
    m_title = label->m_title;
    m_justification = label->m_justification;
    m_wrap = label->m_wrap;
  }
}

void vdialogLabelItem::SetTitle(std::string title) {
  m_title = std::move(title);
  Invalidate();
}

void vdialogLabelItem::SetJustification(vtextRuler::Justification justification) {
  m_justification = justification;
  Invalidate();
}

void vdialogLabelItem::SetWrap(bool wrap) {
  m_wrap = wrap;
  Invalidate();
}

// Goes through the virtual SetTitle, so a subclass that overrides it also sees values set this
// way.
bool vdialogLabelItem::SetValue(const std::string& value) {
  SetTitle(value);
  return true;
}

// Paints from back to front: background, frame, then text, so the fill cannot cover the other two.
void vdialogLabelItem::Draw(vdrawContext& context) {
  const vrect& b = GetBounds();
  vrect area{0, 0, b.width, b.height};
  if (GetBackground()) {
    context.SetColor(*GetBackground());
    context.FillRect(area);
  }
  if (HasBorder()) {
    context.SetColor(GetForeground().value_or(kDialogLabelItemBlack));
    context.FrameRect(area);
  }
  const vfont* font = GetFont() ? GetFont() : GetClassFont();
  context.SetFont(font);
  // A disabled label has grey text whatever its foreground; the frame above keeps the foreground.
  context.SetColor(IsEnabled() ? GetForeground().value_or(kDialogLabelItemBlack) : kGrey);
  // Alignment and wrapping need the Qt painter. Another context gets one line from the top left,
  // its baseline one ascent below the padding: y = 12 for an ascent of 10.
  auto* qt = dynamic_cast<vqtDrawContext*>(&context);
  if (!qt) {
    context.DrawText({kPadding, kPadding + (font ? font : vfont::Default())->GetAscent()}, m_title);
    return;
  }
  // Padding is taken from the sides only: a label 100 wide leaves 96 for text. The full height
  // stays, as the text is centred in it.
  QRect inner(kPadding, 0, b.width - 2 * kPadding, b.height);
  int flags = DialogLabelItemAlignment(m_justification) | Qt::AlignVCenter | (m_wrap ? Qt::TextWordWrap : 0);
  qt->Painter().drawText(inner, flags, vqtDecode(m_title));
}

// Measures the title as a single line even when wrapping is on. With fixed metrics and the default
// font of size 10, "Name" is 4 * 6 = 24 wide, so the result is 24 + 4 + 2 = 30 by 13 + 4 = 17.
vsize vdialogLabelItem::GetPreferredSize() const {
  const vfont* font = GetFont() ? GetFont() : GetClassFont();
  if (!font) font = vfont::Default();
  return {font->TextWidth(m_title) + 2 * kPadding + 2, font->GetLineHeight() + 2 * kPadding};
}
