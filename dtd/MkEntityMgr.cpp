/*
 * Turns a document and its references into one run of characters while remembering which range
 * came from which reference. Opening a reference rules out a repeat and a recursion, fetches the
 * text, checks the caps, makes an entry at the read position and then splices the text in, which
 * also adjusts the ancestors' lengths. Reading stops at the end of the current entry with a
 * status; marking that end and popping the entry are separate calls. Moving the position finds the
 * innermost entry again through the list of starts, which must stay ascending.
 */
#include "dtd/MkEntityMgr.h"

#include <algorithm>
#include <memory>

#include "dtd/MkEntity.h"
#include "dtd/MkEntityEntry.h"
#include "dtd/MkEntityListMgr.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkHandleStream.h"
#include "foundation/base/MkIListExt.h"
#include "foundation/base/MkStream.h"
#include "foundation/document/MkRef.h"
#include "foundation/tree/MkGibbon.h"
#include "foundation/tree/MkTree.h"
#include "kit/core/vassert.h"
#include "kit/core/vexception.h"

VK_DEFINE_CLASS(MkEntityMgr, MkVControl)

namespace {
constexpr char kLF = '\n';
constexpr char kCR = '\r';
}  // namespace

MkEntityMgr::MkEntityMgr(MkSharedData* model, MkVControl* owner)
    : MkVControl(nullptr, 0, model, nullptr, nullptr, owner, kControlType) {
  SetUpMembers();
}

// The default constructor leaves the tree and the opened list null, so Init must run before a
// manager made that way opens anything.
void MkEntityMgr::Init() {
  MkVControl::Init();
  SetUpMembers();
}

// Limits set with SetExpansionLimits and the entity list manager are dropped here, so both have to
// be set after Init.
void MkEntityMgr::SetUpMembers() {
  EntriesChanged();
  m_tree.reset(new MkTree(nullptr, nullptr, kFirstNodeId, kLastNodeId));
  m_walker.reset(new MkGibbon(nullptr, static_cast<MkVControl*>(this)));
  m_current = nullptr;
  m_text.Clear();
  m_position = 1;
  m_buffer = MkMake<MkHandle>("");
  m_stream.reset(new MkHandleStream(m_buffer.get()));
  m_opened = MkMake<MkIListExt>();
  m_openedStarts.clear();
  m_openedEntries.clear();
  m_location = {};
  m_pendingReference.reset();
  m_pending = PendingSubset{};
  m_entities = nullptr;
  m_expandedBytes = 0;
  m_expansions = 0;
  m_maxBytes = kMaxExpandedBytes;
  m_maxExpansions = kMaxExpansions;
}

// The order matters: pointers into the tree go before the tree, the stream before the handle it
// was made on, and the held names after the entries whose references may use them.
void MkEntityMgr::Destroy() {
  m_current = nullptr;
  m_pendingReference.reset();
  m_pending = PendingSubset{};
  m_opened.reset();
  m_openedStarts.clear();
  m_openedEntries.clear();
  m_tree.reset();
  m_walker.reset();
  m_stream.reset();
  m_buffer.reset();
  m_text.Clear();
  m_names.clear();
  MkVControl::Destroy();
}

void MkEntityMgr::Machine(std::int32_t command) {
  if (command == kCmdLineStart) {
    NoteLineStart();
    return;
  }
  MkVControl::Machine(command);
}

// The counts so far stay as they are, so a limit below what was already used refuses every further
// entity text.
void MkEntityMgr::SetExpansionLimits(std::int64_t bytes, std::int32_t expansions) {
  m_maxBytes = bytes;
  m_maxExpansions = expansions;
}

void MkEntityMgr::NoteLineStart() {
  if (m_current) m_current->NoteLineStart();
}

// ---- opening references -------------------------------------------------------------------

MkHandle* MkEntityMgr::TextOf(MkRef* reference, std::int32_t fileFlag) {
  if (fileFlag) {
    // The file's whole text; the stream the reference opens is ours to delete.
    // A file that cannot be opened has no text; the caller says so.
    std::unique_ptr<MkStream> stream;
    if (!vframe([&] { stream.reset(reference->OpenStream(0)); }) || !stream) return nullptr;
    std::string text;
    char chunk[4096];
    for (std::int32_t n; (n = stream->ReadBytes(chunk, sizeof chunk)) > 0;) text.append(chunk, n);
    return new MkHandle(std::string_view(text));
  }
  // Null means that there is no such entity, which becomes kNoText. An entity without text gives
  // an empty handle instead and still opens an entry, of length 0.
  auto* name = vcast<MkHandle>(reference->GetEntityName());
  if (!m_entities || !name) return nullptr;
  MkEntity* entity = m_entities->FindEntity(name, reference->GetKind());
  if (!entity) entity = m_entities->FindInCurrentSet(name, reference->GetKind());
  MkHandle* text = entity ? entity->GetText() : nullptr;
  if (!entity) return nullptr;
  return text ? text->Clone() : new MkHandle("");
}

