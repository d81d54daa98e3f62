// Arbitrary bytes read as stored document syntaxes, delimiter sets and element sets, then used
// as the editor uses them: the syntax manager's checks and normalisation, longest-match
// recognition of delimiters, the character classes, element lookups and a definition tree over
// the set (fully expanded under a small budget), and written back, which must read again to
// the same bytes. No crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "dtd/MkEddData.h"
#include "dtd/MkEddInfo.h"
#include "dtd/MkEddTree.h"
#include "dtd/MkElement.h"
#include "dtd/MkElementSet.h"
#include "dtd/MkExceptionSet.h"
#include "foundation/base/MkClassIds.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkHandleStream.h"
#include "foundation/base/MkIList.h"
#include "fuzz/FuzzSupport.h"
#include "kit/core/vexception.h"
#include "kit/core/vresource.h"
#include "syntax/MkCharVerify.h"
#include "syntax/MkDelimiters.h"
#include "syntax/MkDocSyntax.h"
#include "syntax/MkDocSyntaxMgrSGML.h"
#include "syntax/MkDocSyntaxMgrXML.h"
#include "syntax/MkDocSyntaxXML.h"
#include "syntax/MkQuantitySet.h"
#include "syntax/MkReservedWords.h"
#include "syntax/MkSGMLDelimiter.h"

