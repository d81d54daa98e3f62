/*
 * Makes recognition in the two content modes, 0 and 10, depend on the content type of the open
 * element, asked of the context anew each time. In other modes, or without a context, the mode's
 * own row decides.
 */
#include "syntax/MkRecogModesSGML.h"

#include "syntax/MkOpenElementContext.h"

VK_DEFINE_CLASS(MkRecogModesSGML, MkRecogModes)

namespace {
// Content type codes of the element definitions.
constexpr std::int32_t kPCData = 1;
constexpr std::int32_t kRCData = 2;
constexpr std::int32_t kCData = 3;
constexpr std::int32_t kMixed = 5;
constexpr std::int32_t kContentType10 = 10;

constexpr std::int32_t kContentMode = 0;
constexpr std::int32_t kNetContentMode = 10;
constexpr std::int32_t kRowWithoutNet = 14;
constexpr std::int32_t kRowWithNet = 17;
}  // namespace

MkRecogModesSGML::MkRecogModesSGML(MkSharedData* owner) {
  Init();  // fills with this class's rows
  SetOwner(owner);
}

bool MkRecogModesSGML::IsRecognised(std::int16_t role) {
  std::int32_t mode = CurrentMode();
  if (mode == kNoMode) return true;
  std::int32_t row = mode;
  MkOpenElementContext* context = GetContext();
  // Rows 14 and 17 differ only in role 518: for content type 1 it counts in mode 10 but not in
  // mode 0, for types 2 and 3 in neither. For a type not listed, mode 0 keeps its own row, which
  // holds 518, and mode 10 its empty one.
  if ((mode == kContentMode || mode == kNetContentMode) && context) {
    std::int32_t content = context->OpenElementContentType();
    if (content == kPCData || content == kMixed || content == kContentType10)
      row = mode == kContentMode ? kRowWithoutNet : kRowWithNet;
    else if (content == kRCData || content == kCData)
      row = kRowWithoutNet;
  }
  return RowHolds(row, role);
}

void MkRecogModesSGML::SetDefaultModes() {
  ClearTable();
  FillRows(0, 20);
  // A tag's literals: references, but "%" is data.
  FillRows(kLitaValue, kLitValue);
}
