#include "foundation/base/MkResourceLookup.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/base/MkHandle.h"
#include "foundation/base/MkResourceLists.h"

namespace {

// The string lists that exist. The resource file keys a list by its number;
// a number missing here (1096 among them) has no dictionary and answers
// empty texts even when the file holds such a list.
constexpr std::array<std::int32_t, 16> kStringLists{
    MkResourceLists::kDialogTexts,    MkResourceLists::kEntityDialogs,  MkResourceLists::kGUI,
    MkResourceLists::kStyleEdit,      MkResourceLists::kAttributes,     MkResourceLists::kEditorAlerts,
    MkResourceLists::kGeneral,        MkResourceLists::kParseTexts,     MkResourceLists::kSGMLKeywordsVar,
    MkResourceLists::kSGMLKeywordsFixed, MkResourceLists::kSGMLDelimiters, MkResourceLists::kSGMLClauses,
    MkResourceLists::kSGMLSemanticErrors, MkResourceLists::kSGMLGeneralErrors,
    MkResourceLists::kXMLDelimiters,  MkResourceLists::kXMLKeywords,
};

// The texts of the string lists of one tree, each list read whole on its first look-up, and
// the handles made of them once: a parse asks for hundreds of them, and the tree never changes
// once read.
struct StringLists {
  vresource root;  // keeps its tree alive, so no other tree is taken for it
  std::array<std::optional<std::vector<std::string>>, kStringLists.size()> lists;
  std::array<MkResourceLookup::SharedHandles, kStringLists.size()> handles;
};

// The kept lists of the tree; null for a list that is not a string list.
StringLists* KeptLists(const vresource& root, std::int32_t list, std::size_t& index) {
  const auto known = std::find(kStringLists.begin(), kStringLists.end(), list);
  if (known == kStringLists.end()) return nullptr;
  thread_local StringLists kept;
  if (!kept.root.IsSameNode(root)) kept = StringLists{root, {}, {}};
  index = static_cast<std::size_t>(known - kStringLists.begin());
  std::optional<std::vector<std::string>>& texts = kept.lists[index];
  if (!texts) {
    texts.emplace();
    const vresource found = root.Find("Strings").FindList(list);
    for (std::size_t i = 1; i <= found.GetCount(); ++i)
      texts->push_back(found.GetEntry(static_cast<long>(i)).GetString().value_or(std::string()));
  }
  return &kept;
}

const std::string* ListedString(const vresource& root, std::int32_t list, std::int32_t entry) {
  std::size_t index = 0;
  StringLists* kept = KeptLists(root, list, index);
  if (!kept) return nullptr;
  const std::vector<std::string>& texts = *kept->lists[index];
  if (entry < 1 || static_cast<std::size_t>(entry) > texts.size()) return nullptr;
  return &texts[static_cast<std::size_t>(entry - 1)];
}

}  // namespace

MkResourceLookup::MkResourceLookup() : m_file(vresource::Current()) {}

MkResourceLookup::MkResourceLookup(vresource root) : m_file(std::move(root)) {}

bool MkResourceLookup::IsStringList(std::int32_t list) {
  for (std::int32_t known : kStringLists)
    if (known == list) return true;
  return false;
}

std::string MkResourceLookup::GetString(std::int32_t list, std::int32_t entry) const {
  const std::string* text = ListedString(m_file, list, entry);
  return text ? *text : std::string();
}

MkHandle* MkResourceLookup::GetStringHandle(std::int32_t list, std::int32_t entry) const {
  const std::string* text = ListedString(m_file, list, entry);
  return new MkHandle(text ? std::string_view(*text) : std::string_view());
}

MkResourceLookup::SharedHandles MkResourceLookup::GetSharedHandles(std::int32_t list, std::int32_t count) const {
  std::size_t index = 0;
  StringLists* kept = KeptLists(m_file, list, index);
  SharedHandles* shared = kept ? &kept->handles[index] : nullptr;
  if (shared && *shared && (*shared)->size() >= static_cast<std::size_t>(std::max(count, 0))) return *shared;
  // Longer than asked before: a new set, while whoever holds the shorter one keeps it.
  auto made = std::make_shared<std::vector<MkOwner<const MkHandle>>>();
  for (std::int32_t entry = 1; entry <= count; ++entry) made->push_back(MkAdopt<const MkHandle>(GetStringHandle(list, entry)));
  SharedHandles handles = std::move(made);
  if (shared) *shared = handles;
  return handles;
}

std::optional<std::int32_t> MkResourceLookup::FindNumber(std::int32_t list, std::int32_t entry) const {
  std::optional<long> value = m_file.Find("Numbers").FindList(list).GetEntry(entry).GetInteger();
  // A number that does not fit is refused rather than narrowed to another value.
  if (!value || *value < std::numeric_limits<std::int32_t>::min() ||
      *value > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(*value);
}

std::string MkResourceLookup::String(std::int32_t list, std::int32_t entry) {
  return MkResourceLookup().GetString(list, entry);
}

MkHandle* MkResourceLookup::StringHandle(std::int32_t list, std::int32_t entry) {
  return MkResourceLookup().GetStringHandle(list, entry);
}

MkResourceLookup::SharedHandles MkResourceLookup::SharedStringHandles(std::int32_t list, std::int32_t count) {
  return MkResourceLookup().GetSharedHandles(list, count);
}

std::optional<std::int32_t> MkResourceLookup::Number(std::int32_t list, std::int32_t entry) {
  return MkResourceLookup().FindNumber(list, entry);
}
