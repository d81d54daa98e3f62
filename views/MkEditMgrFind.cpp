// The edit manager's find and replace, which the find-and-replace dialog asks for, and its
// searches by ID value and for attribute values that fail their checks.
#include <string>
#include <string_view>

#include "app/MkDocWindow.h"
#include "app/MkExportMgr.h"
#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkResourceLists.h"
#include "foundation/base/MkResourceLookup.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/document/MkDataText.h"
#include "foundation/files/MkFileRef.h"
#include "views/MkEditCommands.h"
#include "views/MkEditControl.h"
#include "views/MkEditMgrVCtrl.h"

namespace {

// The entry of the editor's alerts that heads the count of a replace all.
constexpr std::int32_t kReplacedCount = 6;

// The handle from the export manager is adopted, so the caller's MkOwner holds it for as long as
// the search runs. Without an export manager the result is null, which EditMgrSearchable treats
// like an empty text.
MkOwner<MkHandle> EditMgrFindText() {
  MkExportMgr* exports = MkExportMgr::Instance();
  return exports ? MkAdopt(exports->GetFindText()) : nullptr;
}

// Unlike the find text, a missing replacement becomes an empty handle, never null: replacing with
// nothing is a valid request and deletes the occurrence.
MkOwner<MkHandle> EditMgrReplaceText() {
  MkExportMgr* exports = MkExportMgr::Instance();
  MkOwner<MkHandle> text = exports ? MkAdopt(exports->GetReplaceText()) : nullptr;
  return text ? std::move(text) : MkMake<MkHandle>("");
}

// The view points into the handle's own string, so it must not outlive the handle. A null handle
// and a handle without text both give an empty view.
std::string_view EditMgrFindView(const MkHandle* handle) {
  const std::string* text = handle ? handle->GetText() : nullptr;
  return text ? std::string_view(*text) : std::string_view();
}

// Whether the text has anything to look for: an empty find text finds nothing.
bool EditMgrSearchable(const MkHandle* handle) {
  return !EditMgrFindView(handle).empty();
}

}  // namespace

// ---- find ---------------------------------------------------------------------------------------

MkDataDSU* MkEditMgrVCtrl::Find(std::int32_t command) {
  MkOwner<MkHandle> text = EditMgrFindText();
  MkDataDSU* start = m_currentUnit;
  if (!EditMgrSearchable(text.get()) || !start) return nullptr;
  using namespace MkEditCmd;
  // Passed on to each search below as 1 or 0, from the two commands that end in Included.
  const std::int32_t include = command == kFindDocumentIncluded || command == kFindElementIncluded ? 1 : 0;
  const bool wholeDocument = command == kFindDocument || command == kFindDocumentIncluded;
  auto* own = reinterpret_cast<MkFileRef*>(GetKey());
  // With a text in focus the search starts at its caret; otherwise from is null and the position
  // 0.
  auto* from = vcast<MkDataText>(FocusModel());
  const auto self = reinterpret_cast<std::intptr_t>(this);
  MkFileRef* fileRef = m_currentFileRef ? m_currentFileRef : own;
  MkSearchResult hit = start->FindTextFrom(text.get(), from, from ? FocusCaret(1) : 0, include,
                                           reinterpret_cast<std::intptr_t>(fileRef), self);
  // Outwards from the unit: what follows it in each ancestor, across the references of included
  // files, then the document once from its start.
  MkDataDSU* at = start;
  // Only the document commands widen the search. For a unit A in P in the root R, the order is: A
  // from the caret, P after A, R after P, then all of R from its start, which also reaches text
  // before the caret.
  while (!hit.IsHit() && wholeDocument && at) {
    if (auto* parent = vcast<MkDataDSU>(at->GetParent())) {
      hit = parent->FindTextInChildrenAfter(text.get(), at, include, reinterpret_cast<std::intptr_t>(fileRef),
                                            self);
      at = parent;
      continue;
    }
    // No parent is left and this is the manager's own file, so the search from the top is the last
    // step. The break keeps it from running twice.
    if (fileRef == own || !fileRef) {
      hit = at->FindText(text.get(), include, reinterpret_cast<std::intptr_t>(own), self);
      break;
    }
    // The top of an included file: on behind its reference, in the file that includes it.
    auto* holder = vcast<MkDataDSU>(fileRef->GetOwner());
    // The view of the reference under this manager supplies the key of the file around it. Hits
    // must carry that file as their tag from here on, since the search has left the included one.
    MkVControl* view = fileRef->ClientWithOwner(this);
    auto* holderParent = holder ? vcast<MkDataDSU>(holder->GetParent()) : nullptr;
    if (!holderParent || !view) break;
    fileRef = reinterpret_cast<MkFileRef*>(view->GetKey());
    if (!fileRef) fileRef = own;
    hit = holderParent->FindTextInChildrenAfter(text.get(), holder, include,
                                                reinterpret_cast<std::intptr_t>(fileRef), self);
    // Climbing goes on from the parent of the reference, because what follows the reference within
    // that parent has just been searched.
    at = holderParent;
  }
  if (!hit.IsHit()) return nullptr;
  // The tag is the file reference that was passed to the search that hit. Its references are
  // opened before SetCurrentAt goes to a place inside them.
  auto* hitFile = reinterpret_cast<MkFileRef*>(hit.tag);
  OpenNestedReferences(hitFile);
  if (MkVControl* focus = GetFocusControl()) focus->Machine(MkEditCmd::kFocusLeaving);
  // The hit is selected where the next key replaces it: the user must see it.
  m_showPosition = true;
  SetCurrentAt(hit.unit, hit.item, hit.position, hitFile ? hitFile : own);
  const auto length = static_cast<std::int32_t>(EditMgrFindView(text.get()).size());
  // FocusEdit is asked only now, after SetCurrentAt has moved the focus. A hit at 10 for a text of
  // 5 selects 10 to 15.
  if (MkEditControl* edit = FocusEdit()) edit->SelectRange(hit.position, hit.position + length);
  TakeWindowFocus();
  return m_currentUnit;
}

