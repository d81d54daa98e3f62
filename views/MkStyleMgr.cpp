// The style manager's catalogue: element kinds, styles, models, the name index, rulers, colours
// and fonts, the style list file and the clients told of changes.
#include "views/MkStyleMgr.h"

#include <unordered_set>

#include "app/MkPrefsDial.h"
#include "views/base/MkResourceMgr.h"
#include "app/MkStyleEditDial.h"
#include "app/MkStyleTableDial.h"
#include "views/base/MkApplicationPort.h"
#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkItem.h"
#include "foundation/base/MkMachineData.h"
#include "foundation/base/MkResourceLookup.h"
#include "foundation/base/MkVControl.h"
#include "kit/core/vassert.h"
#include "kit/core/vexception.h"
#include "kit/core/vfs.h"
#include "kit/core/vpath.h"
#include "kit/core/vsentinel.h"
#include "kit/gui/vcolor.h"
#include "kit/gui/vfont.h"
#include "views/MkAdornMarker.h"
#include "views/MkCompoundChunk.h"
#include "views/MkRuler.h"
#include "views/MkStyleAdorn.h"
#include "views/MkStyleCodes.h"
#include "views/MkStyleFile.h"
#include "views/MkStyleTable.h"
#include "views/MkStyleText.h"
#include "views/MkVarekEl.h"
#include "views/MkDialVCtrl.h"
#include "views/MkDocStyleMgr.h"
#include "views/MkElementMmiData.h"
#include "views/MkMatchCommands.h"
#include "views/MkStyleMmiData.h"
#include "foundation/document/MkStyleMatchTable.h"

VK_DEFINE_CLASS(MkStyleMgr, MkVControl)

namespace {

// The current manager, not owned. Destroy clears it when it points at the manager being ended.
MkStyleMgr* s_styleMgrInstance = nullptr;

std::unique_ptr<std::string> StyleMgrName(const char* text) { return std::make_unique<std::string>(text); }

MkOwner<MkHandle> StyleMgrHandle(const std::string& text) { return MkMake<MkHandle>(std::string_view(text)); }

}  // namespace

MkStyleMgr::MkStyleMgr() = default;

MkStyleMgr::MkStyleMgr(std::int16_t kind) : m_kind(kind) {}

// Makes the lists empty; StartUp fills them. The match data is given the element kinds and the
// name index as plain pointers, so both must exist before it.
void MkStyleMgr::Init() {
  MkVControl::Init();
  m_elementKinds = MkMake<MkIList, MkEnd::WithObjects>();
  m_textStyles = MkMake<MkIList, MkEnd::WithObjects>();
  m_tableStyles = MkMake<MkIList, MkEnd::WithObjects>();
  m_tableModels = MkMake<MkIList, MkEnd::WithObjects>();
  // No MkEnd::WithObjects here or for the match index: both point at styles that the text and
  // table lists own, and ending them here too would delete them twice.
  m_nameIndex = MkMake<MkIList>();
  m_matchIndex = MkMake<MkIList>();
  // The name index is still empty, so this adds just the no-style entry.
  RebuildMatchIndex();
  // Made now, not at start-up: the managers may register as its clients before.
  m_matchData = MkMake<MkStyleMmiData>(m_elementKinds.get(), m_nameIndex.get());
  m_nextId = MkStyleCode::kFirstUserId;
  m_lastId = static_cast<std::int16_t>(MkStyleCode::kNoId);
  m_styleListPath = vpath::Join(vfs::ProgramDirectory(), MkStyleCode::kStyleListFile);
}

// Works from the outside in: the application lets go of its command targets, the user's styles are
// saved while their lists still stand, and what shows or borrows the lists ends before the lists
// do.
void MkStyleMgr::Destroy() {
  if (auto* application = MkApplicationPort::Installed()) {
    application->ClearCommandTarget(this);
    application->ClearCommandTarget(m_matchControl.get());
  }
  if (m_textStyles) SaveStyleList();
  DialogListNotify(false);
  // The dialogs show the lists: they go first.
  m_textDialog.reset();
  m_tableDialog.reset();
  m_prefsDialog.reset();
  // The control leaves the match data, and the other clients are let go, not deleted: their
  // owners end them.
  m_matchControl.reset();
  while (m_matchData && m_matchData->GetClients() && m_matchData->GetClients()->Count() > 0)
    m_matchData->GetClients()->DestroyLast();
  // Borrows the element kinds and the name index, so it goes before them.
  m_matchData.reset();
  m_markerSample.reset();
  m_adornSample.reset();
  m_textSample.reset();
  m_matchIndex.reset();
  m_nameIndex.reset();
  m_elementKinds.reset();
  m_textStyles.reset();
  m_tableStyles.reset();
  m_tableModels.reset();
  m_rulers.reset();
  m_retired.clear();
  // SetInstance also takes the manager out of MkStyleQueries; the Remove below covers a manager
  // that is not the current instance.
  if (s_styleMgrInstance == this) SetInstance(nullptr);
  MkStyleQueries::Remove(this);
  MkVControl::Destroy();
}

