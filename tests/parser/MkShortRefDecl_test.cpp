// Short reference maps and use maps of an SGML DTD: the parse keeps them with the DTD model,
// maps numbered from 1000 and use maps from 2000 in the order declared.
#include <gtest/gtest.h>

#include <string>

#include "dtd/MkEddInfo.h"
#include "dtd/MkShortRef.h"
#include "dtd/MkShortRefMap.h"
#include "dtd/MkShortRefSet.h"
#include "dtd/MkUseMap.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkItem.h"
#include "foundation/managers/MkShortRefMgr.h"
#include "tests/parser/DeclarationParseSupport.h"

namespace {

// Parses small SGML document type declarations and renders the short reference maps and use maps
// left in the DTD model as text, so that one string comparison covers names, numbers, pairs and
// order. Each case goes through Run() first; Maps() and UseMaps() then read the set that Set()
// fetches from the model. Both walk lists counted from 1 and give an empty string when there is no
// model, set or list, so an expected empty string covers absence as well as an empty list.
class ShortRefDecl : public decltest::SGMLDeclParse {
 protected:
  MkShortRefSet* Set() { return Model() ? Model()->GetShortRefs() : nullptr; }
  // "name#number" for each map, then its pairs as "delimiter=entity".
  std::string Maps() {
    std::string out;
    MkIList* maps = Set() ? Set()->GetMaps() : nullptr;
    for (std::int32_t i = 1; maps && i <= maps->Count(); ++i) {
      auto* map = vcast<MkShortRef>(maps->ObjectAt(i));
      if (!map) continue;
      out += decltest::NameOf(map->GetName()) + "#" + std::to_string(map->GetNumber());
      MkIList* entries = map->GetEntries();
      for (std::int32_t j = 1; entries && j <= entries->Count(); ++j) {
        auto* pair = vcast<MkShortRefMap>(entries->ObjectAt(j));
        // The delimiter is printed as the raw character it stands for: "&#TAB;" mapped to the
        // entity tab shows as a tab character followed by "=tab".
        if (pair) out += " " + decltest::NameOf(pair->GetMapping()) + "=" + decltest::NameOf(pair->GetName());
      }
      out += "\n";
    }
    return out;
  }
  // "map#number: element element" for each use map.
  std::string UseMaps() {
    std::string out;
    MkIList* uses = Set() ? Set()->GetUseMaps() : nullptr;
    for (std::int32_t i = 1; uses && i <= uses->Count(); ++i) {
      auto* use = vcast<MkUseMap>(uses->ObjectAt(i));
      if (!use) continue;
      out += decltest::NameOf(use->GetName()) + "#" + std::to_string(use->GetNumber()) + ":";
      MkIList* elements = use->GetElementList();
      for (std::int32_t j = 1; elements && j <= elements->Count(); ++j) {
        auto* item = static_cast<MkItem*>(elements->GetAt(j));
        const std::string* name = item ? item->GetName() : nullptr;
        // An entry with no name still prints, as "?", so it can't pass for a shorter element list.
        out += " " + (name ? *name : std::string("?"));
      }
      out += "\n";
    }
    return out;
  }
};

TEST_F(ShortRefDecl, TheDeclarationsAreKeptWithTheDTDModel) {
  // Map and element names come back in upper case, entity names as written: map1 with dash gives
  // MAP1 and "=dash". In that case only the record start yields a pair, the delimiter "--" none. A
  // use map for #EMPTY is not listed and takes no number, so m1 declared after it still gets 2000.
  const struct {
    const char* declarations;
    const char* maps;
    const char* useMaps;
  } cases[] = {
      {"<!USEMAP m1 (b|a)>", "", "M1#2000: B A\n"},
      {"<!USEMAP m1 a><!USEMAP m2 (a)>", "", "M1#2000: A\nM2#2001: A\n"},
      {"<!USEMAP #EMPTY a>", "", ""},
      {"<!USEMAP #EMPTY a><!USEMAP m1 b>", "", "M1#2000: B\n"},
      {"<!ENTITY dash \"-\"><!SHORTREF map1 \"&#RS;\" dash \"--\" dash>", "MAP1#1000 \n=dash\n", ""},
      {"<!ENTITY tab \"x\"><!ENTITY dash \"-\"><!SHORTREF m \"&#TAB;\" tab \"-\" dash><!SHORTREF n \"-\" dash>"
       "<!USEMAP n a>",
       "M#1000 \t=tab -=dash\nN#1001 -=dash\n", "N#2000: A\n"},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(Run(std::string("<!DOCTYPE a [<!ELEMENT a - - (#PCDATA|b)*><!ELEMENT b - - (#PCDATA)>") +
                    c.declarations + "]>\n<a>text</a>\n"))
        << c.declarations << "\n" << shell.Reports() << raised;
    EXPECT_EQ(Maps(), c.maps) << c.declarations;
    EXPECT_EQ(UseMaps(), c.useMaps) << c.declarations;
  }
}

}  // namespace
