#include "foundation/base/MkResourceLookup.h"

#include <array>
#include <limits>
#include <string_view>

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

}  // namespace

MkResourceLookup::MkResourceLookup() : m_file(vresource::Current()) {}

MkResourceLookup::MkResourceLookup(vresource root) : m_file(std::move(root)) {}

bool MkResourceLookup::IsStringList(std::int32_t list) {
  for (std::int32_t known : kStringLists)
    if (known == list) return true;
  return false;
}

std::string MkResourceLookup::GetString(std::int32_t list, std::int32_t entry) const {
  if (!IsStringList(list)) return {};
  return m_file.Find("Strings").FindList(list).GetEntry(entry).GetString().value_or(std::string());
}

MkHandle* MkResourceLookup::GetStringHandle(std::int32_t list, std::int32_t entry) const {
  return new MkHandle(std::string_view(GetString(list, entry)));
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

std::optional<std::int32_t> MkResourceLookup::Number(std::int32_t list, std::int32_t entry) {
  return MkResourceLookup().FindNumber(list, entry);
}