// Keeps the list sorted by CompareNames and free of duplicate names. On false nothing was added
// and the object still belongs to the caller. Take three entries and a name between the second and
// the third: low 1, high 4, middle 2 compares lower, so low becomes 3; middle 3 compares higher,
// so high becomes 3; the item goes in at 3.
bool MkStyleMgr::InsertByName(MkIList* list, std::unique_ptr<std::string> name, std::int32_t id, vinstance* object) {
  if (!list || !name) return false;
  // Binary search: the style list file holds its styles in this order, so loading appends.
  std::int32_t low = 1;
  // One past the last position, so that a name greater than the others is inserted at Count() + 1.
  // Positions start at 1.
  std::int32_t high = list->Count() + 1;
  while (low < high) {
    std::int32_t middle = low + (high - low) / 2;
    const std::string* there = list->NameAt(middle);
    int order = MkItem::CompareNames(there ? std::string_view(*there) : std::string_view(), *name);
    if (order == 0) return false;
    if (order < 0) low = middle + 1;
    else high = middle;
  }
  list->InsertAt(new MkItem(std::move(name), id, object), low);
  return true;
}

// Relies on the order InsertByName keeps. The table models and the match index are filled by
// appending, so this search is not for them.
MkItem* MkStyleMgr::FindByName(MkIList* list, std::string_view name) {
  if (!list) return nullptr;
  std::int32_t low = 1;
  std::int32_t high = list->Count() + 1;
  while (low < high) {
    std::int32_t middle = low + (high - low) / 2;
    const std::string* there = list->NameAt(middle);
    int order = MkItem::CompareNames(there ? std::string_view(*there) : std::string_view(), name);
    if (order == 0) return list->EntryAt(middle);
    if (order < 0) low = middle + 1;
    else high = middle;
  }
  return nullptr;
}

// The order matters: built-in kinds and styles, then the user's styles from the file, then the
// next id raised past what was loaded. The name index comes last because the file puts styles
// straight into the two lists, without ListNew.
void MkStyleMgr::StartUp() {
  CreateElementKinds();
  CreateTextStyles();
  CreateTableStyles();
  LoadStyleList();
  RaiseNextIdPast(m_textStyles.get());
  RaiseNextIdPast(m_tableStyles.get());
  // DefaultTextStyle prefers this style and DeleteTextStyle switches the dialog to it. Its absence
  // is told to the user, and start-up goes on.
  if (!m_textStyles->HasNumber(MkStyleCode::kHighlights))
    MkShowResourceMessage(MkStyleCode::kGeneralList, MkStyleCode::kHighlightsMissing);
  RebuildNameIndex();
}

// A second call adds nothing: InsertByName refuses a name already listed, and the new object ends
// with its owner.
void MkStyleMgr::CreateElementKinds() {
  if (!m_elementKinds) m_elementKinds = MkMake<MkIList, MkEnd::WithObjects>();
  static constexpr struct {
    const char* name;
    std::int16_t id;
    std::int16_t kind;
  } kKinds[] = {{"structure", MkStyleCode::kStructure, MkStyleCode::kKindTable},
                {"mixed", MkStyleCode::kMixed, MkStyleCode::kKindText},
                {"text1", MkStyleCode::kText1, MkStyleCode::kKindText},
                {"text2", MkStyleCode::kText2, MkStyleCode::kKindText},
                {"text3", MkStyleCode::kText3, MkStyleCode::kKindText},
                {"empty", MkStyleCode::kEmpty, MkStyleCode::kKindTable}};
  for (const auto& k : kKinds) {
    auto kind = MkMake<MkVarekEl>(k.id, StyleMgrHandle(k.name), k.kind);
    // The list takes the object over only on success. Releasing before the answer is known would
    // leak a refused object.
    if (InsertByName(m_elementKinds.get(), StyleMgrName(k.name), k.id, kind.get())) kind.release();
  }
}

void MkStyleMgr::CreateTextStyles() {
  if (!m_textStyles) m_textStyles = MkMake<MkIList, MkEnd::WithObjects>();
  // Styles already in the list are left alone, so the built-in ones are made once.
  if (m_textStyles->Count() != 0) return;
  static constexpr struct {
    const char* name;
    std::int32_t id;
  } kStyles[] = {{"bigletters", MkStyleCode::kBigLetters},
                 {"highlights", MkStyleCode::kHighlights},
                 {"plaintext", MkStyleCode::kPlainText}};
  for (const auto& s : kStyles) {
    auto style = MkMake<MkStyleText>(s.id, StyleMgrHandle(s.name));
    style->BuildKitStyle();
    if (InsertByName(m_textStyles.get(), StyleMgrName(s.name), s.id, style.get())) style.release();
  }
}

