/*
 * Shows an on/off state as a Qt check box or radio button that the peer makes when it needs one.
 * The state lives in m_on, and Sync copies it and the title to the widget. A user's click comes
 * back through Hit, which flips the state itself or leaves that to the group.
 */
#include "kit/gui/vtoggle.h"

#include <QCheckBox>
#include <QRadioButton>

#include "kit/core/vresource.h"
#include "kit/gui/qt/vqtText.h"
#include "kit/gui/qt/vwidgetPeer.h"
#include "kit/gui/vradioGroup.h"

VK_DEFINE_CLASS(vtoggle, vcontrol)

void vtoggle::Init() {
  vcontrol::Init();
  SetCanFocus(true);
  // The group is looked at when the widget is made, not here, so a toggle must have joined its
  // group by then to get a radio button.
  m_peer = std::make_unique<vwidgetPeer>(*this, [this]() -> QWidget* {
    QAbstractButton* button = m_group ? static_cast<QAbstractButton*>(new QRadioButton())
                                      : static_cast<QAbstractButton*>(new QCheckBox());
    // Radio entries are exclusive through their group, not Qt's.
    button->setAutoExclusive(false);
    QObject::connect(button, &QAbstractButton::clicked, m_peer.get(), [this, button] {
      bool on = button->isChecked();
      if (m_group && !on) {
        // A click on the selected entry keeps it selected.
        button->setChecked(true);
        return;
      }
      // Qt has already turned the button, while Hit turns m_on itself, so the state before the
      // click is put back first. A click on an unchecked box gives on = true, m_on = false, and
      // Hit makes it true.
      m_on = !on;
      Hit();
    });
    return button;
  });
  m_peer->SetSync([this] { Sync(); });
}

void vtoggle::Load(const vresource& node) {
  vcontrol::Load(node);
  if (!node.IsDictionary()) return;
  if (auto title = node.TextField("title")) m_title = *title;
  if (auto on = node.FlagField("on")) SetOn(*on);
  Sync();
}

void vtoggle::InitCopy(const vdialogItem& source) {
  vcontrol::InitCopy(source);
  if (auto* toggle = vcast<vtoggle>(&source)) {
    m_title = toggle->m_title;
    // Set directly, so copying a selected entry does not make the group select anything.
    m_on = toggle->m_on;
  }
}

void vtoggle::SetTitle(std::string title) {
  m_title = std::move(title);
  Sync();
}

void vtoggle::SetOn(bool on) {
  if (m_group && on) {
    m_group->Select(this);
    return;
  }
  m_on = on;
  Sync();
}

void vtoggle::Hit() {
  if (!IsEnabled()) return;
  if (m_group) {
    m_group->Select(this);
    m_group->Hit();
    return;
  }
  m_on = !m_on;
  Sync();
  vcontrol::Hit();
}

std::optional<std::string> vtoggle::GetValue() const { return std::string(m_on ? "On" : "Off"); }

bool vtoggle::SetValue(const std::string& value) {
  // Any other spelling, "on" included, is refused and leaves the state as it was.
  if (value != "On" && value != "Off") return false;
  SetOn(value == "On");
  return true;
}

vsize vtoggle::GetPreferredSize() const {
  if (m_peer) {
    if (QWidget* widget = m_peer->ExistingWidget()) return {widget->sizeHint().width(), widget->sizeHint().height()};
  }
  return {100, 20};
}

void vtoggle::Sync() {
  auto* button = m_peer ? static_cast<QAbstractButton*>(m_peer->ExistingWidget()) : nullptr;
  if (!button) return;
  button->setText(vqtDecode(m_title));
  // Setting the check from code does not emit clicked, so this cannot lead back into Hit.
  button->setChecked(m_on);
}
