// The style manager; so far only the colour code that element models cache for their content
// type, and the preference flags word, which it serves to the model as its style queries.
// Its start-up (element kinds, built-in styles, the style list file) comes with the styles.
#pragma once

#include <cstdint>

#include "foundation/base/MkManager.h"
#include "foundation/document/MkStyleQueries.h"

class MkStyleMgr : public MkManager, public MkStyleQueries {
  VK_DECLARE_CLASS(MkStyleMgr)
 public:
  static constexpr std::int16_t kOptionSaveAsMarkup = MkStyleQueries::kOptionSaveAsMarkup;
  static constexpr std::int16_t kOptionIndentTags = MkStyleQueries::kOptionIndentTags;

  MkStyleMgr() = default;
  // The application makes the global one with its manager kind (23).
  explicit MkStyleMgr(std::int16_t kind) : m_kind(kind) {}

  std::int16_t ManagerKind() const { return m_kind; }
  // Once, after the configuration file was read; nothing is set up yet.
  virtual void StartUp() {}

  // Stops being the global one, and the model's style queries, when it is.
  void Destroy() override;

  // The colour code of a content type: 100 black, 101 white, 102 red, 103 green, 104 blue,
  // 105 cyan; 9999 for a code that has none. Needs no manager: it is a fixed table.
  static std::int16_t ColourCodeForIndex(std::int32_t code) { return FixedColourCode(code); }
  std::int16_t ContentTypeColour(std::int32_t code) override { return ColourCodeForIndex(code); }

  // The 16-bit preference flags word.
  std::int16_t GetOptions() override;
  void SetOptions(std::int16_t options) { m_options = options; }

  // The global style manager, reachable from everywhere; null when none was made. The
  // application sets it when it creates the manager; it then answers the model's style queries.
  static MkStyleMgr* Instance();
  static void SetInstance(MkStyleMgr* manager);

 private:
  std::int16_t m_options = 0;
  std::int16_t m_kind = 0;
};
