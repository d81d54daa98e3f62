// The DTD model: its life, its stored form, the definition tree and the forwarding operations.
// Inference of content models is in MkEddInfoInference.cpp, the prolog of generated markup in
// MkEddInfoProlog.cpp.
#include "dtd/MkEddInfo.h"

#include <utility>

#include <algorithm>
#include <string>
#include <string_view>

#include "dtd/MkAttListSet.h"
#include "dtd/MkDTDText.h"
#include "dtd/MkDocEntSet.h"
#include "dtd/MkEddData.h"
#include "dtd/MkEddInfoSource.h"
#include "dtd/MkEddTree.h"
#include "dtd/MkElement.h"
#include "dtd/MkEntityListMgr.h"
#include "dtd/MkExceptionSet.h"
#include "dtd/MkNotationSet.h"
#include "dtd/MkShortRefSet.h"
#include "dtd/MkTopLevel.h"
#include "foundation/base/MkClassIds.h"
#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkItem.h"
#include "foundation/base/MkList.h"
#include "foundation/base/MkObjectFactory.h"
#include "foundation/base/MkStream.h"
#include "foundation/ports/MkOutputCodes.h"
#include "foundation/ports/MkShellQueries.h"
#include "foundation/ports/MkStyleQueries.h"
#include "foundation/tree/MkContentCodes.h"
#include "kit/core/vassert.h"
#include "kit/core/vsentinel.h"
#include "syntax/MkDocSyntax.h"
#include "syntax/MkDocSyntaxXML.h"
#include "syntax/MkXMLDelimiterTable.h"

VK_DEFINE_CLASS(MkEddInfo, MkSharedData)

static MkClassIdRegistrar s_idEddInfo{MkClassId::kEddInfo, &MkMakeObject<MkEddInfo>};

namespace {
MkEddInfo::GoneHook g_eddInfoGoneHook = nullptr;

// Document type names of HTML-like documents; only their first bytes are compared.
constexpr std::string_view kHTMLPrefix = "HTML";
constexpr std::string_view kZTMLPrefix = "ZTML";
constexpr std::string_view kZZTMLPrefix = "ZZTML";

// Shared data tells its owner and deletes its client controls; other data just goes.
void Release(MkBasicData* member) {
  if (member) member->DeleteSelf();
}

// Replaces a member, releasing the one held before unless it is the same object. The member
// still names the old one while it goes, whatever end its owner would give it.
template <class T, class End>
void Replace(MkOwner<T, End>& field, T* value) {
  if (field.get() == value) return;
  Release(field.get());
  static_cast<void>(field.release());
  field.reset(value);
}

// The auxiliary members may be objects of any class a stream held: a tree node among them goes
// with its children, which DeleteSelf alone would leave behind.
template <class End>
void ReplaceAny(MkOwner<MkBasicData, End>& field, MkBasicData* value) {
  if (field.get() == value) return;
  if (auto* node = vcast<MkData>(field.get())) node->DeleteChildren(0);
  Replace(field, value);
}

// An object read for a member of class T, or null (a foreign object read is deleted).
template <class T>
T* ReadMember(MkStream& stream) {
  MkBasicData* object = stream.ReadObject();
  T* member = vcast<T>(object);
  if (!member) MkDropObject(object);
  return member;
}

bool StartsWith(const MkHandle* name, std::string_view prefix) {
  const std::string* text = name ? name->GetText() : nullptr;
  return text && text->compare(0, prefix.size(), prefix) == 0;
}

MkOwner<MkIList> NewIndex() {
  return MkMake<MkIList>();
}

std::string_view IndexNameAt(MkIList* index, std::int32_t position) {
  const std::string* name = index->NameAt(position);
  return name ? std::string_view(*name) : std::string_view();
}

// Enters (name, id, element) once by name; the name copy is the index's when entered.
void InsertByName(MkIList* index, MkElement* element) {
  const MkHandle* handle = element->GetName();
  const std::string_view name = handle && handle->GetText() ? std::string_view(*handle->GetText()) : std::string_view();
  // Every start tag of a document without a DTD comes here, mostly with a name entered already:
  // the index is sorted, so that is found by halving.
  std::int32_t low = 1;
  std::int32_t high = index->Count() + 1;
  while (low < high) {
    const std::int32_t middle = low + (high - low) / 2;
    if (MkItem::CompareNames(IndexNameAt(index, middle), name) < 0)
      low = middle + 1;
    else
      high = middle;
  }
  if (low <= index->Count() && MkItem::CompareNames(name, IndexNameAt(index, low)) == 0) return;
  index->InsertSortedByNameCopy(name, element->GetElementId(), element);
}
}  // namespace

