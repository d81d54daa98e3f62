// Text in XML content whose reading is sure from its characters alone: a run of characters the
// data clause takes at once, ended inside the current entity's run by a "<" or an "&" that the
// current mode recognises as a delimiter of its own. The data clause would read the run, find
// the delimiter and give it back; its check then takes the text.
#pragma once

#include <cstdint>
#include <string_view>

class MkCharVerify;
class MkRecogModes;

// The check of data content.
namespace MkTextProduction {
inline constexpr std::int32_t kDataContentCheck = 351;
}  // namespace MkTextProduction

class MkPlainText {
 public:
  // The length of such text at the start of `run`; 0 when the text there is not sure.
  static std::int32_t Length(std::string_view run, MkRecogModes* modes, MkCharVerify* tables);
};
