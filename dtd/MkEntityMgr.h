// The entity stack of a parse (control type 53): one growing buffer that holds the main file's
// text with every entity reference replaced by its text, the stream that reads it, and a tree of
// entries, one per expansion, from which each buffer position turns back into entity, offset,
// line and column. It detects the end of each entity, refuses recursive references, caps the
// total expansion and lets the parser back up.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dtd/MkEntityBuffer.h"
#include "dtd/MkEntityEntry.h"
#include "foundation/base/MkOwner.h"
#include "foundation/base/MkVControl.h"

class MkEntity;
class MkEntityEntry;
class MkEntityListMgr;
class MkGibbon;
class MkHandle;
class MkHandleStream;
class MkIListExt;
class MkRef;
class MkTree;

// Owns the entry tree (with the entries and their references), the walker, the buffer, its
// stream and the opened list (entries only). The entity list manager that resolves entity
// references is the parse's and is not owned. Positions are 1-based.
class MkEntityMgr : public MkVControl {
  VK_DECLARE_CLASS(MkEntityMgr)
 public:
  static constexpr std::int32_t kControlType = 53;
  // Node ids of the entry tree.
  static constexpr std::int32_t kFirstNodeId = 1000;
  static constexpr std::int32_t kLastNodeId = 3000;
  // Record a line start at the read position.
  static constexpr std::int32_t kCmdLineStart = 1503;
  // Sent to the owner after a file was opened: the buffer size is the progress total now.
  static constexpr std::int32_t kCmdProgressTotal = 6790;

  // OpenReference results. Anything but kOpened is a refusal the parser reports.
  static constexpr std::int32_t kRecursive = 0;
  static constexpr std::int32_t kOpened = 1;
  static constexpr std::int32_t kExpansionCapped = 2;
  // No text: the entity is not there, or its file could not be read.
  static constexpr std::int32_t kNoText = 3;

  // ReadChar statuses.
  static constexpr std::int32_t kChar = 0;
  static constexpr std::int32_t kEntityEnd = 1;
  static constexpr std::int32_t kDocumentEnd = 2;

  // What entity references may add to the buffer in one parse, and how many of them may be
  // expanded: a few entities that each refer to the next several times would otherwise grow
  // without bound. Files are not counted.
  static constexpr std::int64_t kMaxExpandedBytes = 32 * 1024 * 1024;
  static constexpr std::int32_t kMaxExpansions = 1000000;

  struct Read {
    std::uint8_t character = 0;
    std::int32_t status = kChar;
  };

  // The external DTD subset that the document type declaration named, waiting to be read where
  // the external-subset production stands. No reference: nothing is pending.
  struct PendingSubset {
    MkRef* reference = nullptr;
    std::int32_t length = 0;
    std::int32_t start = 0;
    MkEntity* entity = nullptr;
  };

  MkEntityMgr() = default;
  // Control type 53 under the owner (the parse manager); an empty buffer read from position 1.
  MkEntityMgr(MkSharedData* model, MkVControl* owner);

  void Init() override;
  void Destroy() override;
  using MkVControl::Machine;
  // 1503: the current entry records the read position as a line start; others go to the base.
  void Machine(std::int32_t command) override;

