// The shorthand dialog: the internal text entities of a set, which the user adds, modifies and
// inserts; a file's set is shown read-only.
#pragma once

#include "app/MkEntityDialog.h"

class MkSHDialog : public MkEntityDialog {
  VK_DECLARE_CLASS(MkSHDialog)
 public:
  static constexpr Items kItems{"shRefDlog", ": Shorthands", MkEntityDialogs::kShorthands, "shRefName",
                                "shRefText", "shEntSetPop", "shEntList", "shAddRef", "shRefInsert"};
  static constexpr const char* kModifyItem = "shRefModify";

  MkSHDialog() = default;
  void Init() override;
  // Then modify only with rows in a set that is not read-only.
  void Select(MkIList* list, bool readOnly) override;

  vbutton* GetModifyButton() const { return m_modify; }

 protected:
  const Items& GetItems() const override { return kItems; }
  void BuildMore() override;

 private:
  vbutton* m_modify = nullptr;  // the window's
};
