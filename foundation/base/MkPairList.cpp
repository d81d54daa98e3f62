// The string-pair table: first-match lookups in the order the pairs were added.
#include "foundation/base/MkPairList.h"

#include "foundation/base/MkPairString.h"

VK_DEFINE_CLASS(MkPairList, MkList)

namespace {
// The first non-zero (non-null) answer of `ask` over the pairs, from position 1.
template <class Answer, class Ask>
Answer FirstOf(MkPairList& list, Ask ask) {
  // The count is taken once, so `ask` must not add or remove pairs.
  std::int32_t count = list.Count();
  for (std::int32_t i = 1; i <= count; ++i) {
    auto* pair = vcast<MkPairString>(list.GetAt(i));
    // An entry that is not a MkPairString is passed over and the search goes on.
    if (!pair) continue;
    // A zero or null answer does not end the search, even from a pair that matched: if the first
    // pair answers 0 and the second 7, the result is 7.
    if (Answer answer = ask(*pair)) return answer;
  }
  return Answer{};
}
}  // namespace

void MkPairList::Add(const char* keyName, std::int32_t keyNumber, const char* valueText,
                     std::int32_t valueNumber) {
  // The list does not delete the new pair when it is itself simply deleted; a Destroy operation or
  // an owner with MkEnd::WithObjects has to.
  Append(new MkPairString(keyName, keyNumber, valueText, valueNumber));
}

std::int32_t MkPairList::HasKey(std::string_view name, std::int32_t number) {
  return FirstOf<std::int32_t>(*this, [&](MkPairString& p) { return p.Matches(name, number); });
}

std::int32_t MkPairList::HasName(std::string_view name) {
  return FirstOf<std::int32_t>(*this, [&](MkPairString& p) { return p.MatchesName(name); });
}

std::int32_t MkPairList::ValueNumberFor(std::string_view name, std::int32_t number) {
  // A result of 0 does not tell an absent key from pairs that answered 0.
  return FirstOf<std::int32_t>(*this, [&](MkPairString& p) { return p.ValueNumberFor(name, number); });
}

std::unique_ptr<std::string> MkPairList::ValueTextFor(std::string_view name, std::int32_t number) {
  // The text found is moved out to the caller, who owns it; null means no pair gave one.
  return FirstOf<std::unique_ptr<std::string>>(*this,
                                               [&](MkPairString& p) { return p.ValueTextFor(name, number); });
}

std::unique_ptr<std::string> MkPairList::ValueTextForName(std::string_view name) {
  return FirstOf<std::unique_ptr<std::string>>(*this, [&](MkPairString& p) { return p.ValueTextForName(name); });
}

std::unique_ptr<std::string> MkPairList::ValueTextForNumber(std::int32_t number) {
  // Searches by the number alone, so among pairs sharing it the earliest one that yields a text
  // wins.
  return FirstOf<std::unique_ptr<std::string>>(*this,
                                               [&](MkPairString& p) { return p.ValueTextForNumber(number); });
}

std::unique_ptr<std::string> MkPairList::KeyNameAt(std::int32_t position) {
  // Reads one position directly instead of searching; GetAt gives null outside 1..count, and
  // without a pair there is no name to copy.
  auto* pair = vcast<MkPairString>(GetAt(position));
  return pair ? pair->KeyNameCopy() : nullptr;
}