// ---- life -------------------------------------------------------------------------------------

MkEddInfo::MkEddInfo() = default;

MkEddInfo::MkEddInfo(MkSharedData* owner) : MkSharedData(owner) {
  SetUpMembers();
  if (owner) owner->SetKey(reinterpret_cast<std::intptr_t>(this));
}

void MkEddInfo::Init() {
  MkSharedData::Init();
  SetUpMembers();
}

void MkEddInfo::SetUpMembers() {
  m_doctypeName = nullptr;
  m_dtdComment = nullptr;
  m_nameOverride = nullptr;
  m_source = MkMake<MkEddInfoSource>();
  m_dtdTexts = MkMake<MkDTDText, MkEnd::DeleteSelf>();
  m_elements = MkMake<MkExceptionSet, MkEnd::DeleteSelf>();  // its constructor runs Init
  m_tree = nullptr;
  m_oldTrees = nullptr;
  m_matchData = nullptr;
  m_named = nullptr;
  m_nonEmpty = nullptr;
  m_indexed.clear();
  m_docEntSets = MkMake<MkDocEntSet, MkEnd::DeleteSelf>();
  m_attLists = nullptr;
  m_notations = nullptr;
  m_shortRefs.reset();
  m_syntax = nullptr;
  m_auxObject = nullptr;
  m_doctypeText = nullptr;
  m_auxValue = nullptr;
  m_topLevel = MkMake<MkTopLevel>();
  m_nameColumnWidth = kInitialColumnWidth;
}

void MkEddInfo::SetGoneHook(GoneHook hook) { g_eddInfoGoneHook = hook; }

void MkEddInfo::Destroy() {
  m_life.End();
  if (g_eddInfoGoneHook) g_eddInfoGoneHook(this);
  // What names elements or tree nodes goes before the tree and the set.
  m_matchData.reset();
  DropIndexes();
  m_dtdComment.reset();
  m_topLevel.reset();
  DropTrees();
  m_doctypeName.reset();
  m_source.reset();
  Replace<MkDTDText>(m_dtdTexts, nullptr);
  Replace<MkExceptionSet>(m_elements, nullptr);
  Replace<MkDocEntSet>(m_docEntSets, nullptr);
  Replace<MkAttListSet>(m_attLists, nullptr);
  Replace<MkDocSyntax>(m_syntax, nullptr);
  ReplaceAny(m_auxObject, nullptr);
  Replace<MkNotationSet>(m_notations, nullptr);
  m_shortRefs.reset();
  Replace<MkHandle>(m_doctypeText, nullptr);
  ReplaceAny(m_auxValue, nullptr);
  m_nameOverride = nullptr;
  m_secondName.reset();
  MkSharedData::Destroy();
}

void MkEddInfo::DropTrees() {
  Replace<MkEddTree>(m_tree, nullptr);
  if (!m_oldTrees) return;
  while (auto* tree = static_cast<MkEddTree*>(m_oldTrees->RemoveLast())) Release(tree);
  m_oldTrees.reset();
}

void MkEddInfo::DropIndexes() {
  m_named.reset();  // entries only: the elements are the set's
  m_nonEmpty.reset();
  m_indexed.clear();
}

std::int16_t MkEddInfo::GetClassId() const {
  return MkClassId::kEddInfo;
}

// ---- stored form ------------------------------------------------------------------------------

