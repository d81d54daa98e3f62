// The control behind one open style match dialog: a client of the match data the dialog edits.
// It opens the dialog when it is set up, routes the dialog's commands, keeps the dialog in step
// with the match data and closes it. Its command base says which of the three dialogs it serves.
#pragma once

#include <cstdint>

#include "foundation/base/MkVControl.h"
#include "views/MkMatchDialogs.h"

class MkDialVCtrl : public MkVControl {
  VK_DECLARE_CLASS(MkDialVCtrl)
 public:
  MkDialVCtrl() = default;
  void Init() override;
  // Leaves the match data, its dialog goes, and the application no longer sends it menu commands.
  void Destroy() override;

  // A client of `matchData` under `kind` (13, 22 or 27; any other kind has base 1000), then the
  // dialog is opened over the two lists. Without a document, commands it does not handle go to
  // the application.
  void Setup(MkManager* document, MkSharedData* matchData, MkVControl* owner, MkIList* first, MkIList* second,
             std::int32_t kind);
  using MkVControl::Machine;
  void Machine(std::int32_t command) override;
  // To the dialog; the handle stays with the caller.
  void SetTitle(MkHandle* title) override;
  virtual void OpenDialog(MkIList* first, MkIList* second, MkSharedData* matchData, std::int32_t kind);

  std::int32_t GetCommandBase() const { return m_base; }
  // The open dialog, null before it is made and once it is gone.
  MkMatchDialogs::Dialog* GetDialog() const;
  static std::int32_t CommandBaseFor(std::int32_t kind);

 private:
  // Whether `command` is the menu command that opens this control's own dialog.
  bool IsOwnOpening(std::int32_t command) const;
  void PassOn(std::int32_t command);
  void ToDialog(std::int32_t command);

  MkMatchDialogs::Dialog* m_dialog = nullptr;  // the document's or the main window's
  MkLifeWatch m_dialogWatch;
  std::int32_t m_base = 0;
};
