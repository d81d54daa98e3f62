/*
 * Builds a set of toggles that it owns and turns one of them on through Select. Load makes the
 * entries from a resource and hands them to AddEntry; Load and SetValue both choose through
 * Select, and GetValue reads the choice back through GetSelected. Init gives the peer a factory
 * for the Qt box, and AddEntry uses that peer, so Init has to come first.
 */
#include "kit/gui/vradioGroup.h"

#include <QBoxLayout>
#include <QWidget>
#include <algorithm>

#include "kit/core/vassert.h"
#include "kit/core/vresource.h"
#include "kit/gui/qt/vwidgetPeer.h"
#include "kit/gui/vtoggle.h"

VK_DEFINE_CLASS(vradioGroup, vcontrol)

vradioGroup::vradioGroup() = default;

void vradioGroup::Init() {
  vcontrol::Init();
  // The factory reads m_row and m_entries at the time it runs, so a direction and entries loaded
  // after Init still shape a box made later.
  m_peer = std::make_unique<vwidgetPeer>(*this, [this] {
    auto* box = new QWidget();
    auto* layout = new QBoxLayout(m_row ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, box);
    layout->setContentsMargins(0, 0, 0, 0);
    for (const auto& entry : m_entries) {
      if (QWidget* w = vwidgetPeer::Of(entry.get())->Widget()) layout->addWidget(w);
    }
    return box;
  });
}

void vradioGroup::Destroy() {
  // The entries move to a local first, so code that looks into the group while a toggle is being
  // deleted finds an empty list.
  std::vector<std::unique_ptr<vtoggle>> entries = std::move(m_entries);
  m_entries.clear();
  for (auto& entry : entries) entry.reset();
  vcontrol::Destroy();
}

void vradioGroup::Load(const vresource& node) {
  vcontrol::Load(node);
  if (!node.IsDictionary()) return;
  if (auto direction = node.TextField("direction")) m_row = *direction == "row";
  vresource entries = node.ListField("entries");
  bool told = false;
  for (std::size_t i = 1; i <= entries.GetCount(); ++i) {
    vresource each = entries.GetEntry(static_cast<long>(i));
    if (!each.IsDictionary()) {
      if (!told) node.ReportField("entries", "a list of entries, each a dictionary");
      told = true;
      continue;
    }
    auto entry = std::make_unique<vtoggle>();
    entry->Init();
    entry->m_group = this;
    entry->Load(each);
    // Clears what the entry's own fields may have set: the group's "selected" decides which entry
    // starts on, and a name no entry has leaves them all off.
    entry->m_on = false;
    AddEntry(std::move(entry));
  }
  if (auto selected = node.TextField("selected")) Select(FindEntry(vnameIntern(*selected)));
}

void vradioGroup::AddEntry(std::unique_ptr<vtoggle> owned) {
  if (!owned) return;
  VAREK_ASSERT(std::find(m_entries.begin(), m_entries.end(), owned) == m_entries.end());
  vtoggle* entry = owned.get();
  entry->m_group = this;
  m_entries.push_back(std::move(owned));
  // Without a box there is nothing to lay out yet: the factory in Init will pick the new entry up
  // from m_entries.
  if (QWidget* box = m_peer->ExistingWidget()) {
    if (QWidget* w = vwidgetPeer::Of(entry)->Widget()) box->layout()->addWidget(w);
  }
}

std::vector<vtoggle*> vradioGroup::GetEntries() const {
  std::vector<vtoggle*> entries;
  entries.reserve(m_entries.size());
  for (const auto& entry : m_entries) entries.push_back(entry.get());
  return entries;
}

vtoggle* vradioGroup::FindEntry(vname name) const {
  // Tags are compared as pointers, so the name is first exchanged for its interned copy; without
  // one it cannot be a tag here.
  name = name ? vnameFind(name) : nullptr;
  if (!name) return nullptr;
  for (const auto& entry : m_entries) {
    if (entry->GetTag() == name) return entry.get();
  }
  return nullptr;
}

vtoggle* vradioGroup::GetSelected() const {
  for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
    if (!(*it)->IsOn()) continue;
    // Select turns the others off: the first entry on is the only one.
    VAREK_ASSERT(std::none_of(it + 1, m_entries.end(), [](const auto& later) { return later->IsOn(); }));
    return it->get();
  }
  return nullptr;
}

void vradioGroup::Select(vtoggle* selected) {
  if (selected && selected->m_group != this) return;
  for (const auto& entry : m_entries) {
    entry->m_on = entry.get() == selected;
    entry->Sync();
  }
}

std::optional<std::string> vradioGroup::GetValue() const {
  vtoggle* selected = GetSelected();
  return std::string(selected && selected->GetTag() ? selected->GetTag() : "");
}

bool vradioGroup::SetValue(const std::string& value) {
  if (value.empty()) {
    Select(nullptr);
    return true;
  }
  vtoggle* entry = FindEntry(vnameFind(value));
  if (!entry) return false;
  Select(entry);
  return true;
}

vsize vradioGroup::GetPreferredSize() const {
  // An empty group still asks for the room of one entry. Three entries give 300 by 22 in a row and
  // 120 by 66 in a column.
  int count = static_cast<int>(std::max<std::size_t>(1, m_entries.size()));
  return m_row ? vsize{100 * count, 22} : vsize{120, 22 * count};
}