void MkEddInfo::Read(MkStream& stream) {
  MkSharedData::Read(stream);
  m_nameOverride = nullptr;
  Replace(m_doctypeName, ReadMember<MkHandle>(stream));
  if (auto* source = ReadMember<MkEddInfoSource>(stream)) {
    Replace(m_source, source);
  } else if (!m_source) {
    m_source = MkMake<MkEddInfoSource>();
  }
  MkTopLevel* top = ReadMember<MkTopLevel>(stream);
  if (top) Replace(m_topLevel, top);

  if (auto* texts = ReadMember<MkDTDText>(stream)) Replace(m_dtdTexts, texts);
  // The DTD's element set has no class record of its own: its class id tells it apart.
  MkBasicData* set = stream.ReadObject();
  if (set && set->GetClassId() == MkClassId::kExceptionSet) {
    SetElementSet(MkAdopt(static_cast<MkExceptionSet*>(set)));
  } else {
    MkDropObject(set);
    SetElementSet(MkMake<MkExceptionSet>());
  }
  Replace<MkSharedData>(m_matchData, nullptr);
  SetDocEntSet(MkAdopt(ReadMember<MkDocEntSet>(stream)));
  SetDocSyntax(MkAdopt(ReadMember<MkDocSyntax>(stream)));
  SetAttListSet(MkAdopt(ReadMember<MkAttListSet>(stream)));
  SetNotationSet(MkAdopt(ReadMember<MkNotationSet>(stream)));
  SetAuxObject(MkAdopt(stream.ReadObject()));
  SetDoctypeText(MkAdopt(ReadMember<MkHandle>(stream)));
  SetAuxValue(MkAdopt(stream.ReadObject()));

  if (!top) BindTopLevel();
  // Elements the stored model left undeclared are marked as the end of a prolog marks them,
  // before the tree is built: read, the model is the one it stores, and read again it builds
  // the same tree.
  MkList::DeleteList(MarkUndeclared());
  BuildTree();
}

void MkEddInfo::Write(MkStream& stream) {
  MkSharedData::Write(stream);
  stream.WriteObject(m_doctypeName.get());
  stream.WriteObject(m_source.get());
  stream.WriteObject(m_topLevel.get());
  stream.WriteObject(m_dtdTexts.get());
  stream.WriteObject(m_elements.get());
  stream.WriteObject(m_docEntSets.get());
  stream.WriteObject(m_syntax.get());
  stream.WriteObject(m_attLists.get());
  stream.WriteObject(m_notations.get());
  stream.WriteObject(m_auxObject.get());
  stream.WriteObject(m_doctypeText.get());
  stream.WriteObject(m_auxValue.get());
}

// ---- the definition tree ----------------------------------------------------------------------

std::int32_t MkEddInfo::IsModelComplete() {
  VAREK_ASSERT(m_elements != nullptr);
  std::int32_t rootId = m_elements->GetRootElementId();
  // A display group is the editor's, never stored: it roots no model (a damaged file may name one).
  MkElement* root = rootId != kMkUnset ? m_elements->ElementById(rootId) : nullptr;
  bool rooted = root && !root->IsTransient();
  MkList* undeclared = MarkUndeclared();
  MkList::DeleteList(undeclared);  // the list, not its elements
  return rooted && !undeclared ? 1 : 0;
}

void MkEddInfo::SetDTDComment(MkOwner<MkHandle> comment) { m_dtdComment = std::move(comment); }

MkList* MkEddInfo::MarkUndeclared() {
  MkList* undeclared = m_elements->ElementsOfContentType(kMkUnset);
  std::int32_t count = undeclared ? undeclared->Count() : 0;
  for (std::int32_t p = 1; p <= count; ++p)
    static_cast<MkElement*>(undeclared->GetAt(p))->SetContentType(MkContentType::kUndeclared);
  return undeclared;
}

void MkEddInfo::BuildTree() {
  if (!IsModelComplete()) return;

  std::size_t longest = 0;
  MkIList* list = m_elements->GetList();
  std::int32_t count = list ? list->Count() : 0;
  for (std::int32_t p = 1; p <= count; ++p) {
    auto* element = static_cast<MkElement*>(list->ObjectAt(p));
    if (!element || element->IsTransient()) continue;
    const MkHandle* name = element->GetName();
    if (name) longest = std::max(longest, static_cast<std::size_t>(name->Length()));
  }
  longest = std::max<std::size_t>(longest, kColumnMinChars);
  m_nameColumnWidth = kColumnBase + kColumnPerChar * static_cast<std::int32_t>(longest);

  MkElement* root = m_elements->ElementById(m_elements->GetRootElementId());
  VAREK_ASSERT(root != nullptr);  // IsModelComplete found it
  if (!m_doctypeName) m_doctypeName = MkAdopt(root->CloneName());

  // The top node keeps its place by path; the tree it lies in stays alive for the units that
  // may still be bound to it.
  m_topLevel->Unbind();
  if (m_tree) {
    if (!m_oldTrees) m_oldTrees = MkMake<MkList>();
    m_oldTrees->Append(m_tree.release());
  }
  m_tree = MkOwner<MkEddTree, MkEnd::DeleteSelf>(new MkEddTree(nullptr, this));
  m_tree->CreateRoot(root, m_elements.get(), this, 0);

  BindTopLevel();
  if (!m_topLevel->GetNode()) m_topLevel->SetNode(GetTreeRoot());
  EnsureElementMatchData();
}

