/*
 * Draws a framed box that shows a picture, a title or both, and reports the size it would like.
 * Loading and copying both hand pictures to SetImage, which keeps a copy of its own, so the source
 * may go away afterwards. A change of title or picture through the setters asks for a redraw.
 */
#include "kit/gui/vdialogBoxItem.h"

#include <algorithm>

#include "kit/core/vimage.h"
#include "kit/core/vresource.h"
#include "kit/gui/vdrawContext.h"
#include "kit/gui/vfont.h"
#include "kit/gui/vimageFile.h"

VK_DEFINE_CLASS(vdialogBoxItem, vdialogItem)

vdialogBoxItem::vdialogBoxItem() = default;

namespace {
constexpr vcolorSpec kDialogBoxItemBlack{0, 0, 0};
}

void vdialogBoxItem::Init() {
  vdialogItem::Init();
  SetBorder(true);
}

void vdialogBoxItem::Destroy() {
  m_image.reset();
  vdialogItem::Destroy();
}

void vdialogBoxItem::Load(const vresource& node) {
  vdialogItem::Load(node);
  if (!node.IsDictionary()) return;
  if (auto title = node.TextField("title")) m_title = *title;
  if (auto image = node.TextField("image")) {
    vimage picture;
    picture.Init();
    if (vimageFile::LoadNamed(*image, picture)) SetImage(&picture);
  }
}

void vdialogBoxItem::InitCopy(const vdialogItem& source) {
  vdialogItem::InitCopy(source);
  // A source of another class gives only what the base item copies.
  if (auto* box = vcast<vdialogBoxItem>(&source)) {
    m_title = box->m_title;
    SetImage(box->m_image.get());
  }
}

void vdialogBoxItem::SetTitle(std::string title) {
  m_title = std::move(title);
  Invalidate();
}

void vdialogBoxItem::SetImage(const vimage* image) {
  // Handing the box its own picture must stop here: the reset below would delete it before it
  // could be copied.
  if (image == m_image.get()) return;
  m_image.reset();
  if (image) {
    m_image = std::make_unique<vimage>();
    m_image->InitCopy(*image);
  }
  Invalidate();
}

void vdialogBoxItem::Draw(vdrawContext& context) {
  const vrect& b = GetBounds();
  vrect area{0, 0, b.width, b.height};
  if (GetBackground()) {
    context.SetColor(*GetBackground());
    context.FillRect(area);
  }
  if (m_image && m_image->GetWidth() > 0 && m_image->GetHeight() > 0) {
    int w = m_image->GetWidth(), h = m_image->GetHeight();
    if (w > b.width || h > b.height) {
      // The tighter side decides: a 200 x 100 picture in a 100 x 80 box gets scale 0.5 and is
      // drawn 100 x 50, 15 below the top. The max keeps a very thin picture at least 1 high or
      // wide. Smaller pictures are not enlarged.
      double scale = std::min(static_cast<double>(b.width) / w, static_cast<double>(b.height) / h);
      w = std::max(1, static_cast<int>(w * scale));
      h = std::max(1, static_cast<int>(h * scale));
    }
    context.DrawImage(*m_image, {(b.width - w) / 2, (b.height - h) / 2, w, h});
  }
  context.SetColor(GetForeground().value_or(kDialogBoxItemBlack));
  if (!m_title.empty()) {
    context.SetFont(GetFont());
    context.DrawTextCentred(area, m_title);
  }
  // Drawn last, so that neither picture nor background covers the frame.
  if (HasBorder()) context.FrameRect(area);
}

vsize vdialogBoxItem::GetPreferredSize() const {
  if (m_image) return {m_image->GetWidth() + 2, m_image->GetHeight() + 2};
  const vfont* font = GetFont() ? GetFont() : vfont::Default();
  // A title 50 wide asks for 58; one 10 wide gets the minimum of 20 instead of 18.
  return {std::max(20, font->TextWidth(m_title) + 8), font->GetLineHeight() + 8};
}
