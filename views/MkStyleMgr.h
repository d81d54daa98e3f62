// The style manager; so far only the colour code that element models cache for their content
// type, and the preference flags word with the global manager that holds it.
#pragma once

#include <cstdint>

#include "foundation/MkManager.h"

class MkStyleMgr : public MkManager {
  VK_DECLARE_CLASS(MkStyleMgr)
 public:
  // Preference flags: save markup documents as markup text; indent the editing view's tags by
  // two spaces per level.
  static constexpr std::int16_t kOptionSaveAsMarkup = 0x400;
  static constexpr std::int16_t kOptionIndentTags = 0x800;

  MkStyleMgr() = default;

  // Stops being the global one when it is.
  void Destroy() override;

  // The colour code of a content type: 100 black, 101 white, 102 red, 103 green, 104 blue,
  // 105 cyan; 9999 for a code that has none. Needs no manager: it is a fixed table.
  static std::int16_t ColourCodeForIndex(std::int32_t code);

  // The 16-bit preference flags word.
  virtual std::int16_t GetOptions();
  void SetOptions(std::int16_t options) { m_options = options; }

  // The global style manager, reachable from everywhere; null when none was made. The
  // application sets it when it creates the manager.
  static MkStyleMgr* Instance();
  static void SetInstance(MkStyleMgr* manager);

 private:
  std::int16_t m_options = 0;
};
