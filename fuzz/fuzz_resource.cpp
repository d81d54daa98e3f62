// Arbitrary bytes as the resource file: loaded (a damaged file is told and gives the empty
// tree, never an exception), looked up as the model looks up its strings and numbers, walked
// whole, and made the current tree from which both document syntaxes and a quantity set are
// built, used and written back. No crash, hang or leak.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "foundation/base/MkHandle.h"
#include "foundation/base/MkResourceLookup.h"
#include "fuzz/FuzzSupport.h"
#include "kit/core/vresource.h"
#include "syntax/MkDelimiters.h"
#include "syntax/MkDocSyntaxSGML.h"
#include "syntax/MkDocSyntaxXML.h"
#include "syntax/MkQuantitySet.h"
#include "syntax/MkReservedWords.h"
#include "syntax/MkSGMLDelimiter.h"

namespace {

std::string g_path;  // the file each input is written to

// Every node of the tree through the handle's own look-ups, a bounded number of them.
void Walk(const vresource& node, int& budget) {
  if (--budget < 0 || !node) return;
  node.GetString();
  node.GetInteger();
  const nlohmann::json* json = node.Json();
  if (node.IsDictionary()) {
    for (auto it = json->begin(); it != json->end() && budget > 0; ++it) Walk(node.Find(it.key()), budget);
  } else {
    std::size_t count = node.GetCount();
    for (std::size_t entry = 0; entry <= count + 1 && budget > 0; ++entry) Walk(node.GetEntry(long(entry)), budget);
  }
}

void LookUp(const vresource& root) {
  MkResourceLookup lookup(root);
  for (std::int32_t list : {1002, 1099, 1200, 1201, 1202, 1203, 1204, 1211, 1212, 4242}) {
    MkResourceLookup::IsStringList(list);
    for (std::int32_t entry = -1; entry <= 40; ++entry) {
      lookup.GetString(list, entry);
      std::unique_ptr<MkHandle> text(lookup.GetStringHandle(list, entry));
      lookup.FindNumber(list, entry);
    }
  }
}

void UseSyntax(MkDocSyntax& syntax) {
  MkHandle text{std::string_view("<!DOCTYPE a [<!ELEMENT a - O (#PCDATA)>]><a>&amp;</a>")};
  if (MkDelimiters* delimiters = syntax.GetDelimiters()) {
    delimiters->LongestMatch(&text);
    for (std::int32_t role = 500; role <= 540; ++role) delimiters->FirstCharOf(role);
  }
  if (MkReservedWords* words = syntax.GetReservedWords())
    for (std::int16_t number = 600; number <= 830; ++number) words->GetWord(number);
  for (std::int32_t index = 0; index < 15; ++index) syntax.GetQuantity(index);
  fuzzsupport::CheckRoundTrip(&syntax);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::InstallSilentInteraction();
  g_path = fuzzsupport::TempFile("resource");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::WriteInput(g_path, data, size);

  vresource root = vresource::Load(g_path);  // raising here is a fault: let it escape
  if (!root.IsDictionary()) std::abort();    // a damaged file gives the empty tree
  LookUp(root);
  int budget = 20000;
  Walk(root, budget);

  vresource::SetCurrent(root);
  {
    MkDocSyntaxSGML sgml(1);
    MkDocSyntaxXML xml(1);
    UseSyntax(sgml);
    UseSyntax(xml);
    MkQuantitySet quantities(nullptr);
    MkQuantitySet unlimited(nullptr, true);
    for (std::int32_t index = 0; index < 15; ++index) {
      quantities.GetQuantity(index);
      unlimited.GetQuantity(index);
    }
    fuzzsupport::CheckRoundTrip(&quantities);
  }
  vresource::SetCurrent(vresource());
  return 0;
}
