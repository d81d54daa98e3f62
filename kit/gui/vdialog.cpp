// The dialog window: loading from a layout, its items, showing and placing,
// and the road of its commands and keys.
#include "kit/gui/vdialog.h"

#include <QApplication>
#include <QEventLoop>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVBoxLayout>
#include <algorithm>

#include "kit/core/vassert.h"
#include "kit/core/vcommandSpace.h"
#include "kit/core/vexception.h"
#include "kit/core/vinteraction.h"
#include "kit/core/vkeystroke.h"
#include "kit/core/vresourceReport.h"
#include "kit/gui/qt/vdialogWindow.h"
#include "kit/gui/qt/vitemHost.h"
#include "kit/gui/qt/vlayoutBuilder.h"
#include "kit/gui/qt/vloopDriver.h"
#include "kit/gui/qt/vqtText.h"
#include "kit/gui/qt/vscreenBounds.h"
#include "kit/gui/qt/vwidgetPeer.h"
#include "kit/gui/qt/vwindowRoad.h"
#include "kit/gui/vapplication.h"
#include "kit/gui/vbutton.h"
#include "kit/gui/vdialogFocusCommand.h"
#include "kit/gui/vmainview.h"
#include "kit/gui/vmenuItem.h"
#include "kit/gui/vmenubar.h"
#include "kit/gui/vradioGroup.h"
#include "kit/gui/vtoggle.h"

VK_DEFINE_CLASS(vdialog, vinstance)

namespace {
// The cast is unchecked: it holds because Init puts a vdialogRoot into m_root. Before Init and
// after Destroy the root is null.
vdialogRoot* RootOf(vcontainer* root) { return static_cast<vdialogRoot*>(root); }

// The host that shows a light item, or null for a widget-backed one.
vitemHost* HostOf(vdialogItem* item) {
  return item ? dynamic_cast<vitemHost*>(item->GetContainer()) : nullptr;
}
}  // namespace

void vdialog::Init() {
  vinstance::Init();
  auto root = std::make_unique<vdialogRoot>(*this);
  root->Init();
  m_root = std::move(root);
}

// Takes the dialog apart from the outside in: the main view lets go of it first, then a modal run
// is told to end, then the items go, then the root, and the Qt frame last.
void vdialog::Destroy() {
  if (m_mainview) {
    vmainview* view = m_mainview;
    vframe([&] { view->RemoveChildWindow(this); });
  }
  if (m_window) {
    m_window->Detach();
    // Lets the nested event loop of a modal run return; the answer is left as it stands.
    if (m_window->m_modalLoop) m_window->m_modalLoop->exit(0);
  }
  vdialogRoot* root = RootOf(m_root.get());
  // The list is emptied before the first delete, so code that asks for the dialog's items
  // meanwhile finds none instead of deleted ones.
  std::vector<vdialogItem*> items = std::move(root->LayoutItems());
  root->LayoutItems().clear();
  for (vdialogItem* item : items) {
    // The host is looked up through the item's container, so this must come before the item is
    // deleted. For a widget-backed item it is null and the second delete does nothing.
    vitemHost* host = HostOf(item);
    delete item;
    delete host;
  }
  root->Detach();
  m_root.reset();
  // The menu bar was one of the items deleted above.
  m_menubar = nullptr;
  if (m_window) {
    QWidget* frame = m_window->Frame();
    frame->hide();
    // Later: the close box or a button of this very window may be what is
    // deleting the dialog.
    frame->deleteLater();
    m_window = nullptr;
  }
  vinstance::Destroy();
}

// A name held both in "Dialogs" and at the top gives the one in "Dialogs". A missing "Dialogs"
// needs no check of its own, as the second lookup then decides.
vresource vdialog::FindLayout(std::string_view name) {
  vresource tree = vresource::Current();
  vresource inDialogs = tree.Find("Dialogs").Find(name);
  return inDialogs ? inDialogs : tree.Find(name);
}

