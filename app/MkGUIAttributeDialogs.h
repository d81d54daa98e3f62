// The attribute dialogs, window and information page the model's attribute manager makes,
// installed by the application for its life.
#pragma once

#include "dtd/MkAttributeDialogs.h"

class MkGUIAttributeDialogs : public MkAttributeDialogs {
 public:
  EditDialog* NewEditDialog(MkManager* document, MkAttributeMgr* manager) override;
  AssignDialog* NewAssignDialog(MkManager* document, MkAttributeMgr* manager) override;
  Window* NewWindow(MkManager* document, MkAttributeMgr* manager) override;
  InfoPage* NewInfoPage(MkManager* document, MkAttributeMgr* manager, MkEddData* node) override;
};
