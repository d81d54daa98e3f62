/*
 * Fills the set with the SGML default delimiters and finds the longest one in a text that grows by
 * a byte at a time. The walk is the base class's LongestOf; this class adds the context test,
 * which runs from AllowsAt through ContextAllows to the character classes of the owning syntax.
 */
#include "syntax/MkDelimitersSGML.h"
#include "foundation/base/MkResourceLists.h"

#include "foundation/base/MkHandle.h"
#include "foundation/base/MkObjectFactory.h"
#include "syntax/MkCharClasses.h"
#include "syntax/MkCharVerify.h"
#include "syntax/MkDelimiterRoles.h"
#include "syntax/MkSGMLDelimiter.h"
#include "syntax/MkSyntaxClassIds.h"
#include "syntax/MkSyntaxStrings.h"

VK_DEFINE_CLASS(MkDelimitersSGML, MkDelimiters)

static MkClassIdRegistrar s_idDelimitersSGML{MkSyntaxClassId::kDelimitersSGML,
                                             &MkMakeObject<MkDelimitersSGML>};

// The owner must be set before LinkCharClasses, which takes the classes from it.
// MkDocSyntax::Build makes the delimiters before the classes, so there may be none to link yet;
// IsNameStart then tries again.
MkDelimitersSGML::MkDelimitersSGML(MkSharedData* owner) {
  Init();
  SetOwner(owner);
  LinkCharClasses();
  SetDefaults();
}

std::int16_t MkDelimitersSGML::GetClassId() const { return MkSyntaxClassId::kDelimitersSGML; }

void MkDelimitersSGML::SetDefaults() {
  // Role 501 takes string 1 of the list and role 533 string 33, which leaves two of the 35 slots
  // empty.
  for (std::int16_t role = MkDelimRole::kAnd; role <= MkDelimRole::kEntityPero; ++role)
    Add(MkMake<MkSGMLDelimiter>(MkAdopt(MkSyntaxStrings::NewText(MkResourceLists::kSGMLDelimiters, role - 500)), role, 0));
}

MkSGMLDelimiter* MkDelimitersSGML::LongestMatchAfter(MkHandle* text, std::uint8_t c) {
  if (!text) return nullptr;
  // The length is taken before the append, so `c` can only be context, not part of the match: with
  // "<" held and 'a' arriving, "<" is tried and 'a' is what follows it.
  std::int32_t held = text->Length();
  text->AppendChar(static_cast<char>(c));
  return LongestOf(text, held);
}

void MkDelimitersSGML::AttachModes(MkRecogModes* modes) {
  RelinkCharClasses();
  SetModes(modes);
}

void MkDelimitersSGML::SetModes(MkRecogModes* modes) { Attach(modes); }

void MkDelimitersSGML::DetachModes() { Detach(); }

bool MkDelimitersSGML::IsNameStart(std::uint8_t c) {
  if (!GetCharClasses()) LinkCharClasses();
  MkCharVerify* classes = GetCharClasses();
  return classes && classes->IsInGroup(MkCharGroup::kNameStart, c);
}

bool MkDelimitersSGML::IsNameStartAfterRef(std::uint8_t c) { return IsNameStart(c); }

bool MkDelimitersSGML::IsNameStartAfterTag(std::uint8_t c) { return IsNameStart(c); }

bool MkDelimitersSGML::ContextAllows(std::int32_t role, std::int32_t length, const MkHandle* text) {
  std::uint8_t next = 0;
  // CharAt counts from 1, so `length + 1` is the first byte after the delimiter. When nothing
  // follows, `next` stays 0 and that code is put to the name start test.
  if (text && length >= 0 && text->Length() > length) next = static_cast<std::uint8_t>(text->CharAt(length + 1));
  switch (role) {
    case MkDelimRole::kEro:
    case MkDelimRole::kPero:
      return IsNameStartAfterRef(next);
    case MkDelimRole::kStago:
      return IsNameStartAfterTag(next);
    default:
      return true;
  }
}

bool MkDelimitersSGML::AllowsAt(std::int32_t role, std::int32_t length, const MkHandle* text) {
  return ContextAllows(role, length, text);
}