  // The slots the manager adds, in this order.
  virtual void NoteLineStart();
  // Expands the reference at the read position (see kOpened and the refusals). Text already
  // expanded there before the parser backed up is not expanded again. For a file reference
  // (file flag 1) the text is the reference's file, read through its stream; for an entity the
  // text the entity list manager finds for the reference's name and kind. The reference is
  // taken over: it passes to the entry made, and is deleted when nothing is pushed.
  virtual std::int32_t OpenReference(MkOwner<MkRef> reference, std::int32_t fileFlag,
                                     MkHandle* referenceText);
  // True when the entry ends at the position and its end was not handled.
  bool AtEndAt(std::int32_t position);
  bool AtEndOfCurrent();
  // The current entry's parent becomes current (the main file's entry stays).
  void PopEntry();
  MkEntityEntry* GetCurrentEntry();
  virtual std::pair<MkEntityEntry*, std::int32_t> GetCurrentAndStart();
  virtual std::int32_t GetPosition();
  // The innermost entry that contains the position; null before the first.
  MkEntityEntry* EntryContaining(std::int32_t position);
  MkEntityEntry* EntryAt(std::int32_t position);
  virtual std::array<std::int32_t, 4> GetLocation();
  virtual MkRef* GetRootReference();
  MkEntityEntry* GetRootEntry();
  virtual MkEntityEntry* GetLastOpened();
  virtual MkRef* GetCurrentReference();
  // A stream over a copy of the expanded text, at the read position; it costs the text's length.
  virtual MkHandleStream* GetStream();
  // The entry that contains the position the object answers (its own GetPosition).
  virtual MkEntityEntry* EntryOfPositionOf(MkEntityMgr* object);
  bool IsRootEntry(MkEntityEntry* entry);
  bool IsAtRoot();
  Read ReadChar();
  // The character ReadChar would answer, without reading it; false where it would answer an
  // end instead.
  bool PeekNext(std::uint8_t& c) const {
    if (!m_current || m_current->IsAtEnd(m_position) || m_position < 1 || m_position > m_text.Length()) return false;
    c = static_cast<std::uint8_t>(m_text.CharAt(m_position));
    return true;
  }
  // What ReadChar answers, inline, for the character reader, which reads every character of
  // the input through it.
  Read ReadNext() {
    if (!m_current || m_current->IsAtEnd(m_position) || m_position < 1 || m_position > m_text.Length())
      return ReadChar();
    Read read;
    const char c = m_text.CharAt(m_position++);
    read.character = static_cast<std::uint8_t>(c);
    if (c == '\n' || (c == '\r' && m_text.CharAt(m_position) != '\n')) NoteLineStart();
    return read;
  }
  // The characters ahead that ReadChar would answer one by one with no status: up to the end
  // of the current entry, in one piece of the buffer. Empty where ReadChar must be asked.
  // Valid until the next change of the text.
  std::string_view PeekRun() const;
  // Moves over the first n characters of PeekRun as n ReadChar calls would, line starts and all.
  void SkipRun(std::int32_t n);
  // Puts the text in place of the first occurrence of the reference text at or after the
  // position (inserts it there without reference text); the ancestors of the current entry
  // grow by the difference.
  virtual void InsertEntityText(const MkHandle* text, std::int32_t position, const MkHandle* referenceText);
  // Back n characters, never into the middle of a CR LF.
  void BackUp(std::int32_t n);
  virtual void SetCurrentEntry(MkEntityEntry* entry);
  // Moves the read position; the entries whose end lies ahead again report it again.
  void SetPosition(std::int32_t position);
  void MarkCurrentEnded();
  virtual void SetLocation(const std::array<std::int32_t, 4>& location);
  virtual void Seek(std::int32_t position);
  // Makes a new entry for the text at the read position, current from then on. The text and the
  // reference text stay the caller's; the reference passes to the entry.
  virtual void PushEntry(const MkHandle* text, MkOwner<MkRef> reference, const MkHandle* referenceText,
                         std::int32_t fileFlag);
  // The same for a text the stack takes over. The first text of a parse is a whole file: taken
  // into the empty buffer, it is not copied.
  void PushEntryTaking(MkOwner<MkHandle> text, MkOwner<MkRef> reference, std::int32_t fileFlag);
  // An entry from the current one up names an entity of the reference's name and kind.
  virtual bool IsEntityOpen(MkRef* reference);
  void SeekStream(std::int32_t position);

  // The file reference is held until the subset is opened; the entity is the DTD model's.
  void SetPendingSubset(MkOwner<MkRef> reference, std::int32_t length, std::int32_t start, MkEntity* entity);
  PendingSubset GetPendingSubset() const;
  // The pending subset's file is read next, at the read position; nothing is pending after.
  std::int32_t OpenPendingSubset();

