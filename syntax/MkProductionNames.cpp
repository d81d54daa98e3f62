/*
 * Turns a clause id into a readable name: the id's range picks a text list and its offset in that
 * range picks the entry.
 */
#include "syntax/MkProductionNames.h"
#include "foundation/base/MkResourceLists.h"

#include "foundation/base/MkHandle.h"
#include "syntax/MkSyntaxStrings.h"

VK_DEFINE_CLASS(MkProductionNames, MkSharedData)

MkProductionNames::MkProductionNames(MkSharedData* owner) : MkSharedData(owner) {}

MkHandle* MkProductionNames::GetName(std::int16_t clauseId) {
  using namespace MkSyntaxStrings;
  const std::int32_t id = clauseId;
  // Entries count from 1, so each range's base is subtracted: 513 asks for entry 13 of the
  // delimiter list. 310, 500, 600, 700, 800 and ids below 1 fall through to the empty text.
  if ((id >= 1 && id <= 309) || (id >= 311 && id <= 499)) return NewText(MkResourceLists::kSGMLClauses, id);
  if (id >= 501 && id <= 599) return NewText(MkResourceLists::kSGMLDelimiters, id - 500);
  if (id >= 601 && id <= 699) return NewText(MkResourceLists::kSGMLKeywordsVar, id - 600);
  if (id >= 701 && id <= 799) return NewText(MkResourceLists::kSGMLKeywordsFixed, id - 700);
  if (id >= 801) return NewText(MkResourceLists::kXMLKeywords, id - 800);
  return new MkHandle(std::string_view());
}