bool vdialog::LoadNamed(std::string_view name) {
  vresource layout = FindLayout(name);
  if (!layout) return false;
  // Set before Load, which puts the name into its messages and hands it to the layout builder.
  // When no layout is found nothing has changed, and another name can still be tried.
  m_layoutName = std::string(name);
  Load(layout);
  return true;
}

vdialogWindow& vdialog::EnsureWindow() {
  if (!m_window) {
    m_window = new vdialogWindow(*this);
    // A title given before the window existed was kept in m_title and is shown from here on.
    m_window->setWindowTitle(vqtDecode(m_title));
  }
  return *m_window;
}

void vdialog::Load(const vresource& layout) {
  if (m_loaded) vraise("vdialog::Load - the dialog is loaded already");
  // Set before anything is read, so a load that stops halfway, or a layout that is no dictionary,
  // counts as the one load too.
  m_loaded = true;
  vdialogWindow& window = EnsureWindow();
  if (!layout.IsDictionary()) return;
  vresourceReport::Gathering gathering;  // one message for what the window's layout and menus hold wrong
  if (auto title = layout.TextField("title")) SetTitle(*title);
  if (auto margins = layout.IntegerField("margins")) {
    int m = vscreenBounds::Length(*margins);
    window.Outer()->setContentsMargins(m, m, m, m);
  }
  vdialogRoot* root = RootOf(m_root.get());
  if (auto name = layout.TextField("menubar")) {
    vresource menus = FindLayout(*name);
    if (!menus) {
      vresourceReport::Problem(layout,
                               "The layout \"" + m_layoutName + "\" names the menu bar \"" + *name +
                                   "\", which the resource file does not hold; the window has no menus.");
    } else {
      auto* bar = new vmenubar();
      bar->Init();
      root->Adopt(bar);  // the dialog's from here on, whatever the load meets
      bar->Load(menus);
      // The bar is tagged with its resource name, so FindItem can find it like any other item.
      bar->SetTag(vnameIntern(*name));
      window.Outer()->setMenuBar(vlayoutBuilder::Place(*bar, *root, window));
      m_menubar = bar;
    }
  }
  // A missing body still goes to the builder; only one of the wrong kind is reported. The built
  // layout gets stretch 1, so it takes the spare height ahead of items that AppendItem adds below
  // it with no stretch.
  vresource body = layout.Find("layout");
  if (body && !body.IsDictionary() && !body.IsList())
    layout.ReportField("layout", "a layout node (an item, a row, a column, a grid or a group)");
  else if (QLayout* built = vlayoutBuilder::Build(body, *root, window, m_layoutName))
    window.Outer()->addLayout(built, 1);
  if (auto focus = layout.TextField("focuscommand")) vdialogFocusCommand::Install(*this, *focus);
  if (vresource size = layout.ListField("size")) {
    // Entries count from 1. The count is checked as well, since a list of three numbers would also
    // yield a width and a height.
    auto width = size.GetEntry(1).GetInteger(), height = size.GetEntry(2).GetInteger();
    if (size.GetCount() == 2 && width && height)
      SetSize({vscreenBounds::Width(*width), vscreenBounds::Height(*height)});
    else
      layout.ReportField("size", "a list of two whole numbers");
  }
  // Items too many or too big for the display (each is held within it, but not their sum) leave the
  // window smaller than they ask, rather than bigger than the screen.
  vsize extent = vscreenBounds::Extent();
  // The whole window's least size: the margins and the menu bar count too.
  QSize least = window.Outer()->totalMinimumSize();
  if (least.width() > extent.width || least.height() > extent.height)
    window.Outer()->setSizeConstraint(QLayout::SetNoConstraint);
}

void vdialog::SetTitle(std::string title) {
  m_title = std::move(title);
  // Without a window the title waits in m_title for EnsureWindow. Inside a main view the
  // surrounding subwindow has a title of its own, which must be kept in step.
  if (!m_window) return;
  m_window->setWindowTitle(vqtDecode(m_title));
  if (QMdiSubWindow* sub = m_window->SubWindow()) sub->setWindowTitle(vqtDecode(m_title));
}