MkEddData* MkEddInfo::GetTreeRoot() {
  return m_tree ? vcast<MkEddData>(m_tree->GetRoot()) : nullptr;
}

MkEddData* MkEddInfo::NodeAtPath(MkIList* path) {
  MkEddData* root = GetTreeRoot();
  return root ? root->NodeAtPath(path) : nullptr;
}

MkEddData* MkEddInfo::NodeAtSteps(const std::int16_t* steps, std::int32_t count) {
  MkEddData* root = GetTreeRoot();
  return root ? root->NodeAtSteps(steps, count) : nullptr;
}

MkEddData* MkEddInfo::NodeById(std::int32_t nodeId) {
  MkEddData* root = GetTreeRoot();
  return root ? vcast<MkEddData>(root->FindByNodeId(nodeId)) : nullptr;
}

MkEddData* MkEddInfo::GetTopNode() {
  return m_topLevel ? m_topLevel->GetNode() : nullptr;
}

void MkEddInfo::SetTopNode(MkEddData* node) {
  m_topLevel->SetNode(node);
}

void MkEddInfo::BindTopLevel() {
  m_topLevel->SetKey(reinterpret_cast<std::intptr_t>(this));
  m_topLevel->Bind();
}

// ---- name indexes and element match data ------------------------------------------------------

void MkEddInfo::BuildNamedElements() {
  if (m_named) return;
  m_named = NewIndex();
  MkIList* list = m_elements->GetList();
  std::int32_t count = list ? list->Count() : 0;
  for (std::int32_t p = 1; p <= count; ++p) {
    auto* element = static_cast<MkElement*>(list->ObjectAt(p));
    if (element && element->IsNamed() && !element->IsTransient()) InsertByName(m_named.get(), element);
  }
}

void MkEddInfo::BuildNonEmptyElements() {
  if (m_nonEmpty) return;
  m_nonEmpty = NewIndex();
  MkIList* list = m_elements->GetList();
  std::int32_t count = list ? list->Count() : 0;
  for (std::int32_t p = 1; p <= count; ++p) {
    auto* element = static_cast<MkElement*>(list->ObjectAt(p));
    if (element && element->IsNamed() && !element->IsTransient() &&
        element->GetContentType() != MkContentType::kEmpty)
      InsertByName(m_nonEmpty.get(), element);
  }
}

void MkEddInfo::IndexElement(MkElement* element, std::int32_t contentType) {
  if (!element || !element->IsNamed() || element->IsTransient()) return;
  constexpr std::uint8_t kInNamed = 1;
  constexpr std::uint8_t kInNonEmpty = 2;
  const bool empty = contentType == MkContentType::kEmpty;
  // An element without an id is looked for each time.
  std::uint8_t none = 0;
  const std::int32_t id = element->GetElementId();
  const auto slot = static_cast<std::size_t>(id);
  if (id >= 0 && slot >= m_indexed.size()) m_indexed.resize(slot + 1, 0);
  std::uint8_t& held = id >= 0 ? m_indexed[slot] : none;
  const std::uint8_t wanted = empty ? kInNamed : kInNamed | kInNonEmpty;
  if (m_named && (empty || m_nonEmpty) && (held & wanted) == wanted) return;
  // The two builds make the indexes from the set alone: the flags stay where they are.
  BuildNamedElements();
  InsertByName(m_named.get(), element);
  held |= kInNamed;
  if (empty) return;
  BuildNonEmptyElements();
  InsertByName(m_nonEmpty.get(), element);
  held |= kInNonEmpty;
}

MkIList* MkEddInfo::GetNamedElements() {
  return m_named.get();
}

MkIList* MkEddInfo::GetNonEmptyElements() {
  BuildNonEmptyElements();
  return m_nonEmpty.get();
}

