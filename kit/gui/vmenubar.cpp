/*
 * Owns a window's top-level menus and shows them in a QMenuBar. Menus added before the widget
 * exists are built by the lambda in Init; later ones are added to the live bar by AppendMenu. Menu
 * names and accelerators are looked up in the kit's own menus, not in Qt, so both searches work
 * without a widget.
 */
#include "kit/gui/vmenubar.h"

#include <QMenuBar>
#include <memory>

#include "kit/core/vassert.h"
#include "kit/core/vkeystroke.h"
#include "kit/core/vresource.h"
#include "kit/gui/qt/vmenuPeer.h"
#include "kit/gui/qt/vqtText.h"
#include "kit/gui/qt/vwidgetPeer.h"
#include "kit/gui/vmenu.h"
#include "kit/gui/vmenuItem.h"

VK_DEFINE_CLASS(vmenubar, vcontrol)

vmenubar::vmenubar() = default;

namespace {
// Searches depth first. An item with a submenu is entered but never matched itself. IsPickable is
// part of the test, so a disabled item gives way to a later one with the same key.
vmenuItem* Accelerator(const vmenu& menu, const vkeystroke& key) {
  for (int i = 0; i < menu.GetItemCount(); ++i) {
    vmenuItem* item = menu.GetItemAt(i);
    if (vmenu* submenu = item->GetSubmenu()) {
      if (vmenuItem* found = Accelerator(*submenu, key)) return found;
      continue;
    }
    if (item->GetAccelerator() && item->GetAccelerator()->Matches(key) && item->IsPickable()) return item;
  }
  return nullptr;
}
}  // namespace

void vmenubar::Init() {
  vcontrol::Init();
  m_peer = std::make_unique<vwidgetPeer>(*this, [this] {
    auto* bar = new QMenuBar();
    // Keeps the bar inside the window on platforms that would move it to the system's menu bar.
    bar->setNativeMenuBar(false);
    for (const auto& menu : m_menus) {
      QMenu* qt = bar->addMenu(vqtDecode(menu->GetTitle()).replace('&', "&&"));
      vmenuPeer::Build(*menu, qt);
    }
    return bar;
  });
}

void vmenubar::Destroy() {
  // The list is emptied before the menus go, so that code run by their end finds none in the bar.
  std::vector<std::unique_ptr<vmenu>> menus = std::move(m_menus);
  m_menus.clear();
  for (auto& menu : menus) menu.reset();
  vcontrol::Destroy();
}

void vmenubar::Load(const vresource& node) {
  vcontrol::Load(node);
  vresource menus = node.ListField("menus");
  bool told = false;
  for (std::size_t i = 1; i <= menus.GetCount(); ++i) {
    vresource entry = menus.GetEntry(static_cast<long>(i));
    if (!entry.IsDictionary()) {
      // Reported once; entries of the right kind still load.
      if (!told) node.ReportField("menus", "a list of menus, each a dictionary");
      told = true;
      continue;
    }
    auto menu = std::make_unique<vmenu>();
    menu->Init();
    menu->Load(entry);
    AppendMenu(std::move(menu));
  }
}

vmenu* vmenubar::GetMenuAt(int index) const {
  if (index < 0 || index >= GetMenuCount()) return nullptr;
  return m_menus[static_cast<std::size_t>(index)].get();
}

void vmenubar::AppendMenu(std::unique_ptr<vmenu> owned) {
  if (!owned) return;
  // A menu in a bar or under an item is theirs: no one else can hand it on.
  VAREK_ASSERT(!owned->m_bar && !owned->m_parentItem);
  vmenu* menu = owned.get();
  menu->m_bar = this;
  m_menus.push_back(std::move(owned));
  // Without a widget nothing is built now, since the lambda in Init goes through m_menus when it
  // makes the bar.
  if (auto* bar = m_peer ? static_cast<QMenuBar*>(m_peer->ExistingWidget()) : nullptr) {
    QMenu* qt = bar->addMenu(vqtDecode(menu->GetTitle()).replace('&', "&&"));
    vmenuPeer::Build(*menu, qt);
  }
}

vmenu* vmenubar::FindMenu(vname name) const {
  // Swaps the given text for the interned name, because vmenu::FindMenu compares pointers. A name
  // that was never interned cannot belong to a menu.
  name = name ? vnameFind(name) : nullptr;
  if (!name) return nullptr;
  for (const auto& menu : m_menus) {
    if (vmenu* found = menu->FindMenu(name)) return found;
  }
  return nullptr;
}

vmenuItem* vmenubar::FindAccelerator(const vkeystroke& key) const {
  for (const auto& menu : m_menus) {
    // Spares the search, since IsPickable would refuse each item of a disabled menu.
    if (!menu->IsEnabled()) continue;
    if (vmenuItem* found = Accelerator(*menu, key)) return found;
  }
  return nullptr;
}

void vmenubar::Redraw() {
  if (QWidget* bar = m_peer ? m_peer->ExistingWidget() : nullptr) {
    bar->updateGeometry();
    bar->update();
  }
}
