#include "parser/MkPlainText.h"

#include <cstddef>

#include "foundation/base/MkHandle.h"
#include "parser/MkDataContent.h"
#include "syntax/MkCharClasses.h"
#include "syntax/MkCharVerify.h"
#include "syntax/MkDelimitersXML.h"
#include "syntax/MkRecogModes.h"

namespace {

// What a mode's text is ended by: the first characters of its delimiters, and whether "<"
// and "&" alone are delimiters it recognises. Worked out again when the mode or the
// delimiters changed; asked for every text.
struct ModeEnds {
  MkRecogModes* modes = nullptr;
  std::int32_t mode = -1;
  MkDelimiters* delimiters = nullptr;
  std::uint64_t lookupVersion = 0;
  MkDataContent::Firsts firsts{};
  bool tagOpens = false;
  bool referenceOpens = false;
};

bool Recognised(MkDelimiters* delimiters, const char* text) {
  MkHandle delimiter{std::string_view(text)};
  return delimiters->LongestMatch(&delimiter) != nullptr;
}

const ModeEnds* EndsOf(MkRecogModes* modes, MkCharVerify* tables) {
  static ModeEnds kept;
  MkDelimiters* delimiters = tables->GetDelimiters();
  if (!delimiters) return nullptr;
  const std::int32_t mode = modes->CurrentMode();
  if (kept.modes != modes || kept.mode != mode || kept.delimiters != delimiters ||
      kept.lookupVersion != delimiters->GetLookupVersion()) {
    kept.modes = modes;
    kept.mode = mode;
    kept.delimiters = delimiters;
    modes->CurrentRowChars(kept.firsts.data());
    // Only XML's delimiters match a text without regard to what follows it: a "<" they
    // recognise alone is recognised before anything.
    const bool xml = vcast<MkDelimitersXML>(delimiters) != nullptr;
    kept.tagOpens = xml && Recognised(delimiters, "<");
    kept.referenceOpens = xml && Recognised(delimiters, "&");
    kept.lookupVersion = delimiters->GetLookupVersion();
  }
  return &kept;
}

}  // namespace

std::int32_t MkPlainText::Length(std::string_view run, MkRecogModes* modes, MkCharVerify* tables) {
  if (run.empty() || !modes || !tables) return 0;
  const ModeEnds* ends = EndsOf(modes, tables);
  if (!ends) return 0;
  const std::size_t plain = MkDataContent::PlainPrefix(run, ends->mode, tables, ends->firsts);
  if (plain == 0 || plain >= run.size()) return 0;
  const auto stop = static_cast<std::uint8_t>(run[plain]);
  if (!(stop == '<' ? ends->tagOpens : stop == '&' && ends->referenceOpens)) return 0;
  // The clause asks for a delimiter only at a delimiter character or a first.
  std::uint8_t classified = stop;
  if (tables->ClassifyKnown(classified) != MkCharClass::kDelimChar &&
      !MkDataContent::IsFirstOf(ends->firsts, stop))
    return 0;
  return static_cast<std::int32_t>(plain);
}