void MkEddInfo::EnsureElementMatchData() {
  if (m_matchData) return;
  BuildNamedElements();
  m_matchData = MkAdopt(MkStyleQueries::Installed().NewElementMatchData(m_named.get()));
}

MkVControl* MkEddInfo::NewElementMatchControl(MkVControl* parent) {
  if (!m_matchData) return nullptr;
  return MkStyleQueries::Installed().NewElementMatchControl(m_matchData.get(), parent);
}

std::int32_t MkEddInfo::CurrentElementId() {
  MkElement* current =
      m_matchData ? MkStyleQueries::Installed().CurrentMatchElement(m_matchData.get()) : nullptr;
  return current ? current->GetElementId() : kMkUnset;
}

void MkEddInfo::AddElementMatchSharer(MkVControl* client, std::int32_t kind) {
  if (m_matchData) m_matchData->AddClient(kind, client);
}

void MkEddInfo::RemoveElementMatchSharer(MkVControl* client) {
  if (m_matchData) m_matchData->RemoveClient(client);
}

std::int32_t MkEddInfo::GetNameColumnWidth() {
  return m_nameColumnWidth;
}

// ---- elements ---------------------------------------------------------------------------------

MkElement* MkEddInfo::ElementByName(const MkHandle* name) {
  return m_elements->ElementByName(name);
}
MkElement* MkEddInfo::FindOrAddElement(const MkHandle* name) {
  return m_elements->FindOrAddElement(name);
}
MkElement* MkEddInfo::ElementById(std::int32_t id) {
  return m_elements->ElementById(id);
}
MkElement* MkEddInfo::NewGroupElement() {
  return m_elements->NewGroupElement();
}
MkElement* MkEddInfo::BuildExcludesGroup(MkEddData* node) {
  return m_elements->BuildExcludesGroup(node);
}
MkElement* MkEddInfo::BuildIncludesGroup(MkEddData* node) {
  return m_elements->BuildIncludesGroup(node);
}
MkExceptionSet* MkEddInfo::GetElementSet() {
  return m_elements.get();
}
void MkEddInfo::SetRootElementId(std::int32_t id) {
  m_elements->SetRootElementId(id);
}
void MkEddInfo::SetRootElement(MkElement* element) {
  m_elements->SetRootElement(element);
}

void MkEddInfo::SetElementSet(MkOwner<MkExceptionSet> set) {
  if (!set) return;
  if (set.get() == m_elements.get()) {
    static_cast<void>(set.release());
    return;
  }
  // Trees, indexes and match data name the old set's elements.
  Replace<MkSharedData>(m_matchData, nullptr);
  DropIndexes();
  if (m_topLevel) m_topLevel->Unbind();
  DropTrees();
  Replace(m_elements, set.release());
}

// ---- members ----------------------------------------------------------------------------------

MkAttListSet* MkEddInfo::GetAttListSet() {
  return m_attLists.get();
}
MkDocSyntax* MkEddInfo::GetDocSyntax() {
  return m_syntax.get();
}
MkDTDText* MkEddInfo::GetDTDText() {
  return m_dtdTexts.get();
}
MkDocEntSet* MkEddInfo::GetDocEntSet() {
  return m_docEntSets.get();
}
MkNotationSet* MkEddInfo::GetNotationSet() {
  return m_notations.get();
}
MkBasicData* MkEddInfo::GetAuxObject() {
  return m_auxObject.get();
}
MkBasicData* MkEddInfo::GetAuxValue() {
  return m_auxValue.get();
}
MkHandle* MkEddInfo::GetDoctypeText() {
  return m_doctypeText.get();
}
MkEddInfoSource* MkEddInfo::GetSource() {
  return m_source.get();
}

MkBasicData* MkEddInfo::GetLastEntitySet() {
  return m_docEntSets ? m_docEntSets->LastSet() : nullptr;
}

void MkEddInfo::SetAttListSet(MkOwner<MkAttListSet> set) {
  Replace(m_attLists, set.release());
}
void MkEddInfo::SetDoctypeText(MkOwner<MkHandle> text) {
  Replace(m_doctypeText, text.release());
}
void MkEddInfo::SetDocSyntax(MkOwner<MkDocSyntax> syntax) {
  Replace(m_syntax, syntax.release());
}
void MkEddInfo::SetDoctypeName(MkOwner<MkHandle> name) {
  Replace(m_doctypeName, name.release());
}
void MkEddInfo::SetDocEntSet(MkOwner<MkDocEntSet> set) {
  Replace(m_docEntSets, set.release());
}
void MkEddInfo::SetShortRefs(MkOwner<MkShortRefSet> set) { m_shortRefs = std::move(set); }

