/*
 * Holds the characters of a text in one of two forms: a compact string, or a kit store with a
 * selection, made when a caller first needs either. Reads go through Chars, which picks the form
 * in use; Store moves the characters across and empties the compact string, so the two forms do
 * not both hold text. Setting and copying run through SetChars and ReplaceFrom, which keep the
 * current form, while searching and replacing or deleting a range goes to the store. Content
 * changes are then marked and reported to the clients, the views among them. The key doubles as
 * the model that supplies the record-end characters for the blank test, the trimming and the
 * normalising.
 */
#include "foundation/document/MkDataText.h"

#include <algorithm>
#include <vector>

#include "dtd/MkEddInfo.h"
#include "foundation/base/MkClassIds.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIListExt.h"
#include "foundation/base/MkItem.h"
#include "foundation/base/MkStream.h"
#include "foundation/base/MkVControl.h"
#include "foundation/ports/MkDataView.h"
#include "foundation/ports/MkOutputCodes.h"
#include "kit/core/vcontainer.h"
#include "kit/core/vexception.h"
#include "kit/core/vtext.h"
#include "syntax/MkCharClasses.h"
#include "syntax/MkOutputEscapes.h"

VK_DEFINE_CLASS(MkDataText, MkSharedData)

namespace {
constexpr const char* kTextViewClass = "MkTextVCtrl";

// A null handle and a handle without text both read as empty. The view points into the handle's
// own string, so the handle must stay alive and unchanged while it is used.
std::string_view DataTextTextOf(const MkHandle* handle) {
  const std::string* text = handle ? handle->GetText() : nullptr;
  return text ? std::string_view(*text) : std::string_view();
}
}  // namespace

MkDataText::MkDataText(MkSharedData* owner, std::intptr_t key) : MkSharedData(owner) { CreateText(key); }

void MkDataText::Init() {
  MkSharedData::Init();
  // What CreateText(0) leaves, without its deletes and a new string: every text read is
  // made through here.
  m_shown.reset();
  m_chars.Clear();
}

// Drops both forms without reporting a change; the key stays as the source of the model for later
// calls.
void MkDataText::CreateText(std::intptr_t key) {
  m_key = key;
  m_shown.reset();
  m_chars.Clear();
}

// A null store becomes a new empty one. The compact characters are left alone: callers must move
// or clear them, or Chars would hide them behind the store.
void MkDataText::MakeShown(std::unique_ptr<vtext> store) {
  m_shown = std::make_unique<Shown>();
  m_shown->store = store ? std::move(store) : std::make_unique<vtext>();
  m_shown->selection = m_shown->store->CreateSelection();
}

// Turns the compact form into the store on first use and returns the same store afterwards. The
// characters are unchanged, so nothing is reported. The compact copy is cleared last, because the
// fill reads from it.
vtext* MkDataText::Store() {
  if (m_shown) return m_shown->store.get();
  MakeShown(nullptr);
  if (!m_chars.empty()) m_shown->store->ReplaceWith(0, 0, std::string(m_chars.data(), m_chars.size()));
  m_chars.Clear();
  return m_shown->store.get();
}

// The selection exists only together with the store, so the store is made first.
vtextSelection* MkDataText::Working() {
  Store();
  return m_shown->selection.get();
}

// Replaces everything from `start` to the end and keeps the form in use. `start` must lie between
// 0 and the length; at the length it appends, as with "abc" and start 3, where the replaced range
// 3 to 3 is empty. Marking and notifying are left to the caller.
void MkDataText::ReplaceFrom(std::int32_t start, std::string_view chars) {
  const std::int32_t end = GetLength();
  // The kit may raise while it changes the store; the text keeps what the kit left.
  vframe([&] {
    if (m_shown)
      m_shown->store->ReplaceWith(start, end, std::string(chars));
    else if (start == 0)
      m_chars.Assign(chars.data(), chars.size());
    else
      // Before the store is made its selections stand at the end, where an edit of the end
      // leaves them: the characters alone change.
      m_chars.Replace(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start), chars.data(),
                      chars.size());
  });
}

// The view points into the live characters: any edit, or a call that makes the store, can leave it
// dangling. Take a copy with GetString when the text may change meanwhile.
std::string_view MkDataText::Chars() const {
  if (m_shown) return m_shown->store->GetString();
  return {m_chars.data(), m_chars.size()};
}

