/*
 * Fills the table with modes 21 to 32 only and sorts the modes into markup and not markup; an
 * empty stack, mode 33, counts as markup.
 */
#include "syntax/MkRecogModesXML.h"

VK_DEFINE_CLASS(MkRecogModesXML, MkRecogModes)

MkRecogModesXML::MkRecogModesXML(MkSharedData* owner) {
  Init();  // fills with this class's rows
  SetOwner(owner);
}

bool MkRecogModesXML::IsMarkupMode() {
  switch (CurrentMode()) {
    case kLitaLiteral:
    case kLitLiteral:
    case kContent:
    case kLitaValue:
    case kLitValue:
    case kMarkedSection:
    case kProcessingInstruction:
    case kComment:
      return false;
    default:
      return true;
  }
}

void MkRecogModesXML::SetDefaultModes() {
  ClearTable();
  FillRows(21, 32);
}