MkHandle* MkEntityMgr::HoldName(std::string_view name) {
  m_names.push_back(MkMake<MkHandle>(name));
  return m_names.back().get();
}

void MkEntityMgr::SetPendingSubset(MkOwner<MkRef> reference, std::int32_t length, std::int32_t start,
                                   MkEntity* entity) {
  m_pendingReference = std::move(reference);
  // The struct only borrows the reference, so it is filled after the member has taken ownership.
  m_pending = PendingSubset{m_pendingReference.get(), length, start, entity};
}

MkEntityMgr::PendingSubset MkEntityMgr::GetPendingSubset() const { return m_pending; }

std::int32_t MkEntityMgr::OpenPendingSubset() {
  // Cleared first, because its borrowed pointer must not outlive the handover below. With nothing
  // pending the answer is kRecursive, the zero result, and no entry is made.
  m_pending = PendingSubset{};
  if (!m_pendingReference) return kRecursive;
  return OpenReference(std::move(m_pendingReference), 1, nullptr);
}

std::int32_t MkEntityMgr::OpenReference(MkOwner<MkRef> reference, std::int32_t fileFlag,
                                        MkHandle* referenceText) {
  std::int32_t result = kOpened;
  // Starts ascend, so the last one is enough to test. If it is 40, a call at 35 answers kOpened
  // and pushes nothing, while a call at 40 goes on to the checks below.
  if (m_opened->Count() > 0 && m_opened->LastNumber() > GetPosition()) {
    // Expanded before: the parser backed up over it.
  } else if (reference && IsEntityOpen(reference.get())) {
    result = kRecursive;
  } else if (reference) {
    std::unique_ptr<MkHandle> text(TextOf(reference.get(), fileFlag));
    // Tested before anything is counted, so a refused text uses up nothing. With a limit of 100
    // bytes and 60 used, a text of 40 still fits and one of 41 is refused. Popping or backing up
    // gives nothing back.
    if (text && !fileFlag &&
        (m_expansions >= m_maxExpansions || m_expandedBytes + text->Length() > m_maxBytes)) {
      result = kExpansionCapped;
    } else if (text) {
      if (!fileFlag) {
        ++m_expansions;
        m_expandedBytes += text->Length();
      }
      PushEntry(text.get(), std::move(reference), referenceText, fileFlag);
    } else {
      result = kNoText;
    }
  }
  // Comes after the push, so that the owner finds the buffer at its new length.
  if (fileFlag && GetOwner()) GetOwner()->Machine(kCmdProgressTotal);
  return result;
}

// Looks only at the current entry and its ancestors, so an entity may be used twice in a row, but
// not within its own expansion. A reference without a name never counts as open.
bool MkEntityMgr::IsEntityOpen(MkRef* reference) {
  auto* name = reference ? vcast<MkHandle>(reference->GetEntityName()) : nullptr;
  if (!name) return false;
  // A general and a parameter entity of one name are two entities.
  for (MkEntityEntry* entry = m_current; entry; entry = entry->ParentEntry()) {
    MkRef* open = entry->GetEntity();
    MkHandle* openName = entry->GetEntityName();
    if (openName && openName->Equals(name) && open->GetKind() == reference->GetKind()) return true;
  }
  return false;
}

void MkEntityMgr::PushEntry(const MkHandle* text, MkOwner<MkRef> reference, const MkHandle* referenceText,
                            std::int32_t fileFlag) {
  // The entry comes first: it takes its own length here and becomes current, and the insertion
  // then adjusts only the entries above it.
  const std::int32_t position = OpenEntry(text ? text->Length() : 0, std::move(reference),
                                          referenceText ? referenceText->Length() : 0, fileFlag);
  InsertEntityText(text, position, referenceText);
}

void MkEntityMgr::PushEntryTaking(MkOwner<MkHandle> text, MkOwner<MkRef> reference, std::int32_t fileFlag) {
  // TakeText is tried only on an empty buffer; otherwise the handle must keep its text for the
  // copying path below.
  std::unique_ptr<std::string> taken = m_text.Length() == 0 && text ? text->TakeText() : nullptr;
  if (!taken) {
    PushEntry(text.get(), std::move(reference), nullptr, fileFlag);
    return;
  }
  const auto length = static_cast<std::int32_t>(taken->size());
  OpenEntry(length, std::move(reference), 0, fileFlag);
  EntriesChanged();
  m_text.Adopt(std::move(*taken));
  GrowAncestors(length);
}

