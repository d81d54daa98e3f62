// The file-reference dialog: the external entities of a set, which the user adds with a
// notation, inserts at, before or after the position, or clears; a file's set is shown
// read-only.
#pragma once

#include "app/MkEntityDialog.h"

class MkFRDialog : public MkEntityDialog {
  VK_DECLARE_CLASS(MkFRDialog)
 public:
  static constexpr Items kItems{"fileRefDlog", ": File Refs", MkEntityDialogs::kFileRefs, "frRefName",
                                "frRefText", "frEntSetPop", "frEntList", "frAddRef", "frRefInsert"};
  static constexpr const char* kNotationItem = "frNotationSetPop";
  static constexpr const char* kClearItem = "frRefClear";
  static constexpr const char* kBeforeItem = "frRefInsertBefore";
  static constexpr const char* kAfterItem = "frRefInsertAfter";
  // The notation pop-up's command, which the manager ignores: the choice is read on adding.
  static constexpr std::int32_t kCmdNotationChosen = 5117;

  MkFRDialog() = default;
  void Init() override;
  void Destroy() override;
  // Then before and after only with rows.
  void Select(MkIList* list, bool readOnly) override;
  // The notation chosen, null for the first entry ("None").
  MkOwner<MkHandle> GetNotationName() override;

  MkPopUp* GetNotationPopup() const { return m_notationPopup; }

 protected:
  const Items& GetItems() const override { return kItems; }
  void BuildMore() override;

 private:
  vbutton* m_clear = nullptr;          // the window's
  vbutton* m_before = nullptr;         // the window's
  vbutton* m_after = nullptr;          // the window's
  MkPopUp* m_notationPopup = nullptr;  // the window's
  MkOwner<MkIList> m_notations;
};
