// The style match dialogs the match controls open, installed by the application for its life. It
// keeps each dialog until its control goes, so no dialog outlives the control its buttons reach.
#pragma once

#include <memory>
#include <vector>

#include "views/MkMatchDialogs.h"

class MkStyleDialog;

class MkGUIMatchDialogs : public MkMatchDialogs {
 public:
  MkGUIMatchDialogs();
  ~MkGUIMatchDialogs() override;

  Dialog* NewMatchDialog(MkManager* document, MkDialVCtrl* control, MkIList* first, MkIList* second,
                         MkSharedData* matchData, std::int32_t kind) override;
  void ControlGone(MkDialVCtrl* control) override;
  // Every dialog kept goes; the application calls it before the main window goes.
  void DropAll();
  // The dialog made for the control; null when none is kept.
  MkStyleDialog* StyleDialogFor(const MkDialVCtrl* control) const;

  // The application's: installed at start-up, removed when it shuts down.
  static MkGUIMatchDialogs& Shared();

 private:
  class Kept;
  std::vector<std::unique_ptr<Kept>> m_kept;
};
