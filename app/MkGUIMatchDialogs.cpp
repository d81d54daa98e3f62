#include "app/MkGUIMatchDialogs.h"

#include <algorithm>
#include <utility>

#include "app/MkStyleDialog.h"
#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkVControl.h"
#include "foundation/document/MkMmiData.h"
#include "views/MkDialVCtrl.h"

// A style match dialog as its control uses it, and the control it was made for.
class MkGUIMatchDialogs::Kept : public MkMatchDialogs::Dialog {
 public:
  Kept(MkOwner<MkStyleDialog> dialog, MkDialVCtrl* control) : m_dialog(std::move(dialog)), m_control(control) {}
  ~Kept() override { m_life.End(); }
  void Machine(std::int32_t command) override { m_dialog->HandleCommand(command); }
  void Show() override {
    m_dialog->Show();
    m_dialog->BringToFront();
  }
  void Close() override { m_dialog->Close(); }
  // The dialog only reads the document's handle.
  void SetTitle(const MkHandle* title) override { m_dialog->SetTitle(const_cast<MkHandle*>(title)); }
  void RebuildMatches() override {
    if (MkMmiData* data = m_dialog->GetMatchData()) {
      data->ResetAssignments();
      data->Rebuild();
    }
  }
  MkLifeWatch Watch() const override { return m_life.Watch(); }
  MkDialVCtrl* GetControl() const { return m_control; }
  MkStyleDialog* GetStyleDialog() const { return m_dialog.get(); }

 private:
  MkOwner<MkStyleDialog> m_dialog;
  MkDialVCtrl* m_control;  // not owned: it goes first, and this with it
  MkLifeToken m_life;
};

MkGUIMatchDialogs::MkGUIMatchDialogs() = default;

MkGUIMatchDialogs::~MkGUIMatchDialogs() = default;

MkMatchDialogs::Dialog* MkGUIMatchDialogs::NewMatchDialog(MkManager* document, MkDialVCtrl* control,
                                                          MkIList* first, MkIList* second, MkSharedData* matchData,
                                                          std::int32_t kind) {
  auto dialog = MkMake<MkStyleDialog>();
  auto* owner = vcast<MkVControl>(document);
  dialog->Setup(owner, control, first, second, matchData, kind);
  if (!dialog->GetDialog()) return nullptr;
  // A document's dialog is led by its editing window (the set-up attached it); one without a
  // document by the main window.
  if (!owner) dialog->Open();
  m_kept.push_back(std::make_unique<Kept>(std::move(dialog), control));
  return m_kept.back().get();
}

void MkGUIMatchDialogs::ControlGone(MkDialVCtrl* control) {
  // Taken off the list first: a window that goes may tell its control, which asks nothing here.
  std::vector<std::unique_ptr<Kept>> gone;
  for (auto& kept : m_kept)
    if (kept->GetControl() == control) gone.push_back(std::move(kept));
  std::erase(m_kept, nullptr);
  gone.clear();
}

void MkGUIMatchDialogs::DropAll() {
  std::vector<std::unique_ptr<Kept>> gone = std::move(m_kept);
  m_kept.clear();
}

MkStyleDialog* MkGUIMatchDialogs::StyleDialogFor(const MkDialVCtrl* control) const {
  for (const auto& kept : m_kept)
    if (kept->GetControl() == control) return kept->GetStyleDialog();
  return nullptr;
}

MkGUIMatchDialogs& MkGUIMatchDialogs::Shared() {
  static MkGUIMatchDialogs dialogs;
  return dialogs;
}
