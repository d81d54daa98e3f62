/*
 * Serves reserved words by number from two lists of text handles, one of reserved names and one of
 * keywords. FillAll gets both lists, at construction and again in Init; GetWord lends handles from
 * them and ClearWords lets them go. MakeWord goes past them and builds a new text from the
 * resource lists.
 */
#include "syntax/MkReservedWords.h"
#include "foundation/base/MkResourceLists.h"

#include "foundation/base/MkClassIds.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkObjectFactory.h"
#include "syntax/MkSyntaxStrings.h"

VK_DEFINE_CLASS(MkReservedWords, MkSharedData)

static MkClassIdRegistrar s_idReservedWords{MkClassId::kReservedWords, &MkMakeObject<MkReservedWords>};

MkReservedWords::MkReservedWords(MkSharedData* owner) : MkSharedData(owner) {
  // The base fill, also when this is the base part of a larger set of words.
  MkReservedWords::FillAll();
}

void MkReservedWords::Init() {
  MkSharedData::Init();
  MkReservedWords::FillAll();
}

void MkReservedWords::Destroy() {
  ClearWords();
  MkSharedData::Destroy();
}

// From here until the next fill GetWord answers null for every number.
void MkReservedWords::ClearWords() {
  m_keywords.reset();
  m_names.reset();
}

std::int16_t MkReservedWords::GetClassId() const {
  return MkClassId::kReservedWords;
}

// The handle stays with its list and must not be deleted. A number in neither range, or a list
// that is not filled, gives null.
const MkHandle* MkReservedWords::GetWord(std::int16_t number) {
  if (number >= kFirstReservedName && number <= kLastReservedName && m_names)
    return (*m_names)[static_cast<std::size_t>(number - kFirstReservedName)].get();
  if (number >= kFirstKeyword && number <= kLastKeyword && m_keywords)
    return (*m_keywords)[static_cast<std::size_t>(number - kFirstKeyword)].get();
  return nullptr;
}

std::int32_t MkReservedWords::AcceptsWord(std::intptr_t, std::intptr_t) {
  return 1;
}

void MkReservedWords::FillAll() {
  // The lists and entries MakeWord reads.
  m_keywords = MkResourceLookup::SharedStringHandles(MkResourceLists::kSGMLKeywordsFixed, kKeywordCount);
  m_names = MkResourceLookup::SharedStringHandles(MkResourceLists::kSGMLKeywordsVar, kReservedNameCount);
}

// 605 asks for entry 5 of the variable keywords and 705 for entry 5 of the fixed ones; the number
// is not checked against GetWord's ranges. The caller owns the new handle.
MkHandle* MkReservedWords::MakeWord(std::int16_t number) {
  if (number <= 700) return MkSyntaxStrings::NewText(MkResourceLists::kSGMLKeywordsVar, number - 600);
  return MkSyntaxStrings::NewText(MkResourceLists::kSGMLKeywordsFixed, number - 700);
}
