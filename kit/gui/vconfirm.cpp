/*
 * Runs a dialog modally by way of the interaction service. RunModal gathers the values of the
 * tagged items into a request, and writes the values of the answer back to the items found by
 * name. The request carries RunWindow as a callback, which shows the real window and waits in a
 * nested event loop.
 */
#include "kit/gui/vconfirm.h"

#include <QEventLoop>
#include <QPointer>

#include "kit/core/vdialogItem.h"
#include "kit/core/vinteraction.h"
#include "kit/gui/qt/vdialogWindow.h"
#include "kit/gui/vradioGroup.h"
#include "kit/gui/vtoggle.h"

VK_DEFINE_CLASS(vconfirm, vdialog)

std::string vconfirm::RunModal() {
  vdialogRequest request;
  request.layout = GetLayoutName();
  request.title = GetTitle();
  for (vdialogItem* item : GetItems()) {
    auto add = [&](vdialogItem* named) {
      if (!named->GetTag()) return;
      if (auto value = named->GetValue()) request.values[named->GetTag()] = *value;
    };
    add(item);
    if (auto* group = vcast<vradioGroup>(item)) {
      for (vtoggle* entry : group->GetEntries()) add(entry);
    }
  }
  request.run = [this] { return RunWindow(); };
  vdialogAnswer answer = vinteract().RunDialog(request);
  for (const auto& [name, value] : answer.values) {
    if (vdialogItem* item = FindItem(name.c_str())) item->SetValue(value);
  }
  return answer.button;
}

// Any answer other than kOk, an empty one included, gives 2.
int vconfirm::Process() { return RunModal() == kOk ? 1 : 2; }

vdialogAnswer vconfirm::RunWindow() {
  vdialogWindow& window = EnsureWindow();
  Qt::WindowModality old = window.windowModality();
  window.setWindowModality(Qt::ApplicationModal);
  window.setWindowFlag(Qt::Dialog, true);
  PlaceCentred();
  Open();
  QEventLoop loop;
  window.m_modalLoop = &loop;
  // Emptied so that a run ended without a name can't repeat the last run's button.
  window.m_modalAnswer.clear();
  QPointer<vdialogWindow> alive(&window);
  loop.exec();
  vdialogAnswer answer;
  // A dialog deleted during its run detached its window first.
  if (!alive || !alive->Dialog()) return answer;
  // The loop lives on this stack frame, so the window must drop its pointer before the return.
  window.m_modalLoop = nullptr;
  answer.button = window.m_modalAnswer.toStdString();
  window.hide();
  window.setWindowModality(old);
  return answer;
}
