/*
 * Keeps a push button's title, picture and flags in the item and shows them in a QPushButton made
 * on first use. Setters change the fields and call Sync, which does nothing while there is no
 * widget; the peer runs Sync once the widget is made. A click goes to Hit, which closes the
 * window, issues the command or ends the modal dialog, in that order of preference.
 */
#include "kit/gui/vbutton.h"

#include <QPushButton>

#include "kit/core/vimage.h"
#include "kit/core/vresource.h"
#include "kit/gui/qt/vqtImage.h"
#include "kit/gui/qt/vqtText.h"
#include "kit/gui/qt/vwidgetPeer.h"
#include "kit/gui/qt/vwindowRoad.h"
#include "kit/gui/vdialog.h"
#include "kit/gui/vimageFile.h"

VK_DEFINE_CLASS(vbutton, vcontrol)

vbutton::vbutton() = default;

void vbutton::Init() {
  vcontrol::Init();
  SetCanFocus(true);
  m_peer = std::make_unique<vwidgetPeer>(*this, [this] {
    auto* button = new QPushButton();
    // With the peer as context, the connection ends when the peer is deleted. The widget is
    // deleted later than that and must not reach Hit on an item already gone.
    QObject::connect(button, &QPushButton::clicked, m_peer.get(), [this] { Hit(); });
    return button;
  });
  m_peer->SetSync([this] { Sync(); });
}

void vbutton::Destroy() {
  m_image.reset();
  vcontrol::Destroy();
}

void vbutton::Load(const vresource& node) {
  vcontrol::Load(node);
  if (!node.IsDictionary()) return;
  if (auto title = node.TextField("title")) m_title = *title;
  if (auto isDefault = node.FlagField("default")) m_default = *isDefault;
  if (auto closes = node.FlagField("closes")) m_closes = *closes;
  if (auto image = node.TextField("image")) {
    vimage picture;
    picture.Init();
    // A picture that can't be loaded leaves the button's image as it was.
    if (vimageFile::LoadNamed(*image, picture)) SetImage(&picture);
  }
  Sync();
}

void vbutton::InitCopy(const vdialogItem& source) {
  vcontrol::InitCopy(source);
  auto* button = vcast<vbutton>(&source);
  if (!button) return;
  m_title = button->m_title;
  m_default = button->m_default;
  m_closes = button->m_closes;
  SetImage(button->m_image.get());
}

void vbutton::SetTitle(std::string title) {
  m_title = std::move(title);
  Sync();
}

void vbutton::SetDefault(bool isDefault) {
  m_default = isDefault;
  Sync();
}

void vbutton::SetImage(const vimage* image) {
  m_image.reset();
  if (image) {
    m_image = std::make_unique<vimage>();
    m_image->InitCopy(*image);
  }
  Sync();
}

void vbutton::Sync() {
  auto* button = m_peer ? static_cast<QPushButton*>(m_peer->ExistingWidget()) : nullptr;
  if (!button) return;
  button->setText(vqtDecode(m_title));
  button->setDefault(m_default);
  // Qt can make the focused button of a dialog the default by itself; turning this off leaves the
  // choice to m_default.
  button->setAutoDefault(false);
  if (m_image) {
    QImage picture = vqtImage(*m_image);
    button->setIcon(QIcon(QPixmap::fromImage(picture)));
    // Without this the icon would be drawn at the style's icon size, not the picture's own.
    button->setIconSize(picture.size());
  } else {
    button->setIcon(QIcon());
  }
}

void vbutton::Hit() {
  // Hit can also be called directly, where Qt's own check for a disabled widget plays no part.
  if (!IsEnabled()) return;
  if (m_closes) {
    if (vdialog* window = vwindowRoad::WindowOf(this)) window->Close();
    return;
  }
  if (GetCommand()) {
    vcontrol::Hit();
    return;
  }
  // A button without a tag ends the dialog with an empty name.
  if (vdialog* window = vwindowRoad::WindowOf(this)) window->EndModal(GetTag() ? GetTag() : "");
}

vsize vbutton::GetPreferredSize() const {
  if (m_peer) {
    if (QWidget* widget = m_peer->ExistingWidget()) return {widget->sizeHint().width(), widget->sizeHint().height()};
  }
  // Asking for the size doesn't make the widget; until it exists this fixed size stands in.
  return {80, 24};
}