void MkStyleMgr::CreateTableStyles() {
  if (!m_tableModels) m_tableModels = MkMake<MkIList, MkEnd::WithObjects>();
  if (m_tableModels->Count() == 0) {
    MkResourceLookup strings;
    for (std::int32_t i = 0; i < 4; ++i) {
      // Model ids and resource names run in step from their first values: i = 2 takes the third id
      // and the third name. Changing the order of one means changing the other.
      std::int32_t id = MkStyleCode::kModelTextTable + i;
      std::string name = strings.GetString(MkStyleCode::kEditList, MkStyleCode::kFirstModelName + i);
      // A model gets a name even when the resource has none: id 7 would be called "model 7".
      if (name.empty()) name = "model " + std::to_string(id);
      std::int32_t kind = id == MkStyleCode::kModelTextTable ? MkStyleCode::kKindTextTable : MkStyleCode::kKindTable;
      auto model = MkMake<MkTableModel>(id, StyleMgrHandle(name), kind);
      m_tableModels->AddNameNumberObject(std::make_unique<std::string>(name), id, model.release());
    }
  }
  if (!m_tableStyles) m_tableStyles = MkMake<MkIList, MkEnd::WithObjects>();
  if (m_tableStyles->Count() != 0) return;
  static constexpr struct {
    const char* name;
    std::int32_t id;
    std::int32_t kind;
    std::int16_t model;
  } kTables[] = {{"TextTable", MkStyleCode::kTextTable, MkStyleCode::kKindTextTable, MkStyleCode::kModelTextTable},
                 {"ColsTable", MkStyleCode::kColsTable, MkStyleCode::kKindTable, MkStyleCode::kModelCols},
                 {"RowsTable", MkStyleCode::kRowsTable, MkStyleCode::kKindTable, MkStyleCode::kModelRows},
                 {"CALS4", MkStyleCode::kCals4, MkStyleCode::kKindTable, MkStyleCode::kModelCals}};
  for (const auto& t : kTables) {
    auto style = MkMake<MkStyleTable>(t.id, StyleMgrHandle(t.name), t.kind, t.model);
    style->SetValue(0);
    style->SetColumnCount(4);
    style->SetRowHeight(20);
    style->SetColumnWidth(200);
    if (InsertByName(m_tableStyles.get(), StyleMgrName(t.name), t.id, style.get())) style.release();
  }
}

// The text and table lists share one run of ids, because StyleById searches both by number. With
// m_nextId at 2000 and a loaded style numbered 2007, the next id becomes 2008; lower numbers
// change nothing.
void MkStyleMgr::RaiseNextIdPast(MkIList* list) {
  std::int32_t count = list ? list->Count() : 0;
  for (std::int32_t p = 1; p <= count; ++p)
    if (m_nextId <= list->NumberAt(p)) m_nextId = list->NumberAt(p) + 1;
}

// An open preferences dialog holds the latest settings, so its items are read into m_options
// first. Without one the stored value stands.
std::int16_t MkStyleMgr::GetOptions() {
  if (m_prefsDialog) m_options = static_cast<std::int16_t>(m_prefsDialog->ReadItems());
  return m_options;
}

void MkStyleMgr::SetOptions(std::int16_t options) {
  m_options = options;
  // An open dialog is filled again as well; otherwise the next GetOptions would read its old items
  // and undo the change.
  if (m_prefsDialog) m_prefsDialog->SetupItems(this, static_cast<std::uint16_t>(options));
}

void MkStyleMgr::AddClient(std::int32_t kind, MkVControl* client) {
  if (client && m_matchData) m_matchData->AddClient(kind, client);
}

void MkStyleMgr::RemoveClient(MkVControl* client) {
  if (client && m_matchData) m_matchData->RemoveClient(client);
}

MkHandle* MkStyleMgr::ElementKindName(std::int32_t elementKind) {
  MkVarekEl* kind = ElementKindById(elementKind);
  return kind ? kind->GetName() : nullptr;
}

// Goes from the kind to the style id it holds as its value, then to the style. An id whose style
// was deleted gives null until CheckElementKindStyles replaces it.
MkStyle* MkStyleMgr::StyleOfElementKind(std::int32_t elementKind) {
  MkVarekEl* kind = ElementKindById(elementKind);
  return kind ? StyleById(kind->GetValue()) : nullptr;
}

