/*
 * Writes a list of match rules as CSS text. WriteContents walks the rules in list order, RuleText
 * turns one rule into a selector and a block, and CR LF ends each. PrepareOutput has the user
 * choose the target beforehand. ReadContents takes nothing in and still reports success.
 */
#include "views/MkStyleFileCSS.h"

#include "foundation/base/MkList.h"
#include "foundation/base/MkPairString.h"
#include "foundation/base/MkStream.h"
#include "views/MkMatchRule.h"

VK_DEFINE_CLASS(MkStyleFileCSS, MkMultiFile)

namespace {
std::string CssNameOf(const MkMatchRule* rule) {
  const MkHandle* name = rule->GetName();
  return name && name->GetText() ? *name->GetText() : std::string();
}
}  // namespace

MkStyleFileCSS::MkStyleFileCSS(MkList* rules) {
  // Init sets m_rules to null, so the list is stored after it.
  Init();
  m_rules = rules;
}

void MkStyleFileCSS::Init() {
  MkMultiFile::Init();
  m_rules = nullptr;
}

std::int32_t MkStyleFileCSS::ReadContents(MkStream&) { return 1; }

std::string MkStyleFileCSS::RuleText(MkMatchRule* rule) {
  std::string text = CssNameOf(rule);
  // Walks outwards and puts each name in front: a rule "b" inside "a" goes from "b" to "a b".
  for (MkMatchRule* outer = rule->GetOuter(); outer; outer = outer->GetOuter()) text = CssNameOf(outer) + " " + text;
  text += " { ";
  // Each declaration ends with ";" so that a browser reads it as one.
  if (MkPairList* properties = rule->GetProperties()) {
    for (std::int32_t p = 1; p <= properties->Count(); ++p) {
      auto* pair = vcast<MkPairString>(properties->GetAt(p));
      // Without a key there is no declaration to write; a missing value leaves "key:;".
      if (!pair || !pair->GetKeyName()) continue;
      text += *pair->GetKeyName() + ":" + (pair->GetValueText() ? *pair->GetValueText() : std::string()) + ";\n";
    }
  }
  text += " } ";
  return text;
}

std::int32_t MkStyleFileCSS::WriteContents(MkStream& stream) {
  std::int32_t count = m_rules ? m_rules->Count() : 0;
  for (std::int32_t p = 1; p <= count; ++p) {
    auto* rule = vcast<MkMatchRule>(m_rules->GetAt(p));
    if (!rule) continue;
    stream.WriteTextOnly(RuleText(rule));
    stream.WriteTerminator(kMkTermCRLF);
  }
  return 1;
}

std::int32_t MkStyleFileCSS::PrepareOutput(std::int32_t command, std::int32_t, std::int32_t& keepOriginal,
                                           std::int32_t& keepPath) {
  if (command != kOutputCommand) return 0;
  SetTargetSpec(ChooseOutputFile(command, nullptr));
  keepOriginal = 1;
  keepPath = 1;
  return 1;
}