void MkDataText::Destroy() {
  // The text views go with the text; a compound view only lets go of it, as it shows other
  // items' texts too. Either way no client keeps a pointer to this text.
  for (std::int32_t p = m_clients ? m_clients->Count() : 0; p >= 1; --p) {
    // Letting a view go can remove further clients or the list itself, so both are checked again
    // on every turn. Counting down keeps the positions still to visit valid when an entry is
    // removed.
    if (!m_clients || p > m_clients->Count()) continue;
    MkItem* entry = m_clients->EntryAt(p);
    std::int32_t kind = entry ? entry->GetNumber() : 0;
    if (kind != MkViewKind::kText && kind != MkViewKind::kCompound) continue;
    auto* client = static_cast<MkVControl*>(entry->GetObject());
    // The client pointer is taken out first, and the entry is removed before the client is told,
    // so the list no longer names a view that is about to be deleted.
    m_clients->DestroyAt(p);
    if (!client) continue;
    client->ModelGone(this);
    if (kind == MkViewKind::kText) client->DeleteSelf();
  }
  // The store goes after the text views have been dealt with.
  m_shown.reset();
  m_chars.Clear();
  MkSharedData::Destroy();
}

std::int16_t MkDataText::GetClassId() const { return MkClassId::kDataText; }

// Takes two paths: an untouched empty text reads into the compact string, any other replaces its
// present characters. In the second path a failed read leaves the old text as it was.
void MkDataText::Read(MkStream& stream) {
  MkSharedData::Read(stream);
  // A text read is the bulk of a document, and copies of it add up: a new text takes the
  // characters straight into its own, and makes no store for them.
  if (!m_shown && m_chars.empty()) {
    stream.ReadStringInto(m_chars);
    if (!m_chars.empty()) ReportChange();
    return;
  }
  std::string text;
  if (!stream.ReadStringInto(text)) return;
  if (text.empty() && GetLength() == 0) return;
  ReplaceFrom(0, std::move(text));
  ReportChange();
}

void MkDataText::Write(MkStream& stream) {
  MkSharedData::Write(stream);
  // GetString gives null for an empty text, so an empty text is written as a null string.
  Text text = GetString();
  stream.WriteString(text.get());
}

void MkDataText::WriteText(MkStream& stream) {
  Text text = GetString();
  if (text && !text->empty()) stream.WriteBytes(text->data(), static_cast<std::int32_t>(text->size()));
}

// Plain text gets CR LF line ends, commands that escape content get escaped characters, and the
// rest falls to the base class. An empty text writes nothing in the first two cases.
void MkDataText::Generate(std::intptr_t context, std::int32_t command, MkStream& stream, MkManager* doc) {
  if (command == MkOutputCode::kText) {
    Text text = GetString();
    if (!text || text->empty()) return;
    std::string data = MkOutputEscapes::CRLFText(*text);
    stream.WriteBytes(data.data(), static_cast<std::int32_t>(data.size()));
    return;
  }
  if (!MkOutputEscapes::EscapesContent(command)) {
    MkSharedData::Generate(context, command, stream, doc);
    return;
  }
  Text text = GetString();
  if (!text || text->empty()) return;
  std::string data = MkOutputEscapes::ContentText(command, *text);
  stream.WriteBytes(data.data(), static_cast<std::int32_t>(data.size()));
}

// The copy has no owner and the same key, so it finds the same model. Copying goes through the
// store, so both this text and the copy hold one afterwards.
MkSharedData* MkDataText::CloneShared() {
  auto* copy = new MkDataText(nullptr, m_key);
  copy->SetKitText(CopyKitText());
  return copy;
}

MkVControl* MkDataText::CreateView(std::intptr_t id, std::intptr_t argument, vinstance* container,
                                   MkVControl* parent) {
  return MkMakeDataView(kTextViewClass, {id, argument, this, vcast<vcontainer>(container), parent, nullptr});
}

void MkDataText::SetText(Text text, MkVControl* except, bool replaceAll, bool notify) {
  SetChars(text ? std::string_view(*text) : std::string_view(), except, replaceAll, notify);
}

// With `replaceAll` the range starts at 0, otherwise at the old length: "abc" given "de" becomes
// "de" or "abcde". Empty characters with `replaceAll` clear the text. With `notify` false the
// change is marked but no client is told; `except` leaves out one view, such as the one that made
// the edit.
void MkDataText::SetChars(std::string_view chars, MkVControl* except, bool replaceAll, bool notify) {
  const std::int32_t old = GetLength();
  const std::int32_t start = replaceAll ? 0 : old;
  const std::size_t count = chars.size();
  if (count > 0)
    ReplaceFrom(start, chars);
  else if (old > 0 && replaceAll)
    ReplaceFrom(0, std::string_view());
  // The change is reported even when the kit raised while it changed the store.
  if (count > 0 || old > 0) {
    MarkChanged(kCmdChanged, nullptr);
    if (notify) {
      if (except)
        NotifyChangedExcept(except);
      else
        NotifyChanged();
    }
  }
}

