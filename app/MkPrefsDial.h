// The preferences dialog: its toggles and its display-mode choice are the
// bits of the style manager's preference word. While the dialog exists its
// items hold the live word; "prefsSet" hands the word to the target.
#pragma once

#include <cstdint>
#include <iterator>

#include "app/MkDialogML.h"

class vradioGroup;
class vtoggle;

class MkPrefsDial : public MkDialogML {
  VK_DECLARE_CLASS(MkPrefsDial)
 public:
  // The bits of the word and the items that carry them.
  static constexpr std::uint16_t kFileRefs = 0x0002;
  static constexpr std::uint16_t kShortRefs = 0x0004;
  static constexpr std::uint16_t kShortRefText = 0x0008;
  static constexpr std::uint16_t kModeUnder = 0x0020;
  static constexpr std::uint16_t kModeColour = 0x0040;
  static constexpr std::uint16_t kModeUnderColour = 0x0060;
  static constexpr std::uint16_t kModeMask = 0x0060;
  static constexpr std::uint16_t kOutlineText = 0x0100;
  static constexpr std::uint16_t kEmbeddedFiles = 0x0200;
  static constexpr std::uint16_t kNativeOnSave = 0x0400;
  static constexpr std::uint16_t kIndentTags = 0x0800;

  struct Item {
    const char* name;
    std::uint16_t bit;
  };
  static constexpr Item kToggles[] = {
      {"prefsFileRefs", kFileRefs},         {"prefsSHRef", kShortRefs},
      {"prefsSHText", kShortRefText},       {"prefsOutlineText", kOutlineText},
      {"prefsWPEmbeddedFiles", kEmbeddedFiles}, {"prefsNativeOnSave", kNativeOnSave},
      {"prefsIndentTags", kIndentTags},
  };
  static constexpr const char* kModeItem = "prefsMode";
  static constexpr Item kModes[] = {
      {"prefsUnder", kModeUnder}, {"prefsColour", kModeColour}, {"prefsUnderColour", kModeUnderColour}};

  MkPrefsDial() = default;
  void Init() override;

  // The layout "PrefsDlog" and its items.
  void Build(MkVControl* owner) override;
  // 1390 ("prefsSet"): the word read from the items goes to the target as
  // 1391 with the word as the data's number. Everything else, 1102
  // included, is ignored.
  void Notify(std::int32_t command) override;

  // The word the items show now, kept; bits no item carries are 0.
  virtual std::uint16_t ReadItems();
  // Keeps target and word and sets every item from the word: a toggle on
  // for its bit, the mode entry of the two mode bits, none when both are 0.
  virtual void SetupItems(MkManager* target, std::uint16_t word);
  std::uint16_t GetWord() const { return m_word; }

 private:
  std::uint16_t m_word = 0;
  vtoggle* m_toggles[std::size(kToggles)] = {};  // the window's
  vradioGroup* m_mode = nullptr;                 // the window's
};
