// The character dialog: the character entities of a set, with the two shortcut keys of the set
// and of the entity.
#pragma once

#include "app/MkEntityDialog.h"

class MkCharDialog : public MkEntityDialog {
  VK_DECLARE_CLASS(MkCharDialog)
 public:
  static constexpr Items kItems{"chRefDlog", ": Characters", MkEntityDialogs::kCharacters, "chRefName",
                                "chRefText", "chEntSetPop", "chEntList", nullptr, "chRefInsert"};
  static constexpr const char* kSetKeyItem = "chSetKey";
  static constexpr const char* kEntityKeyItem = "chCharKey";

  MkCharDialog() = default;
  void Init() override;
  // A key that is not 0 becomes the whole text of its field.
  void ShowKeys(char setKey, char entityKey) override;

 protected:
  const Items& GetItems() const override { return kItems; }
  void BuildMore() override;

 private:
  vtextitem* m_setKey = nullptr;     // the window's
  vtextitem* m_entityKey = nullptr;  // the window's
};