MkHandle* MkStyleMgr::StyleName(MkStyle* style) { return style ? style->GetName() : nullptr; }

namespace {
// Asked for every unit at every layout: the kind is read first, which spares the cast for the
// text styles nearly every unit has.
MkStyleTable* CellTable(MkStyle* style) {
  // The kind alone does not settle the class: a style of this kind that is no MkStyleTable fails
  // the cast below and counts as no table.
  if (!style || style->GetKind() != MkStyleCode::kKindTable) return nullptr;
  return dynamic_cast<MkStyleTable*>(style);
}
}  // namespace

std::pair<std::int16_t, std::int16_t> MkStyleMgr::TableCellOfStyle(MkStyle* style,
                                                                    const std::vector<std::int32_t>& path) {
  MkStyleTable* table = CellTable(style);
  // Every style CellTable turns down, null included, gets the base class answer.
  if (!table) return MkStyleQueries::TableCellOfStyle(style, path);
  return table->CellLayout(path);
}

// Uses the same test as TableCellOfStyle, so the two agree on which styles depend on the path.
bool MkStyleMgr::ReadsCellPath(MkStyle* style) { return CellTable(style) != nullptr; }

// A built-in style, numbered below kFirstUserId, is refused with a message before any question is
// asked. A user's style is replaced only when the user agrees.
bool MkStyleMgr::MayReplace(MkItem* there, const std::string& name) {
  if (there->GetNumber() < MkStyleCode::kFirstUserId) {
    MkShowResourceMessage(MkStyleCode::kEditList, MkStyleCode::kBuiltInRefused);
    return false;
  }
  return MkAskUserA(name + MkResourceLookup::String(MkStyleCode::kEditList, MkStyleCode::kReplaceQuestion));
}

// The style must have its id already, and its name must not be in the list: callers search first.
// The list is changed between the two dialog notices, and the second waits until the index holds
// the new style.
void MkStyleMgr::ListNew(MkIList* list, MkStyle* style) {
  DialogListNotify(false);
  InsertByName(list, std::make_unique<std::string>(style->NameText()), style->GetId(), style);
  RebuildNameIndex();
  DialogListNotify(true);
}

// Takes the style over. A new name is listed; for a name already there, the settings are copied
// into the listed style and the given one ends. Copying keeps the old object and its id, so
// whatever refers to it stays valid. Null when no style is given or the replacement is refused.
MkStyleText* MkStyleMgr::AddTextStyle(MkOwner<MkStyleText> style) {
  if (!style) return nullptr;
  MkItem* there = FindByName(m_textStyles.get(), style->NameText());
  if (there) {
    auto* old = static_cast<MkStyleText*>(there->GetObject());
    if (!MayReplace(there, style->NameText())) return nullptr;
    old->SetValue(style->GetValue());
    old->SetJustification(style->GetJustification());
    old->SetAdornText(style->GetAdornText());
    old->SetFont(style->GetFont());
    old->SetColour(style->GetColour());
    old->SetBold(style->GetBold());
    old->SetItalic(style->GetItalic());
    old->SetUnderline(style->GetUnderline());
    // Comes after the setters: built earlier, the kit style would still have the old settings.
    old->BuildKitStyle();
    return old;
  }
  // Must come before ListNew, which records the id in the list and from there in the index.
  style->SetId(NextStyleId());
  if (!style->GetKitStyle()) style->BuildKitStyle();  // the views draw with it
  // Kept for the return value, since release() empties the owner.
  MkStyleText* added = style.get();
  ListNew(m_textStyles.get(), style.release());
  return added;
}

// Changes an existing user style in place, as AddTextStyle does. No index is rebuilt then, because
// name and id stay the same.
MkStyleTable* MkStyleMgr::AddTableStyle(MkOwner<MkStyleTable> style) {
  if (!style) return nullptr;
  MkItem* there = FindByName(m_tableStyles.get(), style->NameText());
  if (there) {
    auto* old = static_cast<MkStyleTable*>(there->GetObject());
    if (!MayReplace(there, style->NameText())) return nullptr;
    old->SetValue(style->GetValue());
    old->SetColumnCount(style->GetColumnCount());
    old->SetRowHeight(style->GetRowHeight());
    old->SetColumnWidth(style->GetColumnWidth());
    return old;
  }
  style->SetId(NextStyleId());
  MkStyleTable* added = style.get();
  ListNew(m_tableStyles.get(), style.release());
  return added;
}

// A deleted style leaves its list but not memory: it is owned here until Destroy, so a pointer
// taken before the deletion does not dangle.
void MkStyleMgr::Retire(MkStyle* style) { m_retired.push_back(MkAdopt(style)); }

