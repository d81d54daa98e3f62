// The item access both style dialogs share: items by name, and the numbers read within bounds.
#pragma once

#include <cstdint>
#include <string>

#include "app/MkDialog.h"
#include "app/MkDialogML.h"
#include "foundation/base/MkGlobalMethods.h"
#include "kit/core/vname.h"
#include "kit/gui/vtextitem.h"
#include "views/MkStyleCodes.h"

namespace MkStyleDialogFields {

template <class T>
T* Find(const MkDialogML* dialog, const char* name) {
  MkDialog* window = dialog ? dialog->GetDialog() : nullptr;
  return window ? vcast<T>(window->FindItem(vnameIntern(name))) : nullptr;
}

inline std::string Text(const MkDialogML* dialog, const char* name) {
  auto* item = Find<vtextitem>(dialog, name);
  return item ? item->GetText() : std::string();
}

inline void SetText(const MkDialogML* dialog, const char* name, const std::string& text) {
  if (auto* item = Find<vtextitem>(dialog, name)) item->SetText(text);
}

inline void SetNumber(const MkDialogML* dialog, const char* name, std::int32_t value) {
  SetText(dialog, name, std::to_string(value));
}

// The item's number when it lies within [low, high]; else the item shows `reset`, the
// message (1093, entry) is told, `refused` is set and the answer is 0. A text that is no number
// is out of range.
inline std::int16_t Bounded(const MkDialogML* dialog, const char* name, std::int32_t low, std::int32_t high,
                            std::int32_t reset, std::int32_t entry, bool& refused) {
  std::int32_t value = MkStringToInt(Text(dialog, name));
  if (value == kMkBadNumber || value < low || value > high) {
    SetNumber(dialog, name, reset);
    MkShowResourceMessage(MkStyleCode::kEditList, entry);
    refused = true;
    return 0;
  }
  return static_cast<std::int16_t>(value);
}

// The name field; empty after telling that a style needs one.
inline std::string SaveName(const MkDialogML* dialog, const char* name) {
  std::string text = Text(dialog, name);
  if (text.empty()) MkShowResourceMessage(MkStyleCode::kEditList, MkStyleCode::kNeedsName);
  return text;
}

}  // namespace MkStyleDialogFields