vsize vdialog::GetSize() const {
  if (!m_window) return {};
  QSize size = m_window->Frame()->size();
  return {size.width(), size.height()};
}

void vdialog::SetSize(vsize size) {
  // Held to the display first; the window is made here if need be, so a size can be set before
  // Load or Open.
  size = vscreenBounds::Size(size);
  EnsureWindow().Frame()->resize(size.width, size.height);
}

vdialogItem* vdialog::FindItem(vname name) const {
  // Tags are compared by pointer, so other text is first turned into its interned name. Text that
  // was never interned gives null and ends the search, which also keeps it from matching items
  // without a tag.
  name = name ? vnameFind(name) : nullptr;
  if (!name || !m_root) return nullptr;
  for (vdialogItem* item : RootOf(m_root.get())->LayoutItems()) {
    if (item->GetTag() == name) return item;
    // The entries of a radio group are not in the item list, so they are searched through their
    // group. With duplicate names the first in layout order wins.
    if (auto* group = vcast<vradioGroup>(item)) {
      if (vtoggle* entry = group->FindEntry(name)) return entry;
    }
  }
  return nullptr;
}

std::vector<vdialogItem*> vdialog::GetItems() const {
  // A copy of the list: the caller may loop over it while items are added or replaced, but the
  // pointers do not outlive their items.
  return m_root ? RootOf(m_root.get())->LayoutItems() : std::vector<vdialogItem*>();
}