std::int32_t MkEntityMgr::OpenEntry(std::int32_t length, MkOwner<MkRef> reference, std::int32_t referenceLength,
                                    std::int32_t fileFlag) {
  EntriesChanged();
  std::int32_t position = GetPosition();
  // Entries open in the order of their starts; the position searches rely on it.
  VAREK_ASSERT(m_opened->Count() == 0 || m_opened->LastNumber() <= position);
  MkEntityEntry* parent = m_current;
  // With no current entry the new one goes under the root, so only the first entry of a tree
  // becomes the root.
  if (!parent && m_tree->GetRoot()) parent = GetRootEntry();
  auto owner = MkMake<MkEntityEntry>(parent, m_tree.get(), std::move(reference), this, fileFlag, position,
                                     length, referenceLength);
  MkEntityEntry* entry = owner.get();
  if (parent) {
    // Entry numbers start at 1, so the count names the last child. It is looked up before
    // AddChild, or the new entry would become its own previous sibling.
    MkNode* previous = parent->ChildEntryCount() ? parent->ChildEntry(parent->ChildEntryCount()) : nullptr;
    parent->AddChild(owner.release());
    if (previous) previous->SetNextSibling(entry);
    entry->SetPrevSibling(previous);
    parent->TrimLineStarts(position);
  } else {
    m_tree->SetRoot(std::move(owner));
  }
  // The list and both vectors must grow together, since the searches use one index for all. Popped
  // entries stay in them, so a position inside a finished expansion can still be traced.
  m_opened->AppendNumberObject(position, entry);
  m_openedStarts.push_back(position);
  m_openedEntries.push_back(entry);
  m_current = entry;
  return position;
}

// For example, "x&a;y" with position 2, reference text "&a;" and text "bc" becomes "xbcy": the
// length goes from 5 to 4, and the ancestors change by -1.
void MkEntityMgr::InsertEntityText(const MkHandle* text, std::int32_t position,
                                   const MkHandle* referenceText) {
  EntriesChanged();
  std::int32_t before = m_text.Length();
  const std::string* inserted = text ? text->GetText() : nullptr;
  const std::string* replaced = referenceText ? referenceText->GetText() : nullptr;
  std::int32_t at = position;
  std::int32_t count = 0;
  if (replaced && !replaced->empty()) {
    // Not found, the text still goes in where the entry says it stands.
    if (std::int32_t found = m_text.Find(position, *replaced)) {
      at = found;
      count = static_cast<std::int32_t>(replaced->size());
    }
  }
  m_text.Replace(at, count, inserted ? std::string_view(*inserted) : std::string_view());
  GrowAncestors(m_text.Length() - before);
}

void MkEntityMgr::GrowAncestors(std::int32_t grown) {
  // Starts at the parent because the current entry was given its length when it was made. The
  // change is negative when the text is shorter than its reference.
  for (MkEntityEntry* entry = m_current ? m_current->ParentEntry() : nullptr; entry;
       entry = entry->ParentEntry())
    entry->AddLength(grown);
}

// ---- reading --------------------------------------------------------------------------------

MkEntityMgr::Read MkEntityMgr::ReadChar() {
  Read read;
  // Nothing moves here, so asking again gives the same status until the end is marked or the
  // current entry or position changes.
  if (AtEndOfCurrent()) {
    read.status = IsAtRoot() ? kDocumentEnd : kEntityEnd;
    return read;
  }
  // Reached when no entry is current or the entry's end was already marked; the status then goes
  // with kMkNoChar.
  if (m_position < 1 || m_position > m_text.Length()) {
    read.character = kMkNoChar;
    read.status = !m_current || IsAtRoot() ? kDocumentEnd : kEntityEnd;
    return read;
  }
  char c = m_text.CharAt(m_position++);
  read.character = static_cast<std::uint8_t>(c);
  // A CR LF pair counts once, at its LF. In "a\r\nb" the CR leaves the position at 3, where the LF
  // is seen, and the LF then records 4, the place of "b".
  if (c == kLF || (c == kCR && m_text.CharAt(m_position) != kLF)) NoteLineStart();
  return read;
}

