// The global helpers: notices, questions, conversions, keys, lists and paths.
#include "foundation/base/MkGlobalMethods.h"

#include <array>
#include <utility>

#include "foundation/base/MkData.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkObject.h"
#include "foundation/base/MkResourceLookup.h"
#include "kit/core/vexception.h"
#include "kit/core/vinteraction.h"
#include "kit/core/vnumber.h"
#include "kit/core/vpath.h"
#include "kit/core/vsentinel.h"

namespace {

std::string ResourceText(std::int32_t list, std::int32_t entry) { return MkResourceLookup::String(list, entry); }

// The kit's parse reads a text up to its terminating zero byte.
std::string_view UpToZero(std::string_view text) {
  std::size_t end = text.find('\0');
  return end == std::string_view::npos ? text : text.substr(0, end);
}

}  // namespace

void MkShowMessage(std::string text) { vinteract().Message(kMkMessageTitle, text); }

void MkShowResourceMessage(std::int32_t list, std::int32_t entry) {
  MkShowResourceMessageImpl(list, entry);
}

void MkShowResourceMessageImpl(std::int32_t list, std::int32_t entry) {
  vinteract().Message(kMkMessageTitle, ResourceText(list, entry));
}

std::int32_t MkAskUserA(const std::string& text) {
  return vinteract().AskYesNo(kMkMessageTitle, text) ? 1 : 0;
}

std::int32_t MkAskUserB(const std::string& text) {
  return vinteract().AskOkCancel(kMkMessageTitle, text) ? 1 : 0;
}

std::int32_t MkAskResourceA(std::int32_t list, std::int32_t entry) {
  return MkAskUserA(ResourceText(list, entry));
}

std::int32_t MkAskResourceB(std::int32_t list, std::int32_t entry) {
  return MkAskUserB(ResourceText(list, entry));
}

void MkBeep() { vinteract().Beep(); }

std::int32_t MkStringToInt(std::string_view text) {
  return vnumberParseGuarded(UpToZero(text), vdigitSet::Decimal);
}

std::int32_t MkStringToNumberChecked(std::string_view text) {
  // The bad number stays in place unless the parse completes. When vframe answers false the text
  // was refused, and only then is the user told.
  std::int32_t value = kMkBadNumber;
  vframeResult result = vframe([&] { value = vnumberParse(UpToZero(text), vdigitSet::Hexadecimal); });
  if (result) return value;
  MkShowMessage("Number Too large to translate");
  return kMkBadNumber;
}

// Adding 253, one less than the divisor, rounds a positive length up: 1 gives 973 / 254 = 3, where
// the exact value is about 2.83. Widening to 32 bits first keeps the product in range for a large
// n.
std::int32_t MkMillimetresToPoints(std::int16_t n) { return (std::int32_t{n} * 720 + 253) / 254; }

// Rounding down here undoes the rounding up above: 1 becomes 3 points, and 762 / 720 gives 1
// again. This holds for non-negative lengths whose points still fit the 16-bit parameter.
std::int32_t MkPointsToMillimetres(std::int16_t n) { return std::int32_t{n} * 254 / 720; }

std::int32_t MkFlagToCode(std::int16_t flag) {
  static constexpr std::array<std::pair<std::int16_t, std::int32_t>, 12> kCodes{{
      {1, 320}, {2, 321}, {4, 322}, {8, 323}, {16, 324}, {32, 325},
      {64, 326}, {128, 327}, {256, 328}, {512, 330}, {513, 329}, {1045, 335},
  }};
  // The flag is matched as a whole value, not bit by bit: 64 gives 326, but 3 (1 and 2 together)
  // is not listed and gives kMkUnset.
  for (const auto& [value, code] : kCodes)
    if (value == flag) return code;
  return kMkUnset;
}

std::int32_t MkIsModifierKey(std::int32_t key) {
  // The key is made unsigned before the shift because these codes have the top bit set: a signed
  // shift would fill with ones, giving 0xFFFFFCE1 instead of 0xFCE1, and no case would match.
  switch (static_cast<std::uint32_t>(key) >> 16) {
    case 0xFCE1: case 0xFCE2:  // Shift
    case 0xFCE3: case 0xFCE4:  // Control
    case 0xFCE9: case 0xFCEA:  // Alt
    case 0xFCEB: case 0xFCEC:  // Super
      return 1;
    default:
      return 0;
  }
}

MkOwner<MkIList> MkCommonPrefix(MkIList* a, MkIList* b) {
  auto common = MkMake<MkIList>();
  if (!a || !b) return common;
  std::int32_t shorter = std::min(a->Count(), b->Count());
  for (std::int32_t i = 1; i <= shorter; ++i) {
    // The first difference ends the prefix even when later numbers agree: 1, 2, 3 and 1, 2, 5, 3
    // share only 1, 2.
    if (a->NumberAt(i) != b->NumberAt(i)) break;
    common->AppendNumber(a->NumberAt(i));
  }
  return common;
}

MkOwner<MkIList> MkRelativePath(MkData* ancestor, MkData* node) {
  if (!ancestor || !node) return nullptr;
  auto above = MkAdopt(ancestor->PathFromRoot());
  auto path = MkAdopt(node->PathFromRoot());
  bool leads = true;
  while (above->Count() > 0) {
    // Count is tested first so that an emptied path, left when the ancestor lies deeper than the
    // node, is not asked for a number. Equal leading numbers go from both lists: 2, 1 against 2,
    // 1, 3 leaves 3.
    if (path->Count() == 0 || path->NumberAt(1) != above->NumberAt(1)) {
      leads = false;
      break;
    }
    above->PopFirstNumber();
    path->PopFirstNumber();
  }
  above.reset();
  // Equal positions from two different roots are no way down: the node's
  // ancestor at the remaining depth must be the ancestor itself.
  if (leads) {
    MkData* up = node;
    for (std::int32_t i = path->Count(); up && i > 0; --i) up = up->GetParent();
    leads = up == ancestor;
  }
  // Null means there is no way down, while an empty list means both are the same node, so callers
  // must tell the two apart.
  if (!leads) path.reset();
  return path;
}

MkHandle* MkLastPathPart(const std::string* path) {
  if (!path) return nullptr;
  return new MkHandle(std::string_view(vpath::LastPart(*path)));
}

void MkCRToLF(std::string* text) {
  if (!text) return;
  // The length does not change, so a CR LF pair becomes two LFs.
  for (char& c : *text)
    if (c == '\r') c = '\n';
}

void MkDeleteObject(vinstance* object) { MkObject::Delete(object); }

void MkDropObject(MkBasicData* object) {
  if (object) object->DeleteTree(0);
}