// Answers 0 when nothing was removed. Element kinds that hold the deleted id are not changed here;
// CheckElementKindStyles gives them another style.
std::int32_t MkStyleMgr::DeleteTextStyle(MkStyleText* style) {
  if (!style) {
    MkBeep();
    return 0;
  }
  if (style->GetId() < MkStyleCode::kFirstUserId) {
    MkShowResourceMessage(MkStyleCode::kEditList, MkStyleCode::kBuiltInRefused);
    return 0;
  }
  // Moves the dialog to the highlights style first, so that it does not go on showing the one
  // about to leave.
  ShowTextStyleInDialog(HighlightStyle());
  MkItem* entry = m_textStyles->ItemForObject(style);
  if (!entry) return 0;
  std::int32_t removed = m_textStyles->RemoveItem(entry);
  // Adopted only once the list has given it up; otherwise the style would have two owners.
  if (removed) Retire(style);
  RebuildNameIndex();
  return removed;
}

// Follows DeleteTextStyle, without the step for the text dialog.
std::int32_t MkStyleMgr::DeleteTableStyle(MkStyleTable* style) {
  if (!style) {
    MkBeep();
    return 0;
  }
  if (style->GetId() < MkStyleCode::kFirstUserId) {
    MkShowResourceMessage(MkStyleCode::kEditList, MkStyleCode::kBuiltInRefused);
    return 0;
  }
  MkItem* entry = m_tableStyles->ItemForObject(style);
  if (!entry) return 0;
  std::int32_t removed = m_tableStyles->RemoveItem(entry);
  if (removed) Retire(style);
  RebuildNameIndex();
  return removed;
}

// Answers 1 when the kinds all have a style that exists, and 0 when at least one had to be given
// the default text style.
std::int32_t MkStyleMgr::CheckElementKindStyles() {
  std::int32_t answer = 1;
  std::int32_t count = m_elementKinds ? m_elementKinds->Count() : 0;
  for (std::int32_t p = 1; p <= count; ++p) {
    auto* kind = static_cast<MkVarekEl*>(m_elementKinds->ObjectAt(p));
    if (!kind || StyleById(kind->GetValue())) continue;
    MkStyleText* fallback = DefaultTextStyle();
    // With no text style at all the constant id is stored, so the kind still holds a definite
    // number.
    kind->SetValue(fallback ? fallback->GetId() : static_cast<std::int16_t>(MkStyleCode::kDefaultTextStyle));
    RebuildStyleMatches();
    // The matches are rebuilt and the changed kind is selected before the clients are told, so
    // that they find the new state when they look.
    m_matchData->SelectByNumber(kind->GetId());
    m_matchData->MachineToClients(nullptr, MkMatchCmd::kBaseDefaultStyles);
    answer = 0;
  }
  return answer;
}

// Content types share element kinds: 1, 6 and 8 all give text1. A code outside 1 to 10 gives
// kMkNone, so the caller must be ready for no kind.
std::int16_t MkStyleMgr::ElementKindForContentType(std::int32_t contentType) {
  switch (contentType) {
    case 1: case 6: case 8: return MkStyleCode::kText1;
    case 2: return MkStyleCode::kText2;
    case 3: return MkStyleCode::kText3;
    case 4: case 10: return MkStyleCode::kStructure;
    case 5: return MkStyleCode::kMixed;
    case 7: case 9: return MkStyleCode::kEmpty;
    default: return kMkNone;
  }
}

MkVarekEl* MkStyleMgr::ElementKindById(std::int32_t id) {
  return m_elementKinds ? static_cast<MkVarekEl*>(m_elementKinds->ObjectForNumber(id)) : nullptr;
}

// Null, not an empty list, when nothing matches. The names are copied, but the elements still
// belong to m_elementKinds, so the list must not be used after this manager has ended.
MkOwner<MkIList> MkStyleMgr::ElementKindsOfKind(std::int32_t kind) {
  MkOwner<MkIList> found;
  std::int32_t count = m_elementKinds ? m_elementKinds->Count() : 0;
  for (std::int32_t p = 1; p <= count; ++p) {
    auto* element = static_cast<MkVarekEl*>(m_elementKinds->ObjectAt(p));
    if (!element || element->GetKind() != kind) continue;
    if (!found) found = MkMake<MkIList>();
    found->AddNameNumberObject(std::make_unique<std::string>(*m_elementKinds->NameAt(p)), element->GetId(), element);
  }
  return found;
}

MkStyle* MkStyleMgr::StyleById(std::int32_t id) {
  // Text styles are asked first, so one would win over a table style of the same number.
  if (auto* text = m_textStyles ? m_textStyles->ObjectForNumber(id) : nullptr) return static_cast<MkStyle*>(text);
  return m_tableStyles ? static_cast<MkStyle*>(m_tableStyles->ObjectForNumber(id)) : nullptr;
}