int vdialog::GetItemIndex(const vdialogItem* item) const {
  if (!m_root) return -1;
  const auto& items = RootOf(m_root.get())->LayoutItems();
  auto it = std::find(items.begin(), items.end(), item);
  return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

// Puts the new item in place completely before the old one is deleted. A null replacement raises
// like a foreign item, and both are checked before anything changes.
void vdialog::ReplaceItem(vdialogItem* item, std::unique_ptr<vdialogItem> owned) {
  int index = GetItemIndex(item);
  if (index < 0 || !owned) vraise("vdialog::ReplaceItem - the item is not one of the dialog's");
  vdialogItem* replacement = owned.get();
  vdialogWindow& window = EnsureWindow();
  vdialogRoot* root = RootOf(m_root.get());
  // The old widget is looked up while the window still knows the item's slot; ForgetSlot comes
  // later.
  QWidget* old = window.Slot(item);
  replacement->SetTag(item->GetTag());
  replacement->SetBounds(item->GetBounds());
  QWidget* widget = vlayoutBuilder::Place(*replacement, *root, window);
  if (old && window.layout()) {
    // Qt searches nested layouts too and hands back the layout item of the old widget, which the
    // caller has to delete; it is null when the widget was not found.
    QLayoutItem* replaced = window.layout()->replaceWidget(old, widget);
    delete replaced;
  } else {
    // With no old widget to swap, the new one goes to the end of the layout.
    window.Outer()->addWidget(widget);
  }
  // Destroy deletes the layout's items.
  root->LayoutItems()[static_cast<std::size_t>(index)] = owned.release();
  window.ForgetSlot(item);
  // Must happen before the delete, or m_menubar would point at a deleted bar. It becomes null when
  // the replacement is not a menu bar.
  if (item == m_menubar) m_menubar = vcast<vmenubar>(replacement);
  vitemHost* host = HostOf(item);
  delete item;
  delete host;
}

void vdialog::AppendItem(std::unique_ptr<vdialogItem> owned) {
  if (!owned) return;
  // A layout item is the dialog's: no one else can hand it on.
  VAREK_ASSERT(GetItemIndex(owned.get()) < 0);
  vdialogWindow& window = EnsureWindow();
  vdialogRoot* root = RootOf(m_root.get());
  // Kept as a plain pointer because the release below empties owned.
  vdialogItem* item = owned.get();
  root->Adopt(owned.release());  // Destroy deletes the layout's items
  window.Outer()->addWidget(vlayoutBuilder::Place(*item, *root, window));
}

void vdialog::Open() {
  vdialogWindow& window = EnsureWindow();
  if (m_mainview) {
    m_mainview->ShowChild(this);
    return;
  }
  window.show();
  // Showing a window that is already visible does not bring it to the front, hence the raise and
  // the activation.
  window.raise();
  window.activateWindow();
}

void vdialog::Close() {
  if (!m_window) return;
  // A window assigned to a main view but without a subwindow has nothing there to hide, so it
  // falls through to its own frame.
  if (m_mainview && m_window->SubWindow()) {
    m_mainview->HideChild(this);
    return;
  }
  m_window->Frame()->hide();
}

bool vdialog::IsOpen() const { return m_window && m_window->Frame()->isVisible(); }

void vdialog::Raise() {
  if (!m_window) return;
  // Inside a main view the window is raised among its neighbours there; the main window itself is
  // not raised.
  if (QMdiSubWindow* sub = m_window->SubWindow()) {
    if (QMdiArea* area = sub->mdiArea()) area->setActiveSubWindow(sub);
    sub->raise();
    return;
  }
  m_window->raise();
  m_window->activateWindow();
}

void vdialog::Activate() {}

void vdialog::SetLeader(vdialog* leader) {
  m_leader = leader;
  if (!m_window || m_window->SubWindow()) return;
  bool shown = m_window->isVisible();
  // Only a leader whose Qt window is already made can become the parent; otherwise the window gets
  // none, though m_leader is stored.
  QWidget* parent = leader && leader->m_window ? leader->m_window->window() : nullptr;
  // Qt::Window keeps this a window of its own despite the parent. Qt hides a widget when its
  // parent changes, so a visible window has to be shown again.
  m_window->setParent(parent, m_window->windowFlags() | Qt::Window);
  if (shown) m_window->show();
}

void vdialog::PlaceCentred() {
  vdialogWindow& window = EnsureWindow();
  if (window.SubWindow()) return;
  QSize size = window.frameSize().isValid() ? window.frameSize() : window.sizeHint();
  // A window not yet shown may not have its final size, so the larger of hint and current size
  // counts in each direction: a hint of 400 x 300 and a size of 640 x 200 give 640 x 300.
  if (!window.isVisible()) size = window.sizeHint().expandedTo(window.size());
  vscreenBounds::Centre(window, {size.width(), size.height()});
}

void vdialog::RedrawNow() {
  if (!m_window || !m_window->Frame()->isVisible()) return;
  // A long operation holds the thread: the window system's events are
  // handled so the window shows, but no posted event runs in between.
  vloopDriver::Hold();
  // Clicks and keys are not lost: Qt keeps them queued for a later round. Hold and Release must
  // stay paired around this call.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  vloopDriver::Release();
  m_window->Frame()->repaint();
}

bool vdialog::SavePng(const std::string& path) {
  vdialogWindow& window = EnsureWindow();
  if (!window.isVisible()) {
    // A window never shown has not been styled or laid out, so both are done now; otherwise the
    // picture would show its widgets out of place.
    window.ensurePolished();
    if (window.layout()) window.layout()->activate();
  }
  return window.grab().save(QString::fromStdString(path), "PNG");
}

vdialogItem* vdialog::GetFocusItem() const {
  if (!m_window) return nullptr;
  // Qt remembers the focus widget of each window, so this also answers for a window that is not
  // active.
  QWidget* focus = m_window->focusWidget();
  if (!focus) return nullptr;
  vdialogItem* item = vwidgetPeer::ItemOfWidget(focus);
  // A host only carries a light item, so the item inside is the answer. A pane answers with its
  // current item, or with itself when it has none.
  if (auto* host = dynamic_cast<vitemHost*>(item)) return host->Hosted();
  if (auto* pane = vcast<vcontainer>(item)) {
    if (vdialogItem* current = pane->GetCurrentItem()) return current;
  }
  return item;
}

vcommandSpace& vdialog::GetCommandSpace() { return m_root->GetCommandSpace(); }

// Collects the command spaces from the nearest outwards. For a focused button in a pane of a
// document window that is the button, the pane, the window, the main window and the application.
vcommandChain vdialog::BuildChain(vdialogItem* from) const {
  if (!from) {
    for (vdialogItem* item : GetItems()) {
      auto* view = vcast<vmainview>(item);
      // In a main window with an active document the road starts in that document, whose own chain
      // leads back to this window through its m_mainview.
      if (vdialog* child = view ? view->GetActiveChild() : nullptr) return child->BuildChain(nullptr);
    }
    from = GetFocusItem();
  }
  vcommandChain chain;
  vdialogItem* item = from;
  // A radio entry goes in ahead of its group, and the walk through the containers then starts at
  // the group.
  if (auto* entry = vcast<vtoggle>(item); entry && entry->GetGroup()) {
    chain.Append(entry->FindCommandSpace(), entry);
    item = entry->GetGroup();
  }
  // The walk stops short of the root, whose command space is added below with the dialog as its
  // receiver. Hosts are skipped, being mere carriers.
  for (; item && item != m_root.get(); item = item->GetContainer()) {
    if (dynamic_cast<vitemHost*>(item)) continue;
    chain.Append(item->FindCommandSpace(), item);
  }
  auto* self = const_cast<vdialog*>(this);
  chain.Append(m_root->FindCommandSpace(), self);
  if (m_mainview) {
    if (vdialog* main = vwindowRoad::WindowOf(m_mainview)) chain.Append(main->m_root->FindCommandSpace(), main);
  }
  if (vapplication* application = vapplication::Current())
    chain.Append(&application->GetCommandSpace(), application);
  return chain;
}

std::optional<int> vdialog::IssueCommand(vname name, vdialogItem* from, vcommandContext::Origin origin) {
  vcommandChain chain = BuildChain(from);
  vcommandContext context(name, origin);
  // Without an item the chain may still start at the focused item, but the source is the dialog.
  context.SetSource(from ? static_cast<vinstance*>(from) : this);
  return chain.Issue(name, context);
}

// The order decides who wins: key bindings, then menu accelerators, then the default button, then
// Escape. A binding for Return therefore beats the default button.
bool vdialog::DispatchKey(const vkeystroke& key, vdialogItem* from) {
  vcommandChain chain = BuildChain(from);
  // No name yet: the key binding that matches supplies the command.
  vcommandContext context(nullptr, vcommandContext::Origin::kKey);
  context.SetSource(from ? static_cast<vinstance*>(from) : this);
  if (chain.IssueKey(key, context)) return true;
  vmenubar* bar = m_menubar;
  // The main window's bar is asked only when this window has none; a window with its own bar hides
  // those accelerators.
  if (!bar && m_mainview) {
    if (vdialog* main = vwindowRoad::WindowOf(m_mainview)) bar = main->m_menubar;
  }
  if (bar) {
    if (vmenuItem* item = bar->FindAccelerator(key)) {
      item->Pick();
      return true;
    }
  }
  bool plain = (key.modifiers & (vkey::kCommand | vkey::kAlt | vkey::kShift)) == 0;
  if (plain && (key.code == vkey::kReturn || key.code == vkey::kEnter)) {
    for (vdialogItem* item : GetItems()) {
      auto* button = vcast<vbutton>(item);
      // The first default button in layout order that is enabled and shown is hit; if there is
      // none, the key stays untaken.
      if (button && button->IsDefault() && button->IsEnabled() && button->IsShown()) {
        button->Hit();
        return true;
      }
    }
  }
  if (plain && key.code == vkey::kEscape && m_window && m_window->m_modalLoop) {
    // The same empty answer that stands for a closed dialog. Outside a modal run Escape is left
    // untaken.
    EndModal("");
    return true;
  }
  return false;
}

void vdialog::EndModal(const std::string& button) {
  if (!m_window || !m_window->m_modalLoop) return;
  // The answer is stored before the loop is told to exit, so it is ready when the run returns.
  m_window->m_modalAnswer = QString::fromStdString(button);
  m_window->m_modalLoop->exit(0);
}

