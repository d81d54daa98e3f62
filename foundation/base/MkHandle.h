// The persistent string: a data object owning one byte string (or none) with the string
// operations the system uses on names, paths and texts; stored as one counted string.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/base/MkBasicData.h"

class MkStream;

// Positions: CharAt, ReplaceRange and ReplaceFirst are 1-based; AssignSubstring, Find, FindFrom,
// ToLower and ToUpper take 0-based offsets; InsertAfter and SplitAt count leading bytes.
// Unless an operation says otherwise, a handle with no text behaves as one with an empty text.
class MkHandle : public MkBasicData {
  VK_DECLARE_CLASS(MkHandle)
 public:
  // For the factory, which then calls Init: an empty text.
  MkHandle() = default;
  // Takes `text` over; a null text leaves the handle with no text (not an empty one).
  explicit MkHandle(std::unique_ptr<std::string> text);
  explicit MkHandle(std::nullptr_t);
  // A copy of `text`.
  explicit MkHandle(std::string_view text);
  explicit MkHandle(const char* text) : MkHandle(std::string_view(text ? text : "")) {}
  // A text of `length` bytes that the caller fills.
  explicit MkHandle(std::int32_t length);

  void Init() override;
  void Destroy() override;
  std::int16_t GetClassId() const override;
  // A new handle with a copy of the text (no text stays no text); the caller owns it.
  MkHandle* Clone() override;
  // A stored -1 leaves the text as it was.
  void Read(MkStream& stream) override;
  // No text writes -1. Both refuse a text of 2 GiB or more (777) and write nothing.
  void Write(MkStream& stream) override;
  // The bytes alone.
  void WriteText(MkStream& stream) override;

  virtual void AppendChar(char c);
  virtual void AppendHandle(const MkHandle* handle);
  virtual void AppendBytes(const char* bytes, std::int32_t count);
  // Nothing for null; with no text a copy of `text` becomes the text.
  virtual void AppendText(const std::string* text);
  void AppendText(std::string_view text);
  // AppendText, then the text is released (the caller gives it up).
  virtual void AppendTextTaken(std::unique_ptr<std::string> text);
  virtual void AppendInt(std::int32_t value);
  virtual void PrependText(const std::string* text);
  void PrependText(std::string_view text);

  // Bytes compare unsigned. The N forms answer negative, 0 or positive; the others -1, 0, 1.
  virtual int CompareTextN(std::string_view text, std::int32_t count) const;
  virtual int CompareText(std::string_view text) const;
  virtual int CompareN(const MkHandle* handle, std::int32_t count) const;
  virtual int Compare(const MkHandle* handle) const;

  virtual void AssignChar(char c);
  // A copy of the other's text, cut or grown to `count` bytes.
  virtual void AssignN(const MkHandle* handle, std::int32_t count);
  virtual void Assign(const MkHandle* handle);

  // 0 with no text or outside 1 to Length.
  virtual char CharAt(std::int32_t position) const;
  // The handle's own text, borrowed; null when there is none.
  virtual std::string* GetText();
  const std::string* GetText() const { return m_text.get(); }
  // A copy the caller owns; null with no text.
  virtual std::unique_ptr<std::string> CopyText() const;
  virtual std::int32_t Length() const;
  // Hands the text over and leaves the handle with no text.
  virtual std::unique_ptr<std::string> TakeText();
  virtual bool IsNotEmpty() const;

  // Replaces `count` bytes from the 1-based `start` with the other's text.
  virtual void ReplaceRange(const MkHandle* handle, std::int32_t start, std::int32_t count);
  // Inserts the other's text after the first `count` bytes.
  virtual void InsertAfter(const MkHandle* handle, std::int32_t count);

  virtual bool EqualsTextN(std::string_view text, std::int32_t count) const;
  virtual bool EqualsText(std::string_view text) const;
  virtual bool EqualsN(const MkHandle* handle, std::int32_t count) const;
  virtual bool Equals(const MkHandle* handle) const;

  // ASCII letters only.
  virtual void ToLowerAll();
  // The 0-based offsets start through start + count, both included.
  virtual void ToLower(std::int32_t start, std::int32_t count);
  virtual void CRToLF();
  // Each answers the number of replacements.
  virtual std::int32_t ReplaceChar(char from, char to);
  virtual std::int32_t ReplacePair(char first, char second, char to);

  // `text` becomes the text.
  virtual void TakeOver(std::unique_ptr<std::string> text);
  // `count` bytes of `text` from the 0-based `start`, clipped to the text.
  virtual void AssignSubstring(std::string_view text, std::int32_t start, std::int32_t count);
  // 0 gives an empty text; otherwise the text is cut or grown to `length` bytes.
  virtual void SetLength(std::int32_t length);
  // A copy of `text`; no text for null.
  virtual void AssignText(const std::string* text);
  void AssignText(std::string_view text);
  // When longer than `count`, `other` receives the bytes from offset `count` on and this
  // handle keeps the first `count`.
  virtual void SplitAt(MkHandle* other, std::int32_t count);
  // The kit's strict integer parse of the whole text: raises vargumentError when it is not one.
  virtual std::int32_t ToInt() const;
  virtual void ToUpperAll();
  // The 0-based offsets start through end, both included.
  virtual void ToUpper(std::int32_t start, std::int32_t end);

  // 0-based offset of the first occurrence at or after `start`; -1 when none (and for an
  // empty search text).
  virtual std::int32_t Find(std::string_view text) const;
  virtual std::int32_t FindFrom(std::string_view text, std::int32_t start) const;
  // Replaces every non-overlapping occurrence, left to right; a change is marked when there
  // was one. Answers the count; 0 for an empty `from`.
  virtual std::int32_t ReplaceAll(std::string_view from, std::string_view to);
  // Replaces the first occurrence at or after the 1-based `start` (1 or below: the whole
  // text); an empty `to` removes it, an empty `from` finds nothing. Answers 1 when replaced
  // (and marks a change), else 0.
  virtual std::int32_t ReplaceFirst(std::int32_t start, std::string_view from, std::string_view to);
  // ReplaceFirst with the handles' texts; a null handle stands for no text.
  virtual std::int32_t ReplaceFirstHandle(std::int32_t start, const MkHandle* from, const MkHandle* to);

 private:
  // The text, made empty first when there is none.
  std::string& Text();

  std::unique_ptr<std::string> m_text;  // null is "no text"
};
