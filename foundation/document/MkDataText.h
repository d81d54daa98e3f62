// The character content of a text item: a kit text store (the one the editing view shows and
// edits in place) with the operations the system needs on it: setting, appending and copying
// text, taking ranges out, searching and replacing, the record-end rules of SGML text, and
// change reports to its views and up the document tree.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/base/MkSharedData.h"
#include "foundation/base/MkTextChars.h"
#include "kit/core/vpool.h"
#include "kit/core/vtext.h"
#include "kit/core/vtextSelection.h"

class MkEddInfo;
class MkHandle;
class MkStream;

// Positions count characters (bytes) from 0. Texts are bytes: every byte handed in is kept, and
// record ends are added or dropped only by the record-end operations.
//
// The key is the document's DTD model (MkEddInfo), which answers the record end (263) and the
// record start (264); it is not stored. The owner is the text item; the clients are the text's
// views: text view controls under kind 11 (deleted with the text) and compound view controls
// under kind 31 (released).
class MkDataText : public MkSharedData {
  VK_DECLARE_CLASS(MkDataText)
 public:
  // Texts handed in are taken over; texts handed out are new and the caller's.
  using Text = std::unique_ptr<std::string>;

  // For the factory, which then runs Init: an empty text without key.
  MkDataText() = default;
  // Init included; `key` is the DTD model or null.
  MkDataText(MkSharedData* owner, std::intptr_t key);

  void Init() override;
  // Deletes the text views, releases the compound views, destroys the store.
  void Destroy() override;
  std::int16_t GetClassId() const override;
  // The text as one string (an empty text as -1); styles, tags, key and clients are not stored.
  void Read(MkStream& stream) override;
  void Write(MkStream& stream) override;
  // The characters as raw bytes, nothing for an empty text.
  void WriteText(MkStream& stream) override;
  // The characters as data of the markup the output code writes: a character that a reader of
  // the output would take for markup becomes a reference. Other codes get the raw bytes.
  void Generate(std::intptr_t context, std::int32_t command, MkStream& stream, MkManager* doc) override;
  // A new text with the same key and a copy of the store; no owner, no clients.
  MkSharedData* CloneShared() override;
  // A text view control (MkTextVCtrl), when the views are there.
  MkVControl* CreateView(std::intptr_t id, std::intptr_t argument, vinstance* container,
                         MkVControl* parent) override;

  // A new empty store and its working selection; `key` becomes the key.
  virtual void CreateText(std::intptr_t key);
  // The one operation through which text is set: `text` (null for none) is appended, or
  // replaces the whole text. When anything was there or is given, a change is counted and, with
  // `notify`, every client but `except` is told (1101).
  virtual void SetText(Text text, MkVControl* except, bool replaceAll, bool notify);
  // SetText of characters the caller keeps: what SetText does with its text is done here.
  virtual void SetChars(std::string_view chars, MkVControl* except, bool replaceAll, bool notify);
  virtual void CopyTextFrom(MkDataText* other, bool replaceAll, bool notify);
  // Asks every view of the store to show it again.
  virtual void NotifyKitText();
  // A new store that is a copy of this one (characters, styles and tags).
  virtual std::unique_ptr<vtext> CopyKitText();
  // The working selection covers the whole text; a change is counted and the clients told.
  virtual void SelectAllText();
  // Appends a copy of the handle's text; the handle keeps its own.
  virtual void AppendHandleText(const MkHandle* handle);
  // Appends without telling the clients.
  virtual void AppendString(Text text);
  virtual void AppendChar(char c);
  // Appends a copy of the characters without telling the clients.
  void AppendChars(std::string_view chars) { SetChars(chars, nullptr, false, false); }
  virtual std::int32_t FindTextFromStart(const MkHandle* handle);
  // The position of the first occurrence of the handle's text at or after `start`; -1 when
  // there is none, and for an empty search text.
  virtual std::int32_t FindInText(const MkHandle* handle, std::int32_t start);
  // The store itself, which the editing view shows.
  virtual vtext* GetKitText();
  // `count` characters from `start`, clipped to the text.
  virtual Text GetRange(std::int32_t start, std::int32_t count);
  // All characters; null for an empty text.
  virtual Text GetString();
  virtual std::int32_t GetLength();
  virtual bool HasText();
  // Empty, or exactly one record end.
  virtual bool IsBlank();
  // Every line break becomes one record end: RS RE, RE RS and a lone RS each become RE.
  virtual void NormaliseRecordEnds();
  // Deletes a record end at the start and one at the end, silently (before the text is shown).
  virtual void TrimRecordEnds(bool atStart, bool atEnd);
  // Every occurrence, left to right; a replacement is never searched again. Answers the count;
  // a change is reported when it is not 0. An empty search text replaces nothing.
  virtual std::int32_t ReplaceAll(std::string_view find, std::string_view replacement);
  virtual std::int32_t ReplaceAllHandles(const MkHandle* find, const MkHandle* replacement);
  // Replaces the occurrence of `find` at `position` (the caller passes the position of a hit).
  virtual std::int32_t ReplaceAt(std::int32_t position, const MkHandle* find, const MkHandle* replacement);
  // The whole text becomes the other's range; every client but `except` is told.
  virtual void CopyRangeFrom(MkDataText* other, std::int32_t start, std::int32_t count, MkVControl* except);
  virtual void CopyRangeFromAll(MkDataText* other, std::int32_t start, std::int32_t count);
  // The handle's text is taken over (the handle is left without text, and stays the caller's);
  // null replaces the text by nothing.
  virtual void SetTextFromHandle(MkHandle* handle);
  // `store` replaces the store; a change is counted and the clients told.
  virtual void SetKitText(std::unique_ptr<vtext> store);
  // Splits at `position`: the characters from there to the end become the other's whole text
  // and leave this one.
  virtual void MoveTailTo(MkDataText* other, std::int32_t position);

  // The working selection, kept for the text's own whole-text operations.
  vtextSelection* GetWorkingSelection() const { return const_cast<MkDataText*>(this)->Working(); }

 protected:
  // The DTD model the key names, or null.
  MkEddInfo* GetModel();
  // The character of a function class, or -1 when the text has none (no key, or a model
  // without a document syntax).
  int FunctionChar(std::int32_t functionClass);
  // Deletes [start, end) and reports the change.
  void DeleteRange(std::int32_t start, std::int32_t end);
  void ReportChange();

  // The kit's store, made the first time something needs more than the characters: most
  // texts of a large document are read, bound and written without ever being shown.
  vtext* Store();
  vtextSelection* Working();
  // Null while the store is not made.
  vtext* StoreIfMade() const { return m_shown ? m_shown->store.get() : nullptr; }
  // The characters, from the store or from before it is made.
  std::string_view Chars() const;
  // The characters from `start` to the end become `chars`.
  void ReplaceFrom(std::int32_t start, std::string_view chars);

 private:
  // Until the store is made, its characters; the store is then as one made empty and given
  // these in one edit, so its selections stand at the end of them.
  MkTextChars m_chars;
  // The store and its working selection, made together on demand; one pointer for both keeps
  // a text that is never shown a block of the pool smaller.
  struct Shown {
    std::unique_ptr<vtext> store;
    // A selection of the store: declared after it, it goes before the store does.
    std::unique_ptr<vtextSelection> selection;
  };
  std::unique_ptr<Shown> m_shown;
  // Made with `store`, or an empty one.
  void MakeShown(std::unique_ptr<vtext> store);
};