void MkEddInfo::SetNotationSet(MkOwner<MkNotationSet> set) {
  Replace(m_notations, set.release());
}
void MkEddInfo::SetAuxObject(MkOwner<MkBasicData> object) {
  ReplaceAny(m_auxObject, object.release());
}
void MkEddInfo::SetAuxValue(MkOwner<MkBasicData> value) {
  ReplaceAny(m_auxValue, value.release());
}
void MkEddInfo::SetDoctypeNameOverride(MkHandle* name) {
  m_nameOverride = name;
}

void MkEddInfo::SetSecondName(MkOwner<MkHandle> name) {
  if (name.get() == m_secondName.get()) {
    static_cast<void>(name.release());
    return;
  }
  m_secondName = std::move(name);
}

MkHandle* MkEddInfo::GetDoctypeName() {
  return m_nameOverride ? m_nameOverride : m_doctypeName.get();
}

void MkEddInfo::ReleaseIfUnused() {
  // A model on the stack is its owner's to end; the file manager forgets it as it goes.
  if (GetUseCount() == 0 && IsOnHeap()) DeleteSelf();
}

// ---- document type and syntax -----------------------------------------------------------------

std::int32_t MkEddInfo::IsHTMLDoctype() {
  MkHandle* name = GetDoctypeName();
  return StartsWith(name, kHTMLPrefix) || StartsWith(name, kZTMLPrefix) ? 1 : 0;
}

std::int32_t MkEddInfo::IsZZTMLDoctype() {
  return StartsWith(GetDoctypeName(), kZZTMLPrefix) ? 1 : 0;
}

std::int32_t MkEddInfo::ReservedQuery() {
  return 0;
}

MkOwner<MkEntityListMgr, MkEnd::DeleteSelf> MkEddInfo::NewEntityListMgr(MkManager* owner) {
  return MkMake<MkEntityListMgr, MkEnd::DeleteSelf>(owner, GetDocEntSet());
}

MkHandle* MkEddInfo::DelimiterString(std::int32_t role) {
  if (!m_syntax) return MkXMLDelimiterTable::StringOf(role);
  return m_syntax->DelimiterQuery2(static_cast<std::int16_t>(role));
}

MkHandle* MkEddInfo::DelimiterStringFor(std::int32_t role, std::int32_t code) {
  const bool xml = code == MkOutputCode::kXML || code == MkOutputCode::kXMLAlt;
  if (xml && m_syntax && !vcast<MkDocSyntaxXML>(m_syntax.get())) return MkXMLDelimiterTable::StringOf(role);
  return DelimiterString(role);
}

std::uint8_t MkEddInfo::FunctionCharacter(std::int32_t charClass) {
  return m_syntax ? m_syntax->CharClassQuery(static_cast<std::int16_t>(charClass)) : 0;
}

std::int32_t MkEddInfo::GetQuantity(std::int32_t index) {
  return m_syntax ? m_syntax->GetQuantity(index) : 0;
}

std::int32_t MkEddInfo::GetFeature(std::int32_t index) {
  return m_syntax ? m_syntax->GetFeature(index) : 0;
}

// ---- attributes and HTML maps -----------------------------------------------------------------

MkHandle* MkEddInfo::AttributeSpecText(MkList* instances, std::int32_t code, MkElement* element) {
  return m_attLists ? m_attLists->AttributeSpecText(instances, this, code, element) : nullptr;
}

MkHandle* MkEddInfo::HTMLMapElementValue(MkElement* element, const MkHandle* text) {
  return MkShellQueries::Installed().MapElementValue(element, text);
}

MkHandle* MkEddInfo::HTMLMapElement(MkEddData* node) {
  return MkShellQueries::Installed().MapElementName(node, this);
}

MkHandle* MkEddInfo::HTMLTagForNode(MkEddData* node) {
  return MkShellQueries::Installed().HTMLTagForNode(node, this);
}

MkHandle* MkEddInfo::HTMLMapText(const MkHandle* text) {
  return MkShellQueries::Installed().MapText(text, this);
}