std::string_view MkEntityMgr::PeekRun() const {
  if (!m_current) return {};
  // The end is exclusive. An entry that starts at 10 with length 5 ends at 15, so from 12 the run
  // has at most three characters, and at 15 it is empty until the end is marked.
  std::int32_t end = m_text.Length() + 1;
  const std::int32_t entryEnd = m_current->GetStart() + m_current->GetLength();
  if (!m_current->IsEnded() && m_position <= entryEnd) end = std::min(end, entryEnd);
  return m_text.RunAt(m_position, end - m_position);
}

void MkEntityMgr::SkipRun(std::int32_t n) {
  const std::string_view run = PeekRun();
  VAREK_ASSERT(n >= 0 && static_cast<std::size_t>(n) <= run.size());
  for (std::int32_t i = 0; i < n; ++i) {
    const char c = run[static_cast<std::size_t>(i)];
    // Advances before the line start is noted, since the note records the read position. The
    // character after a CR comes from the buffer, as it may lie beyond the run.
    ++m_position;
    if (c == kLF || (c == kCR && m_text.CharAt(m_position) != kLF)) NoteLineStart();
  }
}

bool MkEntityMgr::AtEndAt(std::int32_t position) {
  return m_current && m_current->IsAtEnd(position);
}

bool MkEntityMgr::AtEndOfCurrent() {
  return AtEndAt(GetPosition());
}

// Marking hands the end position to the parent. If the entry were popped without it, a later
// search at that position would pick the child again.
void MkEntityMgr::MarkCurrentEnded() {
  EntriesChanged();
  if (m_current) m_current->MarkEnded();
}

void MkEntityMgr::PopEntry() {
  EntriesChanged();
  if (MkEntityEntry* parent = m_current ? m_current->ParentEntry() : nullptr) m_current = parent;
}

// From 7, going back 2 gives 5; if a CR stands at 4 and its LF at 5, the result is 4. Going back
// too far stops at 1.
void MkEntityMgr::BackUp(std::int32_t n) {
  std::int32_t position = GetPosition() - n;
  if (position < 1) position = 1;
  if (position > 1 && m_text.CharAt(position) == kLF && m_text.CharAt(position - 1) == kCR) --position;
  SetPosition(position);
}

void MkEntityMgr::SetPosition(std::int32_t position) {
  SeekStream(position);
  // Within the entry opened last, which is current: the entry the search below would find,
  // and the parser's common move.
  if (m_current && !m_openedEntries.empty() && m_openedEntries.back() == m_current &&
      m_current->GetStart() <= position && m_current->Contains(position) &&
      !(m_current->IsEnded() && m_current->EndsAt(position)))
    return;
  // Settled here before, and no entry changed since: the search would find what it found.
  if (position == m_settledPosition && m_current == m_settledEntry && m_entryState == m_settledState) return;
  Settle(position);
  // Remembered only after Settle, which may change both the current entry and the state count;
  // values taken earlier would not match next time.
  m_settledPosition = position;
  m_settledEntry = m_current;
  m_settledState = m_entryState;
}

// Say an entry from 10 to 15 was ended and popped, and the parser goes back from 20 to 12. That
// entry is found again, loses its ended flag and becomes current, so reaching 15 reports its end
// once more.
void MkEntityMgr::Settle(std::int32_t position) {
  const std::int32_t last = LastOpenedAtOrBefore(position);
  auto* from = last ? m_openedEntries[static_cast<std::size_t>(last - 1)] : nullptr;
  // Within the current entry and in none opened in it: the parser's common move changes nothing.
  if (from && from == m_current && from->Contains(position) && !(from->IsEnded() && from->EndsAt(position))) return;
  MkEntityEntry* target = InnermostContaining(from, position);
  // At 18 in that example the entry opened last no longer holds the position, and the climb
  // arrives at the parent, which is current already.
  if (target == m_current) return;
  EntriesChanged();
  // The entries whose end lies ahead again report it again: those that start after the
  // position, and those around it that do not end there. Entries that ended before it keep
  // their flags, so the walk costs what was backed over and the nesting, not every entry.
  for (auto p = static_cast<std::int32_t>(m_openedEntries.size()); p > last; --p)
    if (MkEntityEntry* entry = m_openedEntries[static_cast<std::size_t>(p - 1)]) entry->ClearEnded();
  for (MkEntityEntry* entry = from; entry; entry = entry->ParentEntry()) {
    if (!entry->Contains(position) || entry->EndsAt(position)) continue;
    entry->ClearEnded();
  }
  m_current = target;
}

// ---- positions --------------------------------------------------------------------------------

