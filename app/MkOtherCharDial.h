// The other-character dialog: a character picked by its code, typed or
// taken from a list of named characters, previewed, and handed to the
// target (the export manager) to insert.
#pragma once

#include <cstdint>

#include "app/MkDialogML.h"

class MkIList;
class MkPopUp;
class vtextitem;

class MkOtherCharDial : public MkDialogML {
  VK_DECLARE_CLASS(MkOtherCharDial)
 public:
  static constexpr const char* kPopupItem = "ocFunCharPop";
  static constexpr const char* kValueItem = "ocCharVal";
  static constexpr const char* kPreviewItem = "ocPreviewChar";
  // The codes a character may have.
  static constexpr std::int32_t kLowest = 0;
  static constexpr std::int32_t kHighest = 255;
  // The refusal's text when the resource file has none.
  static constexpr const char* kRefusalText = "A character code is a whole number from 0 to 255.";

  MkOtherCharDial() = default;
  void Init() override;

  // Keeps the list (each entry a character's name and code; not owned) and
  // builds the dialog with no owner.
  void Setup(MkManager* target, MkIList* list);
  // The layout "OtherCharDlog"; the popup lists the names, the first shown,
  // and tells the target 1815 when another is picked.
  void Build(MkVControl* owner) override;
  // 1814 Insert, 1815 ShowChoice of the popup's entry, 1823 Preview, 1830
  // closes; everything else, 1102 included, is ignored.
  void Notify(std::int32_t command) override;

  // The code typed goes to the target as 1814 with the code as the data's
  // number; a code outside 0-255, or no number, is refused with a message
  // and nothing is sent; without a target the beep sounds.
  virtual void Insert();
  virtual void Retarget(MkManager* target, MkIList* list);
  // The preview shows the character of the code typed; a bad code is
  // refused as by Insert.
  virtual void Preview();
  // The code field shows the code of the list's entry (from 1), 0 for none.
  virtual void ShowChoice(std::int32_t position);

  MkIList* GetList() const { return m_list; }

 private:
  // The code typed when it is one; the refusal told otherwise.
  bool CheckedValue(std::int32_t& value);
  MkIList* m_list = nullptr;       // not owned
  MkPopUp* m_popup = nullptr;      // the window's
  vtextitem* m_value = nullptr;    // the window's
  vtextitem* m_preview = nullptr;  // the window's
};