// GetString hands over a copy, so a text may be given itself as `other`. A null or empty `other`
// clears this text when `replaceAll` is set.
void MkDataText::CopyTextFrom(MkDataText* other, bool replaceAll, bool notify) {
  SetText(other ? other->GetString() : nullptr, nullptr, replaceAll, notify);
}

void MkDataText::NotifyKitText() {
  // A store not yet made has no views to tell.
  if (m_shown) m_shown->store->Refresh();
}

std::unique_ptr<vtext> MkDataText::CopyKitText() { return Store()->Copy(); }

// Making the selection builds the store, and the text is reported as changed although its
// characters stay the same.
void MkDataText::SelectAllText() {
  if (!HasText()) return;
  Working()->Set(0, GetLength());
  ReportChange();
}

void MkDataText::AppendHandleText(const MkHandle* handle) {
  const std::string* text = handle ? handle->GetText() : nullptr;
  AppendChars(text ? std::string_view(*text) : std::string_view());
}

// Marks the change without telling the clients.
void MkDataText::AppendString(Text text) { SetText(std::move(text), nullptr, false, false); }

void MkDataText::AppendChar(char c) { AppendChars(std::string_view(&c, 1)); }

std::int32_t MkDataText::FindTextFromStart(const MkHandle* handle) { return FindInText(handle, 0); }

// Returns the position from the start of the text, not from `start`, or -1. A negative `start`
// searches from 0. The comparison is exact, byte by byte.
std::int32_t MkDataText::FindInText(const MkHandle* handle, std::int32_t start) {
  std::string_view find = DataTextTextOf(handle);
  // An empty search text would match everywhere, and a replace-all over it would never end.
  if (find.empty()) return -1;
  std::string_view chars = Chars();
  std::size_t from = static_cast<std::size_t>(std::max(start, 0));
  if (from > chars.size()) return -1;
  std::size_t hit = chars.find(find, from);
  return hit == std::string_view::npos ? -1 : static_cast<std::int32_t>(hit);
}

vtext* MkDataText::GetKitText() { return Store(); }

// Out-of-range values are clamped and the result is never null, unlike GetString. In "abcdef",
// start 4 and count 10 give 4 to 14, cut to 6: "ef". A negative start becomes 0 without shortening
// the count, and a count of zero or less gives an empty string.
MkDataText::Text MkDataText::GetRange(std::int32_t start, std::int32_t count) {
  long from = std::max(start, 0);
  long to = count > 0 ? from + count : from;
  std::string_view chars = Chars();
  auto size = static_cast<long>(chars.size());
  from = std::min(from, size);
  to = std::clamp(to, from, size);
  return std::make_unique<std::string>(chars.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from)));
}

MkDataText::Text MkDataText::GetString() {
  if (!HasText()) return nullptr;
  return std::make_unique<std::string>(Chars());
}

std::int32_t MkDataText::GetLength() { return static_cast<std::int32_t>(Chars().size()); }

bool MkDataText::HasText() { return GetLength() > 0; }

// Blank means empty or exactly one record end; spaces do not count as blank. Without a record-end
// character in the model, only an empty text is blank.
bool MkDataText::IsBlank() {
  const std::int32_t length = GetLength();
  if (length == 0) return true;
  int re = FunctionChar(MkCharClass::kRE);
  return length == 1 && re >= 0 && static_cast<unsigned char>(Chars()[0]) == re;
}

void MkDataText::NormaliseRecordEnds() {
  int re = FunctionChar(MkCharClass::kRE);
  int rs = FunctionChar(MkCharClass::kRS);
  // Both characters must exist and differ; otherwise the text is left alone.
  if (re < 0 || rs < 0 || re == rs) return;
  const std::string RE(1, static_cast<char>(re));
  const std::string RS(1, static_cast<char>(rs));
  // The order matters: pairs collapse before single characters are turned, or a pair would end as
  // two record ends. RE RS RE RS becomes RE RE RS here, then RE RE in the next step, so two line
  // ends stay two.
  ReplaceAll(RS + RE, RE);
  ReplaceAll(RE + RS, RE);
  ReplaceAll(RS, RE);
}