std::int32_t MkEntityMgr::LastOpenedAtOrBefore(std::int32_t position) {
  auto high = static_cast<std::int32_t>(m_openedStarts.size());
  // The parser's common move: to a place at or after the start of the entry opened last.
  if (high > 0 && m_openedStarts.back() <= position) return high;
  // Binary search for the last match, as a number from 1. With starts 1, 10, 10, 30 and position
  // 12 it answers 3: of equal starts the later one wins, being the inner entry.
  std::int32_t low = 1;
  std::int32_t found = 0;
  while (low <= high) {
    std::int32_t middle = low + (high - low) / 2;
    if (m_openedStarts[static_cast<std::size_t>(middle - 1)] <= position) {
      found = middle;
      low = middle + 1;
    } else {
      high = middle - 1;
    }
  }
  return found;
}

MkEntityEntry* MkEntityMgr::EntryContaining(std::int32_t position) {
  const std::int32_t last = LastOpenedAtOrBefore(position);
  return last ? InnermostContaining(m_openedEntries[static_cast<std::size_t>(last - 1)], position) : nullptr;
}

// Climbing parents is enough because entries nest. Position 15 in an entry from 10 to 15 belongs
// to that entry until its end is marked, then to its parent.
MkEntityEntry* MkEntityMgr::InnermostContaining(MkEntityEntry* from, std::int32_t position) {
  // The end of an expansion whose end was handled is where its parent's text goes on.
  for (MkEntityEntry* entry = from; entry; entry = entry->ParentEntry())
    if (entry->Contains(position) && !(entry->IsEnded() && entry->EndsAt(position))) return entry;
  return nullptr;
}

MkEntityEntry* MkEntityMgr::EntryAt(std::int32_t position) {
  return EntryContaining(position);
}

MkEntityEntry* MkEntityMgr::EntryOfPositionOf(MkEntityMgr* object) {
  return object ? EntryAt(object->GetPosition()) : nullptr;
}

std::int32_t MkEntityMgr::GetPosition() {
  return m_position;
}

// Moves the position alone, without a range check and without choosing the entry again;
// SetPosition does the latter.
void MkEntityMgr::SeekStream(std::int32_t position) {
  m_position = position;
}

// Refills the same handle on each call, so a pointer answered earlier shows the new text, and text
// spliced in later is absent until the next call.
MkHandle* MkEntityMgr::GetBuffer() {
  m_buffer->AssignText(std::string_view(m_text.Text()));
  return m_buffer.get();
}

std::string MkEntityMgr::CopyText(std::int32_t start, std::int32_t length) const {
  return m_text.Copy(start, length);
}

void MkEntityMgr::CopyTextInto(std::string& out, std::int32_t start, std::int32_t length) const {
  m_text.CopyInto(out, start, length);
}

void MkEntityMgr::Seek(std::int32_t position) {
  SeekStream(position);
}

MkEntityEntry* MkEntityMgr::GetCurrentEntry() {
  return m_current;
}

std::pair<MkEntityEntry*, std::int32_t> MkEntityMgr::GetCurrentAndStart() {
  return {m_current, m_current ? m_current->GetStart() : 0};
}

MkRef* MkEntityMgr::GetCurrentReference() {
  return m_current ? m_current->GetEntity() : nullptr;
}

MkEntityEntry* MkEntityMgr::GetRootEntry() {
  return vcast<MkEntityEntry>(m_tree->GetRoot());
}

MkRef* MkEntityMgr::GetRootReference() {
  MkEntityEntry* root = GetRootEntry();
  return root ? root->GetEntity() : nullptr;
}

// This entry may have ended and been popped, so it need not be the current one. The cast relies on
// OpenEntry adding nothing but entries to the list.
MkEntityEntry* MkEntityMgr::GetLastOpened() {
  return static_cast<MkEntityEntry*>(m_opened->LastObject());
}

bool MkEntityMgr::IsRootEntry(MkEntityEntry* entry) {
  // The null test keeps an empty tree, with neither a root nor a current entry, from counting as
  // being at the root.
  return entry && entry == GetRootEntry();
}

bool MkEntityMgr::IsAtRoot() {
  return IsRootEntry(m_current);
}

MkHandleStream* MkEntityMgr::GetStream() {
  GetBuffer();
  // The stream does not follow the read position, so it is placed anew on each call; reading from
  // it leaves the manager's position alone.
  m_stream->Seek(m_position);
  return m_stream.get();
}

void MkEntityMgr::SetCurrentEntry(MkEntityEntry* entry) {
  EntriesChanged();
  m_current = entry;
}

std::array<std::int32_t, 4> MkEntityMgr::GetLocation() {
  return m_location;
}

// Kept only for the caller: reading and moving neither use nor change it, and a new setup zeroes
// it.
void MkEntityMgr::SetLocation(const std::array<std::int32_t, 4>& location) {
  m_location = location;
}