MkIList* MkStyleMgr::StyleListForKind(std::int32_t kind) const {
  return kind == MkStyleCode::kKindTextTable ? m_tableStyles.get() : m_textStyles.get();
}

// An unknown id gets the text table model. Null is left for a missing list or a list without that
// model.
MkTableModel* MkStyleMgr::TableModelById(std::int32_t id) {
  if (!m_tableModels) return nullptr;
  if (auto* model = m_tableModels->ObjectForNumber(id)) return static_cast<MkTableModel*>(model);
  return static_cast<MkTableModel*>(m_tableModels->ObjectForNumber(MkStyleCode::kModelTextTable));
}

MkStyleTable* MkStyleMgr::FirstTableStyle() {
  return m_tableStyles && m_tableStyles->Count() ? static_cast<MkStyleTable*>(m_tableStyles->ObjectAt(1)) : nullptr;
}

MkStyleText* MkStyleMgr::HighlightStyle() {
  return m_textStyles ? static_cast<MkStyleText*>(m_textStyles->ObjectForNumber(MkStyleCode::kHighlights)) : nullptr;
}

// Falls back to the first style in name order; null only when there are no text styles.
MkStyleText* MkStyleMgr::DefaultTextStyle() {
  if (MkStyleText* style = HighlightStyle()) return style;
  return m_textStyles && m_textStyles->Count() ? static_cast<MkStyleText*>(m_textStyles->ObjectAt(1)) : nullptr;
}

std::int16_t MkStyleMgr::DefaultTextStyleId() { return MkStyleCode::kDefaultTextStyle; }

// Merges both style lists into one index sorted by name, then renews what is derived from it:
// first the match index, then the matches.
void MkStyleMgr::RebuildNameIndex() {
  // The same list emptied: the documents' match tables and the style match data hold it as
  // their list of styles. The old entries go, the styles stay.
  if (!m_nameIndex) m_nameIndex = MkMake<MkIList>();
  while (m_nameIndex->Count() > 0) m_nameIndex->DestroyEntryAt(m_nameIndex->Count());
  for (MkIList* list : {m_textStyles.get(), m_tableStyles.get()}) {
    std::int32_t count = list ? list->Count() : 0;
    for (std::int32_t p = 1; p <= count; ++p) {
      const std::string* name = list->NameAt(p);
      // Text styles go in first. A table style with the same name is refused by InsertByName, so
      // the name stands for the text style here.
      if (name) InsertByName(m_nameIndex.get(), std::make_unique<std::string>(*name), list->NumberAt(p), list->ObjectAt(p));
    }
  }
  RebuildMatchIndex();
  RebuildStyleMatches();
}

void MkStyleMgr::RebuildMatchIndex() {
  // Emptied in place, as the name index is; a style id never reaches 9999.
  if (!m_matchIndex) return;
  while (m_matchIndex->Count() > 0) m_matchIndex->DestroyEntryAt(m_matchIndex->Count());
  // The no-style entry takes position 1 and has no object. The styles follow in name order, so the
  // one at position 3 of the name index is at 4 here.
  m_matchIndex->AddNameNumberObject(std::make_unique<std::string>(MkStyleCode::kNoStyleName),
                                    MkStyleMatchTable::kNoStyle, nullptr);
  for (std::int32_t p = 1, n = m_nameIndex ? m_nameIndex->Count() : 0; p <= n; ++p) {
    const std::string* name = m_nameIndex->NameAt(p);
    m_matchIndex->AddNameNumberObject(std::make_unique<std::string>(name ? *name : std::string()),
                                      m_nameIndex->NumberAt(p), m_nameIndex->ObjectAt(p));
  }
}

// Makes a ruler on the first request and shares it afterwards; the list owns it and the caller
// borrows it. Justification 0 at width 200 has the key 3 + 16 * 200 = 3203. The codes 1 to 4 stay
// below 16, so different widths or justifications do not meet in one key.
MkRuler* MkStyleMgr::RulerFor(std::int32_t justification, std::int32_t width) {
  static constexpr std::int32_t kRulerCodes[] = {3, 4, 1, 2};
  // Comes before the array is indexed: a justification of 7 is treated as 0.
  if (justification < 0 || justification > 3) justification = 0;
  const std::int32_t key = kRulerCodes[justification] + 16 * width;
  if (!m_rulers) m_rulers = MkMake<MkIList, MkEnd::WithObjects>();
  if (auto* ruler = m_rulers->ObjectForNumber(key)) return static_cast<MkRuler*>(ruler);
  auto ruler = MkMake<MkRuler>(justification, width);
  MkRuler* made = ruler.get();
  m_rulers->AppendNumberObject(key, ruler.release());
  return made;
}

