/*
 * Only chooses the class set; the inherited Recognise does the reading.
 */
#include "parser/MkNameChar.h"

#include "parser/MkCharReader.h"
#include "parser/MkParseCodes.h"
#include "syntax/MkCharClasses.h"

VK_DEFINE_CLASS(MkNameChar, MkSGMLStringData)

void MkNameChar::Init() {
  MkSGMLStringData::Init();
  SetClassSet(static_cast<std::uint16_t>(MkCharGroup::kNameChar));
}