void MkEditMgrVCtrl::TakeWindowFocus() {
  if (m_window) m_window->Raise();
  if (MkVControl* focus = GetFocusControl()) focus->Machine(MkEditCmd::kTakeFocus);
}

// ---- replace ------------------------------------------------------------------------------------

MkDataDSU* MkEditMgrVCtrl::ReplaceAtCaret(std::int32_t takeFocus) {
  MkOwner<MkHandle> find = EditMgrFindText();
  MkOwner<MkHandle> replacement = EditMgrReplaceText();
  auto* text = vcast<MkDataText>(FocusModel());
  MkEditControl* edit = FocusEdit();
  if (!EditMgrSearchable(find.get()) || !text || !edit) return nullptr;
  const auto length = static_cast<std::int32_t>(EditMgrFindView(find.get()).size());
  const std::int32_t caret = FocusCaret(1);
  // The occurrence must end at the caret: a caret nearer the start than its length has none.
  const std::int32_t at = caret - length;
  if (at < 0) return nullptr;
  // The text is compared afresh, as the caret may have moved or the text changed since the last
  // find. Nothing is replaced unless the range matches exactly.
  MkDataText::Text before = text->GetRange(at, length);
  if (!before || *before != EditMgrFindView(find.get())) return nullptr;
  text->ReplaceAt(at, find.get(), replacement.get());
  NoteUnrecordedChange();
  // The caret goes behind the inserted text: with the caret at 15, a find text of 5 and a
  // replacement of 3, at is 10 and after is 13. A following Find starts there, so replacing "a"
  // with "aa" does not find its own insertion again.
  const auto after = at + static_cast<std::int32_t>(EditMgrFindView(replacement.get()).size());
  if (MkEditControl* still = FocusEdit()) still->SelectRange(after, after);
  if (takeFocus) TakeWindowFocus();
  return nullptr;
}

MkDataDSU* MkEditMgrVCtrl::ReplaceAll(std::int32_t command) {
  MkOwner<MkHandle> find = EditMgrFindText();
  MkOwner<MkHandle> replacement = EditMgrReplaceText();
  using namespace MkEditCmd;
  const bool wholeDocument = command == kReplaceAllDocument || command == kReplaceAllDocumentIncluded;
  const std::int32_t include =
      command == kReplaceAllDocumentIncluded || command == kReplaceAllElementIncluded ? 1 : 0;
  // Either unit may be null; the count then stays 0.
  MkDataDSU* scope = wholeDocument ? m_rootUnit : m_currentUnit;
  std::int32_t count = 0;
  if (scope && EditMgrSearchable(find.get()))
    count =
        scope->ReplaceAllText(find.get(), replacement.get(), include, reinterpret_cast<std::intptr_t>(this));
  if (count > 0) NoteUnrecordedChange();
  // The count is shown even when it is 0, so the user also learns that nothing was found.
  MkShowMessage(MkResourceLookup::String(MkResourceLists::kEditorAlerts, kReplacedCount) +
                std::to_string(count));
  return nullptr;
}

MkDataDSU* MkEditMgrVCtrl::ReplaceThenFind(std::int32_t command) {
  // Find runs whether or not anything was replaced, so the first use, with no occurrence at the
  // caret, simply finds one. The focus is left to Find, which takes it on a hit.
  ReplaceAtCaret(0);
  // The subtraction maps a replace-and-find command to its find command. It needs both groups of
  // commands to be numbered in the same order with the same gaps.
  return Find(command - (MkEditCmd::kReplaceFindDocument - MkEditCmd::kFindDocument));
}

// ---- by ID and the checks -----------------------------------------------------------------------

MkSearchResult MkEditMgrVCtrl::FindByIdValue(const MkHandle* value) {
  // A null or empty value gives an empty result, so callers need not check it first.
  if (!m_rootUnit || !EditMgrSearchable(value)) return {};
  return m_rootUnit->FindByIdValue(value, GetKey());
}

MkSearchResult MkEditMgrVCtrl::CheckIdrefs(MkHandle* report) {
  MkAttributeChecker* checker = AttributeChecker();
  if (!m_rootUnit || !checker) return {};
  return m_rootUnit->CheckIdrefsDeep(checker, GetKey(), report);
}

MkSearchResult MkEditMgrVCtrl::CheckEntityAttributes(MkHandle* report) {
  MkAttributeChecker* checker = AttributeChecker();
  if (!m_rootUnit || !checker) return {};
  return m_rootUnit->CheckEntityAttributesDeep(checker, GetKey(), report);
}

MkDataDSU* MkEditMgrVCtrl::FindById() {
  MkOwner<MkHandle> value = EditMgrFindText();
  MkSearchResult hit = FindByIdValue(value.get());
  if (!hit.IsHit()) return nullptr;
  auto* fileRef = reinterpret_cast<MkFileRef*>(hit.tag);
  OpenNestedReferences(fileRef);
  m_showPosition = true;
  // A hit by ID selects a unit, not a place in a text, hence no item and the position -1.
  SetCurrentAt(hit.unit, nullptr, -1, fileRef ? fileRef : reinterpret_cast<MkFileRef*>(GetKey()));
  return m_currentUnit;
}