// Each channel is either 0 or 65535: code 105 gives no red with full green and blue. A code
// outside 101 to 107 gives black, not a failure.
vcolorSpec MkStyleMgr::ColourSpecForCode(std::int32_t code) {
  static constexpr std::uint16_t kOn = 65535;
  switch (code) {
    case 101: return {kOn, kOn, kOn};
    case 102: return {kOn, 0, 0};
    case 103: return {0, kOn, 0};
    case 104: return {0, 0, kOn};
    case 105: return {0, kOn, kOn};
    case 106: return {kOn, 0, kOn};
    case 107: return {kOn, kOn, 0};
    default: return {0, 0, 0};
  }
}

const vcolor* MkStyleMgr::ColourForCode(std::int32_t code) { return vcolor::Find(ColourSpecForCode(code)); }

namespace {
// Without a resource manager, or without the colour, the answer is a default spec, so callers need
// no check of their own.
vcolorSpec StyleMgrResourceColour(std::int32_t id) {
  MkResourceMgr* resources = MkResourceMgr::Instance();
  const vcolor* colour = resources ? resources->GetColour(id) : nullptr;
  return colour ? colour->GetSpec() : vcolorSpec{};
}
}  // namespace

vcolorSpec MkStyleMgr::BackColour() { return StyleMgrResourceColour(MkResourceMgr::kBackColour); }
vcolorSpec MkStyleMgr::HighColour() { return StyleMgrResourceColour(MkResourceMgr::kHighColour); }
vcolorSpec MkStyleMgr::TextEmphColour() { return StyleMgrResourceColour(MkResourceMgr::kTextEmphColour); }
vcolorSpec MkStyleMgr::TextOptColour() { return StyleMgrResourceColour(MkResourceMgr::kTextOptColour); }

const vfont* MkStyleMgr::DefaultFont() { return vfont::FindFromSpec(MkStyleCode::kHelvetica12); }
const vfont* MkStyleMgr::ClumpFont() { return vfont::FindFromSpec(MkStyleCode::kClumpFont); }
const vfont* MkStyleMgr::ClumpItalicFont() { return vfont::FindFromSpec(MkStyleCode::kClumpItalicFont); }

// The file borrows both lists, reading styles into them and writing styles from them, so it must
// end before they do.
MkOwner<MkStyleFile> MkStyleMgr::NewStyleFile() {
  return MkMake<MkStyleFile>(MkStyleFile::StyleLists{m_textStyles.get(), m_tableStyles.get()});
}

void MkStyleMgr::LoadStyleList() {
  MkOwner<MkStyleFile> file = NewStyleFile();
  file->SetPath(m_styleListPath);
  // A missing file is no error: the built-in styles then stand alone.
  if (file->Exists()) file->Load();
}

bool MkStyleMgr::SaveStyleList() {
  MkOwner<MkStyleFile> file = NewStyleFile();
  file->SetPath(m_styleListPath);
  // Saving renews an existing file but does not create one, and a missing file counts as success.
  if (!file->Exists()) return true;
  return file->Rewrite();
}

void MkStyleMgr::NotifyClients(std::int32_t kind, std::int32_t command) {
  MkIListExt* clients = m_matchData ? m_matchData->GetClients() : nullptr;
  if (!clients) return;
  // A client may leave, or another go, while one is told.
  std::vector<MkVControl*> told;
  // A client's number in the list is the kind it was added under.
  for (std::int32_t p = 1; p <= clients->Count(); ++p)
    if (clients->NumberAt(p) == kind) told.push_back(static_cast<MkVControl*>(clients->ObjectAt(p)));
  for (MkVControl* client : told) {
    clients = m_matchData->GetClients();
    // Looked up again for each client: one that has left the list may be deleted, so its pointer
    // may be compared but not followed.
    if (client && clients && clients->PositionOfObject(client) != 0) client->Machine(command);
  }
}

void MkStyleMgr::RebuildStyleMatches() {
  if (!m_matchData) return;
  // Read before the reset and the rebuild, which may move it, and set again afterwards so that the
  // selection stays.
  const std::int32_t current = m_matchData->CurrentPosition();
  m_matchData->ResetAssignments();
  m_matchData->Rebuild();
  m_matchData->SetCurrent(current);
}

std::int16_t MkStyleMgr::CurrentElementKindId() const {
  MkVarekEl* kind = m_matchData ? m_matchData->CurrentKind() : nullptr;
  return kind ? kind->GetId() : static_cast<std::int16_t>(MkStyleCode::kNoId);
}

void MkStyleMgr::NotifyDefinitionManagers(std::int32_t command) { NotifyClients(kDefinitionClient, command); }

