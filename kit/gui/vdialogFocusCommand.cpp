/*
 * Moves the keyboard focus of a dialog with Tab and Shift+Tab by way of commands. Install puts two
 * commands of the class the layout names into the dialog's command space and binds the keys to
 * them. When a key reaches one, Issue works out the starting widget from the command's source and
 * moves the focus on from there.
 */
#include "kit/gui/vdialogFocusCommand.h"

#include <QWidget>
#include <memory>
#include <string>

#include "kit/core/vclass.h"
#include "kit/core/vcommandContext.h"
#include "kit/core/vcommandSpace.h"
#include "kit/core/vdialogItem.h"
#include "kit/core/vinteraction.h"
#include "kit/core/vkeystroke.h"
#include "kit/gui/qt/vdialogWindow.h"
#include "kit/gui/qt/vqtFocus.h"
#include "kit/gui/qt/vwidgetPeer.h"
#include "kit/gui/qt/vwindowRoad.h"
#include "kit/gui/vdialog.h"

VK_DEFINE_CLASS(vdialogFocusCommand, vcommand)

namespace {

constexpr const char* kNextName = "vdialogFocusNext";
constexpr const char* kPreviousName = "vdialogFocusPrevious";

// The widget that shows the item: its own, or that of the pane or host it
// lies in.
QWidget* WidgetOf(vdialogItem* item) {
  for (vdialogItem* at = item; at; at = at->GetContainer()) {
    vwidgetPeer* peer = vwidgetPeer::Of(at);
    if (QWidget* widget = peer ? peer->ExistingWidget() : nullptr) return widget;
  }
  return nullptr;
}

QWidget* FocusStart(vinstance* source) {
  vdialog* window = vcast<vdialog>(source);
  vdialogItem* item = window ? nullptr : vcast<vdialogItem>(source);
  if (QWidget* widget = WidgetOf(item)) return widget;
  // An item with no widget on its way up falls back to its window: the widget with the focus
  // there, or the window itself when none has it.
  if (item) window = vwindowRoad::WindowOf(item);
  if (!window || !window->Window()) return nullptr;
  QWidget* focus = window->Window()->focusWidget();
  return focus ? focus : window->Window();
}

}  // namespace

int vdialogFocusCommand::Issue(vcommandContext& context) {
  QWidget* from = FocusStart(context.GetSource());
  // 1 when the focus moved, 0 when there was no start or nowhere to go.
  return from && vqtFocusNext(from, !m_backward) ? 1 : 0;
}

bool vdialogFocusCommand::Install(vdialog& dialog, std::string_view className) {
  const vclass* record = vclassRegistry::Find(className);
  // The class must be registered, have a factory and derive from this one; the unchecked cast
  // below relies on the last.
  if (!record || !record->factory || !record->Inherits(ClassRecord())) {
    vinteract().Message("VAREK", "The layout \"" + dialog.GetLayoutName() + "\" names the focus command class \"" +
                                     std::string(className) +
                                     "\", which is no registered dialog focus command; Tab moves the focus as usual.");
    return false;
  }
  vcommandSpace& space = dialog.GetCommandSpace();
  // One command object per direction, since the direction is stored in the command.
  for (bool backward : {false, true}) {
    std::unique_ptr<vdialogFocusCommand> command(static_cast<vdialogFocusCommand*>(vclassRegistry::Create(record)));
    if (!command) return false;
    vname name = vnameIntern(backward ? kPreviousName : kNextName);
    command->SetBackward(backward);
    command->SetTag(name);
    // The space takes ownership here. The key is bound to the name, not to the object, so both
    // must use the same name.
    space.OwnCommands().Add(name, std::move(command));
    space.OwnKeys().Bind(vkeystroke{vkey::kTab, backward ? vkey::kShift : 0u, {}}, name);
  }
  return true;
}
