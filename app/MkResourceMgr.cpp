#include "app/MkResourceMgr.h"

#include <array>
#include <string_view>

#include "foundation/MkHandle.h"
#include "foundation/MkStringMethods.h"
#include "kit/core/vexception.h"

VK_DEFINE_CLASS(MkResourceMgr, MkVControl)

namespace {

MkResourceMgr* g_instance = nullptr;

// The string lists that exist, each with the name of its dictionary. The
// resource file keys a list by its number; a number missing here (1096
// among them) has no dictionary and answers empty texts.
struct StringList {
  std::int32_t list;
  std::string_view dictionary;
};
constexpr std::array<StringList, 16> kStringLists{{
    {1002, "kDlogTxt"},
    {1003, "kEntityDLogs"},
    {1092, "kGUI"},
    {1093, "kStyleEditTR"},
    {1094, "kAttTR"},
    {1097, "kEditorAlerts"},
    {1099, "kVarekGen"},
    {1100, "kParseSTRrsrc"},
    {1200, "kSGMLKeywords_varRsrc"},
    {1201, "kSGMLKeywords_fxdRsrc"},
    {1202, "kSGMLDelimitersRsrc"},
    {1203, "kSGMLClauses"},
    {1205, "kSGMLSemErrs_Rsrc"},
    {1206, "kSGMLGeneralErrs_Rsrc"},
    {1211, "kXMLDelimitersRsrc"},
    {1212, "kXMLKeywordsRsrc"},
}};

bool HasDictionary(std::int32_t list) {
  for (const StringList& known : kStringLists)
    if (known.list == list) return true;
  return false;
}

}  // namespace

void MkResourceMgr::Init() {
  MkVControl::Init();
  m_numbers = vresource();
  m_strings = vresource();
  m_file = vresource::Current();
}

void MkResourceMgr::Destroy() {
  if (g_instance == this) g_instance = nullptr;
  m_numbers = vresource();
  m_strings = vresource();
  m_file = vresource();
  MkVControl::Destroy();
}

MkHandle* MkResourceMgr::GetStringHandle(std::int32_t list, std::int32_t entry) {
  return new MkHandle(std::string_view(GetString(list, entry)));
}

std::int32_t MkResourceMgr::GetNumber(std::int32_t list, std::int32_t entry) {
  if (list != kQuantitiesList)
    vraise("MkResourceMgr::GetNumber - no number list " + MkStringMethods::FromInt(list));
  if (!m_numbers) m_numbers = m_file.Find("Numbers");
  std::optional<long> value = m_numbers.FindList(list).GetEntry(entry).GetInteger();
  if (!value)
    vraise("MkResourceMgr::GetNumber - no entry " + MkStringMethods::FromInt(entry) + " in list " +
           MkStringMethods::FromInt(list));
  return static_cast<std::int32_t>(*value);
}

std::string MkResourceMgr::GetString(std::int32_t list, std::int32_t entry) {
  if (!HasDictionary(list)) return {};
  std::string text;
  vframe([&] {
    if (!m_strings) m_strings = m_file.Find("Strings");
    text = m_strings.FindList(list).GetEntry(entry).GetString().value_or(std::string());
  });
  return text;
}

MkResourceMgr* MkResourceMgr::Instance() { return g_instance; }

void MkResourceMgr::SetInstance(MkResourceMgr* manager) { g_instance = manager; }