void MkDataText::TrimRecordEnds(bool atStart, bool atEnd) {
  if (!HasText()) return;
  int re = FunctionChar(MkCharClass::kRE);
  if (re < 0) return;
  // Both decisions are made before any edit, since an edit can invalidate this view.
  const std::string_view chars = Chars();
  const bool cutStart = atStart && static_cast<unsigned char>(chars.front()) == re;
  // A text that is a single record end is cut once: with both flags set, the start takes it and
  // the end is skipped.
  const bool cutEnd = atEnd && static_cast<unsigned char>(chars.back()) == re && (chars.size() > 1 || !cutStart);
  if (!cutStart && !cutEnd) return;
  // Every text a parse reads comes here: one not shown yet keeps its compact form.
  if (!m_shown) {
    if (cutEnd) m_chars.Replace(m_chars.size() - 1, 1, nullptr, 0);
    if (cutStart) m_chars.Replace(0, 1, nullptr, 0);
    return;
  }
  vtext* store = m_shown->store.get();
  if (cutStart) store->Delete(0, 1);
  // The length is read again here because the cut at the start may have shortened the text.
  if (cutEnd) store->Delete(GetLength() - 1, GetLength());
}

// Returns the number of replacements and reports once, after the last. The store is made at the
// first hit, so a search without one keeps the compact form.
std::int32_t MkDataText::ReplaceAll(std::string_view find, std::string_view replacement) {
  if (find.empty()) return 0;
  const MkHandle findHandle(find);
  std::int32_t count = 0;
  std::int32_t position = FindInText(&findHandle, 0);
  while (position >= 0) {
    Store()->Replace(position, position + static_cast<long>(find.size()), replacement);
    ++count;
    // The search goes on behind the inserted text, so a replacement that contains the search text
    // does not loop: "a" to "aa" in "aba" continues at 2, hits 3, and ends with "aabaa" and a
    // count of 2.
    position = FindInText(&findHandle, position + static_cast<std::int32_t>(replacement.size()));
  }
  if (count > 0) ReportChange();
  return count;
}

std::int32_t MkDataText::ReplaceAllHandles(const MkHandle* find, const MkHandle* replacement) {
  return ReplaceAll(DataTextTextOf(find), DataTextTextOf(replacement));
}

std::int32_t MkDataText::ReplaceAt(std::int32_t position, const MkHandle* find, const MkHandle* replacement) {
  if (position >= 0 && FindInText(find, position) >= 0) {
    Store()->Replace(position, position + static_cast<long>(DataTextTextOf(find).size()),
                     DataTextTextOf(replacement));
    ReportChange();
  }
  return 0;
}

void MkDataText::CopyRangeFrom(MkDataText* other, std::int32_t start, std::int32_t count, MkVControl* except) {
  SetText(other ? other->GetRange(start, count) : nullptr, except, true, true);
}

void MkDataText::CopyRangeFromAll(MkDataText* other, std::int32_t start, std::int32_t count) {
  CopyRangeFrom(other, start, count, nullptr);
}

void MkDataText::SetTextFromHandle(MkHandle* handle) {
  SetText(handle ? handle->TakeText() : nullptr, nullptr, true, true);
}

// Takes over the store given, or a new empty one for null. The old store and its selection are
// destroyed, so pointers from GetKitText or Working are no longer valid.
void MkDataText::SetKitText(std::unique_ptr<vtext> store) {
  m_shown.reset();
  m_chars.Clear();
  MakeShown(std::move(store));
  ReportChange();
}

// With "abcdef" and position 4, `other` becomes "ef" and this text keeps "abcd". Position 0 moves
// everything; a position at or past the end changes neither text.
void MkDataText::MoveTailTo(MkDataText* other, std::int32_t position) {
  const std::int32_t length = GetLength();
  if (!other || other == this || position < 0 || position >= length) return;
  // The tail is copied before it is deleted here, and it replaces whatever `other` held.
  other->CopyRangeFromAll(this, position, length - position);
  DeleteRange(position, length);
}

// The key is used as an object address, so a nonzero key must point to a living vinstance.
MkEddInfo* MkDataText::GetModel() { return vcast<MkEddInfo>(reinterpret_cast<vinstance*>(m_key)); }

// Gives 1 to 255, or -1 when there is no model or the model answers 0. Callers compare against an
// unsigned char, so characters above 127 match too.
int MkDataText::FunctionChar(std::int32_t functionClass) {
  MkEddInfo* model = GetModel();
  std::uint8_t c = model ? model->FunctionCharacter(functionClass) : 0;
  return c == 0 ? -1 : c;
}

// `end` is the position after the last character removed, not a count as in GetRange. The store is
// made if needed.
void MkDataText::DeleteRange(std::int32_t start, std::int32_t end) {
  Store()->Delete(start, end);
  ReportChange();
}

void MkDataText::ReportChange() {
  MarkChanged(kCmdChanged, nullptr);
  // Most texts have no client: a text just read never has.
  if (m_clients) NotifyChanged();
}