namespace {

// Enough for every shape a few kilobytes of elements can take, small enough to stay fast.
constexpr std::int32_t kExpansionBudget = 5000;
constexpr std::int32_t kNodesVisited = 2000;

void UseDelimiters(MkDelimiters* delimiters, std::string_view text) {
  if (!delimiters) return;
  MkHandle whole{text};
  delimiters->LongestMatch(&whole);
  MkHandle held;
  for (char c : text.substr(0, 64)) {
    if (held.Length() > 8) held.SetLength(0);
    delimiters->LongestMatchAfter(&held, static_cast<std::uint8_t>(c));
  }
  for (std::int32_t role = 500; role <= 540; ++role) {
    if (MkSGMLDelimiter* entry = delimiters->FindByRole(role)) entry->Matches(&whole);
    delimiters->FirstCharOf(role);
    std::unique_ptr<MkHandle> copy(delimiters->CopyStringOf(role));
  }
  for (std::int32_t p = 0; p <= 60; ++p) delimiters->RoleAt(p);
  delimiters->FindByString(&whole);
}

void UseCharClasses(MkCharVerify* classes, const MkHandle& name) {
  if (!classes) return;
  for (int code = 0; code < 256; ++code) {
    auto c = static_cast<std::uint8_t>(code);
    classes->Classify(c);
    c = static_cast<std::uint8_t>(code);
    classes->IsSignificantChar(c);
    c = static_cast<std::uint8_t>(code);
    classes->IsSeparatorChar(c);
  }
  for (std::uint16_t charClass = 0; charClass < 64; ++charClass) classes->FirstCodeOfClass(charClass);
  classes->CodeOfName(&name);
}

void UseSyntax(MkDocSyntax* syntax, std::string_view text) {
  std::unique_ptr<MkDocSyntaxMgr> manager;
  if (vcast<MkDocSyntaxXML>(syntax))
    manager = std::make_unique<MkDocSyntaxMgrXML>(nullptr, syntax, nullptr);
  else
    manager = std::make_unique<MkDocSyntaxMgrSGML>(nullptr, syntax, nullptr);
  MkHandle sample{text.substr(0, 256)};
  auto fresh = [&] { return std::unique_ptr<MkHandle>(sample.Clone()); };
  manager->CheckName(fresh().get(), 1);
  manager->CheckNameToken(fresh().get(), 0);
  manager->CheckNumber(fresh().get(), 1);
  manager->CheckNumberToken(fresh().get(), 0);
  for (std::int32_t declared : {MkDocSyntaxMgr::kNames, MkDocSyntaxMgr::kNameTokens, MkDocSyntaxMgr::kNumbers,
                                MkDocSyntaxMgr::kNumberTokens}) {
    MkHandle* failing = nullptr;
    std::int32_t at = 0;
    manager->CheckTokenList(fresh().get(), declared, &failing, 1, &at);
    delete failing;
  }
  manager->CheckSignificantText(&sample);
  for (std::int16_t group = 0; group < 16; ++group) manager->CheckAllInGroup(group, &sample);
  manager->NormaliseSeparators(fresh().get(), 1, 1);
  manager->NormaliseRecordEnds(fresh().get());
  std::unique_ptr<MkIList> names(manager->CharacterNameList());
  for (std::int32_t index = 0; index < 16; ++index) manager->GetQuantity(index);
  for (std::int16_t number = 600; number <= 830; ++number) manager->GetReservedWord(number);
  UseDelimiters(syntax->GetDelimiters(), text);
  UseCharClasses(syntax->GetCharVerify(), sample);
}

// The definition tree of one element, fully expanded under a small budget; each node then
// answers its questions, walked breadth first through children and exception groups.
void UseTree(MkElementSet* set, MkElement* top) {
  MkEddInfo model;
  model.Init();
  MkEddTree tree(nullptr, nullptr);
  tree.SetExpansionBudget(kExpansionBudget);
  try {
    tree.CreateRoot(top, set, &model, 1);
  } catch (const vargumentError&) {
    // The budget or the ids ran out: what was built must still be whole.
  }
  MkEddData* queue[kNodesVisited];
  std::int32_t head = 0, tail = 0;
  auto* root = vcast<MkEddData>(tree.GetRoot());
  if (root) queue[tail++] = root;
  while (head < tail) {
    MkEddData* node = queue[head++];
    MkIList::DeleteList(node->IncludedIds());
    MkIList::DeleteList(node->ExcludedIds());
    std::unique_ptr<MkIList> path(node->PathFromRoot());
    if (root->NodeAtPath(path.get()) != node) std::abort();  // a path leads back to its node
    if (!node->IsExpanded()) continue;
    std::int32_t children = node->ChildCount();
    std::int32_t tokens = node->GetDefinition() ? node->GetDefinition()->CountContentTokens() : 0;
    if (children != 0 && children != tokens) std::abort();  // never only some of the children
    for (std::int32_t p = 1; p <= children && tail < kNodesVisited; ++p)
      if (auto* child = vcast<MkEddData>(node->ChildAt(p))) queue[tail++] = child;
    for (MkEddData* group : {node->GetInclusionGroup(), node->GetExclusionGroup()})
      if (group && tail < kNodesVisited) queue[tail++] = group;
  }
}

// Lookups of every element, the trees of the root element and the first few, a new element.
void UseElementSet(MkElementSet* set) {
  MkIList* list = set->GetList();
  std::int32_t count = list ? list->Count() : 0;
  for (std::int32_t i = 1; i <= count; ++i) {
    auto* element = static_cast<MkElement*>(list->ObjectAt(i));
    if (!element) continue;
    if (set->ElementById(element->GetElementId()) != element) std::abort();  // ids are unique
    set->ElementByName(element->GetName());
  }
  // The DTD's set has no class record of its own: its class id tells it apart.
  if (set->GetClassId() == MkClassId::kExceptionSet) {
    auto* dtd = static_cast<MkExceptionSet*>(set);
    if (MkElement* root = set->ElementById(dtd->GetRootElementId())) UseTree(set, root);
  }
  for (std::int32_t i = 1; i <= count && i <= 3; ++i)
    if (auto* element = static_cast<MkElement*>(list->ObjectAt(i))) UseTree(set, element);
  set->NewNamedElement(new MkHandle("fuzzNew"));
}

void Use(MkBasicData* object, std::string_view text) {
  if (auto* syntax = vcast<MkDocSyntax>(object)) UseSyntax(syntax, text);
  else if (auto* delimiters = vcast<MkDelimiters>(object)) UseDelimiters(delimiters, text);
  else if (auto* set = vcast<MkElementSet>(object)) UseElementSet(set);
  else if (auto* quantities = vcast<MkQuantitySet>(object))
    for (std::int32_t index = -1; index <= 15; ++index) quantities->GetQuantity(index);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::InstallSilentInteraction();
  // The syntaxes take their default strings and numbers from the program's resource file.
  vresource::SetCurrent(vresource::Load(vresource::ProgramFile()));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte chooses the byte order, as the editor's own files do.
  bool swapped = data[0] == kMkSwappedOrder;
  std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  MkHandle handle(bytes);
  MkHandleStream stream(&handle);
  if (swapped) stream.SetByteOrder(kMkSwappedOrder);
  try {
    // Every read takes at least the 4 bytes of a tag or raises, so this ends.
    while (!stream.AtEnd()) {
      MkBasicData* object = stream.ReadObject();
      if (!object) continue;
      // Written back before it is used: using an element set adds to it.
      if (!swapped) fuzzsupport::CheckRoundTrip(object);
      Use(object, bytes);
      object->DeleteTree(0);
    }
  } catch (const vargumentError&) {
    // A damaged stream fails in order: that is the expected way out.
  }
  return 0;
}
