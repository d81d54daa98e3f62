// The kit item's plain behaviour: settings, the container's notices, the
// command it issues. Drawing and events are the GUI's subclasses' business.
#include "kit/core/vdialogItem.h"

#include <memory>
#include <utility>

#include "kit/core/vcommandSpace.h"
#include "kit/core/vcontainer.h"
#include "kit/core/vresource.h"

// Keeps an item's settings and tells its container about changes. Most setters return early on an
// equal value, store a new one and call Invalidate, which hands the item to the container;
// SetBounds reports through ItemMoved instead. Without a container the same calls only change the
// fields, and TakeFocus and Hit have no effect.
VK_DEFINE_CLASS(vdialogItem, vinstance)

void vdialogItem::Destroy() {
  // The container lets go of the item while the item is still whole, so this comes before the
  // base's Destroy.
  if (m_container) m_container->RemoveItem(this);
  m_space.reset();
  vinstance::Destroy();
}

// Each key is optional: a field that yields nothing leaves the present setting alone. The flags go
// through the virtual setters, so a subclass's override sees them, while name and command are
// written straight to the fields.
void vdialogItem::Load(const vresource& node) {
  if (!node.IsDictionary()) return;
  if (auto name = node.TextField("name")) m_tag = vnameIntern(*name);
  if (auto command = node.TextField("command")) m_command = vnameIntern(*command);
  if (auto enabled = node.FlagField("enabled")) SetEnabled(*enabled);
  if (auto shown = node.FlagField("shown")) SetShown(*shown);
  if (auto border = node.FlagField("border")) SetBorder(*border);
  if (auto focus = node.FlagField("focus")) SetCanFocus(*focus);
}

// Assigns the fields directly, so no setter override runs and no container is notified. The
// command space is left out: the copy makes its own on first use.
void vdialogItem::InitCopy(const vdialogItem& source) {
  if (!IsInitialised()) Init();
  m_bounds = source.m_bounds;
  m_tag = source.m_tag;
  m_command = source.m_command;
  m_background = source.m_background;
  m_foreground = source.m_foreground;
  m_font = source.m_font;
  m_cursor = source.m_cursor;
  m_enabled = source.m_enabled;
  m_shown = source.m_shown;
  m_canFocus = source.m_canFocus;
  m_border = source.m_border;
}

vdialogItem* vdialogItem::Clone() const {
  // The class record is that of the object's own class, and InitCopy is virtual, so cloning
  // through a base pointer still gives a full subclass item. The cast below relies on the factory
  // of an item class making an item.
  const vclass* record = GetClassInfo();
  if (!record->factory) return nullptr;
  vinstance* object = record->factory();
  auto* copy = static_cast<vdialogItem*>(object);
  if (!copy) return nullptr;
  copy->InitCopy(*this);
  return copy;
}

void vdialogItem::SetBounds(const vrect& bounds) {
  if (bounds == m_bounds) return;
  // ItemMoved needs both rectangles: the old one is passed along, and the new one must already be
  // in m_bounds when the container looks at the item.
  vrect old = m_bounds;
  m_bounds = bounds;
  if (m_container) m_container->ItemMoved(this, old);
}

vsize vdialogItem::GetPreferredSize() const { return {m_bounds.width, m_bounds.height}; }

void vdialogItem::SetEnabled(bool enabled) {
  if (enabled == m_enabled) return;
  m_enabled = enabled;
  Invalidate();
}

void vdialogItem::SetShown(bool shown) {
  if (shown == m_shown) return;
  m_shown = shown;
  Invalidate();
}

void vdialogItem::SetCanFocus(bool canFocus) { m_canFocus = canFocus; }

void vdialogItem::SetBorder(bool border) {
  if (border == m_border) return;
  m_border = border;
  Invalidate();
}

void vdialogItem::SetBackground(std::optional<vcolorSpec> color) {
  m_background = color;
  Invalidate();
}

void vdialogItem::SetForeground(std::optional<vcolorSpec> color) {
  m_foreground = color;
  Invalidate();
}

void vdialogItem::SetFont(const vfont* font) {
  if (font == m_font) return;
  m_font = font;
  Invalidate();
}

vcommandSpace& vdialogItem::GetCommandSpace() {
  if (!m_space) {
    auto space = std::make_unique<vcommandSpace>();
    // Init runs before the space is stored, so if it raises, m_space stays empty and the next call
    // starts afresh.
    space->Init();
    m_space = std::move(space);
  }
  return *m_space;
}

void vdialogItem::Draw(vdrawContext&) {}
bool vdialogItem::HandleButtonDown(const vbuttonEvent&) { return false; }
bool vdialogItem::HandleDrag(const vbuttonEvent&) { return false; }
bool vdialogItem::HandleButtonUp(const vbuttonEvent&) { return false; }
bool vdialogItem::HandleKey(const vkeystroke&) { return false; }
void vdialogItem::Focus() {}
void vdialogItem::Unfocus() {}

bool vdialogItem::TakeFocus() {
  if (!m_container || !m_canFocus || !m_enabled || !m_shown) return false;
  return m_container->FocusItem(this);
}

void vdialogItem::Hit() {
  // Nothing of the item is read after IssueCommand returns; keep it the last step, in case a
  // command's handler destroys the item.
  if (m_command && m_container) m_container->IssueCommand(m_command, this);
}

std::optional<std::string> vdialogItem::GetValue() const { return std::nullopt; }
bool vdialogItem::SetValue(const std::string&) { return false; }

void vdialogItem::Invalidate() {
  if (m_container) m_container->InvalidateItem(this);
}