  // The parse's entity list manager, which resolves entity references (not owned).
  void SetEntityListMgr(MkEntityListMgr* manager) { m_entities = manager; }
  MkEntityListMgr* GetEntityListMgr() const { return m_entities; }
  // A copy of the whole expanded text as it stands, which costs its length.
  MkHandle* GetBuffer();
  // Up to `length` characters of the expanded text from the position; the reading position stays.
  std::string CopyText(std::int32_t start, std::int32_t length) const;
  // The same into `out`, whose storage is reused.
  void CopyTextInto(std::string& out, std::int32_t start, std::int32_t length) const;
  std::int32_t GetBufferLength() const { return m_text.Length(); }
  std::uint64_t GetTextVersion() const { return m_text.Version(); }
  // A name that lives as long as the entries, for the references the parser makes.
  MkHandle* HoldName(std::string_view name);
  // The caps in force (the defaults above); tests lower them.
  void SetExpansionLimits(std::int64_t bytes, std::int32_t expansions);
  MkTree* GetEntryTree() const { return m_tree.get(); }
  MkIListExt* GetOpenedList() const { return m_opened.get(); }

 private:
  void SetUpMembers();
  // A new handle with the reference's text; null when there is none.
  MkHandle* TextOf(MkRef* reference, std::int32_t fileFlag);

  // PushEntry but for its text: the new entry at the read position, current from then on.
  // Answers the position.
  std::int32_t OpenEntry(std::int32_t length, MkOwner<MkRef> reference, std::int32_t referenceLength,
                         std::int32_t fileFlag);
  // The ancestors of the current entry grow with the text.
  void GrowAncestors(std::int32_t grown);
  // SetPosition's search for the entry of the position, and what it changes when it moves.
  void Settle(std::int32_t position);
  // Any change to the entries, their ranges and ends, or to the current entry.
  void EntriesChanged() { ++m_entryState; }

  // The last opened entry whose start is at most the position; entries open in the order of
  // their starts, since text expanded once is never expanded again. 0 when there is none.
  std::int32_t LastOpenedAtOrBefore(std::int32_t position);
  // The first of `from` and its parents that holds `position`: `from` the entry opened last at
  // or before it.
  MkEntityEntry* InnermostContaining(MkEntityEntry* from, std::int32_t position);

  // The tree goes with its entries by a plain delete, the walker too (not as a control).
  MkOwner<MkTree, MkEnd::Delete> m_tree;
  MkOwner<MkGibbon, MkEnd::Delete> m_walker;
  MkEntityEntry* m_current = nullptr;
  MkEntityBuffer m_text;
  std::int32_t m_position = 1;
  // The copies GetStream and GetBuffer answer.
  MkOwner<MkHandleStream> m_stream;
  MkOwner<MkHandle> m_buffer;
  // Its entries' objects are the tree's.
  MkOwner<MkIListExt> m_opened;
  // The starts and entries of the opened list, in its order, for the position searches.
  std::vector<std::int32_t> m_openedStarts;
  std::vector<MkEntityEntry*> m_openedEntries;
  std::array<std::int32_t, 4> m_location{};
  std::deque<MkOwner<MkHandle>> m_names;
  MkOwner<MkRef> m_pendingReference;
  PendingSubset m_pending;
  MkEntityListMgr* m_entities = nullptr;
  // The position SetPosition last settled at, its entry then, and the entries' state: a parse
  // that backs up to one place again and again settles once.
  std::uint64_t m_entryState = 0;
  std::int32_t m_settledPosition = 0;
  MkEntityEntry* m_settledEntry = nullptr;
  std::uint64_t m_settledState = ~std::uint64_t{0};
  std::int64_t m_expandedBytes = 0;
  std::int32_t m_expansions = 0;
  std::int64_t m_maxBytes = kMaxExpandedBytes;
  std::int32_t m_maxExpansions = kMaxExpansions;
};
