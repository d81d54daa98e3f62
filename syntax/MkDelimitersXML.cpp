/*
 * Fills the set with the XML default delimiters and offers both longest-match forms, each a call
 * of the base class's LongestOf with a different count of usable bytes. AllowsAt is not
 * overridden, so what follows a delimiter does not decide whether it counts.
 */
#include "syntax/MkDelimitersXML.h"

#include "foundation/base/MkHandle.h"
#include "foundation/base/MkObjectFactory.h"
#include "syntax/MkSGMLDelimiter.h"
#include "syntax/MkSyntaxClassIds.h"
#include "syntax/MkXMLDelimiterTable.h"

VK_DEFINE_CLASS(MkDelimitersXML, MkDelimiters)

static MkClassIdRegistrar s_idDelimitersXML{MkSyntaxClassId::kDelimitersXML, &MkMakeObject<MkDelimitersXML>};

// The owner comes before LinkCharClasses, which reads the classes from it.
MkDelimitersXML::MkDelimitersXML(MkSharedData* owner) {
  Init();
  SetOwner(owner);
  LinkCharClasses();
  SetDefaults();
}

std::int16_t MkDelimitersXML::GetClassId() const { return MkSyntaxClassId::kDelimitersXML; }

// The one table of the XML delimiter texts, in increasing role order: the order of the slots.
void MkDelimitersXML::SetDefaults() {
  for (const MkXMLDelimiterTable::Entry& d : MkXMLDelimiterTable::Defaults())
    Add(MkMake<MkSGMLDelimiter>(d.text, d.role, 0));
}

MkSGMLDelimiter* MkDelimitersXML::LongestMatchAfter(MkHandle* text, std::uint8_t c) {
  if (!text) return nullptr;
  // Measured before the append: the new byte must lie behind the match, so "<" held with '!'
  // arriving can give "<" but not yet "<!".
  std::int32_t held = text->Length();
  text->AppendChar(static_cast<char>(c));
  return LongestOf(text, held);
}

MkSGMLDelimiter* MkDelimitersXML::LongestMatch(MkHandle* text) {
  // The whole length is usable here, so a delimiter that ends the text is found as well.
  return text ? LongestOf(text, text->Length()) : nullptr;
}

void MkDelimitersXML::AttachModes(MkRecogModes* modes) {
  RelinkCharClasses();
  SetModes(modes);
}

void MkDelimitersXML::DetachModes() { Detach(); }

void MkDelimitersXML::SetModes(MkRecogModes* modes) { Attach(modes); }