void MkStyleMgr::NotifyEditManagers(std::int32_t command) { NotifyClients(kEditClient, command); }

MkStyleMgr* MkStyleMgr::Instance() { return s_styleMgrInstance; }

// The old manager leaves MkStyleQueries before the new one is installed; null only removes it.
// Ownership stays with the caller.
void MkStyleMgr::SetInstance(MkStyleMgr* manager) {
  if (s_styleMgrInstance) MkStyleQueries::Remove(s_styleMgrInstance);
  s_styleMgrInstance = manager;
  if (manager) MkStyleQueries::Install(manager);
}

namespace {
// A copy of a sample prototype: the kit copies the item's settings into a new item of its class.
template <class Sample>
MkOwner<Sample> StyleMgrSampleCopy(const Sample& prototype) {
  vdialogItem* copy = prototype.Clone();
  VAREK_ASSERT(copy);
  // Clone returns the base type. The cast down holds only because the copy has the prototype's own
  // class.
  return MkOwner<Sample>(static_cast<Sample*>(copy));
}
}  // namespace

// The prototype is set up on the first call and each call hands out a copy, so what a caller
// changes on its copy does not reach later ones.
MkOwner<MkAdornMarker> MkStyleMgr::NewMarkerSample() {
  if (!m_markerSample) {
    m_markerSample = MkMake<MkAdornMarker>();
    m_markerSample->SetCanFocus(false);
    m_markerSample->SetAcceptsTyping(false);
    m_markerSample->SetBorder(false);
    m_markerSample->SetForeground(TextEmphColour());
    m_markerSample->SetBackground(BackColour());
  }
  return StyleMgrSampleCopy(*m_markerSample);
}

MkOwner<MkStyleAdorn> MkStyleMgr::NewStyleAdornSample() {
  if (!m_adornSample) {
    m_adornSample = MkMake<MkStyleAdorn>();
    m_adornSample->SetBorder(false);
  }
  return StyleMgrSampleCopy(*m_adornSample);
}

MkOwner<MkCompoundChunk> MkStyleMgr::NewTextSample() {
  if (!m_textSample) {
    m_textSample = MkMake<MkCompoundChunk>();
    m_textSample->SetEditable(true);
    m_textSample->SetWrap(true);
    m_textSample->SetCanFocus(true);
    // GetOptions takes an open preferences dialog into account. The unsigned cast keeps a negative
    // 16-bit value from being sign-extended before the mask.
    m_textSample->SetBorder((static_cast<std::uint16_t>(GetOptions()) & kOptionOutlineText) != 0);
    m_textSample->SetBackground(BackColour());
  }
  return StyleMgrSampleCopy(*m_textSample);
}

// The data gets this manager's element kinds without owning them, so it must end before the
// manager does.
MkSharedData* MkStyleMgr::NewElementMatchData(MkIList* elements) {
  return MkMake<MkElementMmiData>(elements, m_elementKinds.get()).release();  // the caller owns it
}

MkElement* MkStyleMgr::CurrentMatchElement(MkSharedData* matchData) {
  // Callers hold the data by its base class; data of another class casts to null and has no
  // current element.
  auto* data = vcast<MkElementMmiData>(matchData);
  return data ? data->CurrentElement() : nullptr;
}

// Data of another class gives null before any control is made. Without a parent the control is set
// up with a null parent id.
MkVControl* MkStyleMgr::NewElementMatchControl(MkSharedData* matchData, MkVControl* parent) {
  auto* data = vcast<MkElementMmiData>(matchData);
  if (!data) return nullptr;
  auto control = MkMake<MkDialVCtrl>();
  control->Setup(parent ? parent->GetId() : nullptr, data, nullptr, data->FirstList(), data->SecondList(),
                 MkMatchKind::kElements);
  return control.release();  // the caller owns it
}

// The same set-up as NewElementMatchControl, over a style match table; the last argument tells the
// control which kind of match it serves.
MkVControl* MkStyleMgr::NewLocalStyleControl(MkSharedData* table, MkVControl* parent) {
  auto* matches = vcast<MkStyleMatchTable>(table);
  if (!matches) return nullptr;
  auto control = MkMake<MkDialVCtrl>();
  control->Setup(parent ? parent->GetId() : nullptr, matches, nullptr, matches->FirstList(), matches->SecondList(),
                 MkMatchKind::kLocalStyles);
  return control.release();  // the caller owns it
}

// Unlike the two control factories, this does not stop at a table of another class: the manager is
// then made with a null table.
MkManager* MkStyleMgr::NewDocumentStyleMgr(MkSharedData* table, MkManager* document, MkEddInfo* model) {
  return MkMake<MkDocStyleMgr>(vcast<MkStyleMatchTable>(table), document, model).release();  // the caller owns it
}
