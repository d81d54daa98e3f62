/*
 * Keeps a recognised piece of markup as a code, a range in the input and a tree of child tokens.
 * Text is copied through the character reader at first use, and from then on the copy is what
 * counts. Tokens end in one of two ways: Release clears a whole subtree into the pool for reuse,
 * while DeleteTree and Reset delete the children. Both ways cut the link to the parent before a
 * child goes, and both work from the last child backwards.
 */
#include "parser/MkSGMLDataToken.h"

#include <string>
#include <utility>

#include "foundation/base/MkHandle.h"
#include "foundation/base/MkListExt.h"
#include "kit/core/vassert.h"
#include "parser/MkCharReader.h"
#include "parser/MkParseClassMgr.h"
#include "parser/MkParseCodes.h"
#include "parser/MkParseMgr.h"

VK_DEFINE_CLASS(MkSGMLDataToken, MkData)

MkSGMLDataToken::MkSGMLDataToken(MkParseMgr* parseMgr) : MkData(nullptr, nullptr) { m_parseMgr = parseMgr; }

MkSGMLDataToken::MkSGMLDataToken(std::int32_t code, std::int32_t start, std::int32_t length, MkParseMgr* parseMgr)
    : MkData(nullptr, nullptr) {
  m_code = code;
  m_start = start;
  m_length = length;
  m_parseMgr = parseMgr;
}

void MkSGMLDataToken::Init() {
  MkData::Init();
  ClearFields();
  m_text.reset();
  m_parseMgr = nullptr;
}

void MkSGMLDataToken::Destroy() {
  Reset();
  m_text.reset();
  MkData::Destroy();
}

void MkSGMLDataToken::LeaveParent() {
  if (!GetParent()) return;
  DetachFromParent();
  SetParent(nullptr);
}

// The parse manager is left in place here, since LoadText can copy nothing without it; Init clears
// it separately.
void MkSGMLDataToken::ClearFields() {
  m_code = 0;
  m_start = 0;
  m_length = 0;
  m_attachment = nullptr;
}

MkSGMLDataToken* MkSGMLDataToken::ChildToken(std::int32_t position) {
  return static_cast<MkSGMLDataToken*>(ChildAt(position));
}

MkSGMLDataToken* MkSGMLDataToken::ParentToken() { return static_cast<MkSGMLDataToken*>(GetParent()); }

void MkSGMLDataToken::ReleaseChildren(MkParseClassMgr* pool) { ReleaseChildrenFrom(0, pool); }

void MkSGMLDataToken::ReleaseChildrenFrom(std::int32_t position, MkParseClassMgr* pool) {
  // Taken off the end of the list directly: a search for each child would make the release of
  // a wide token quadratic.
  // A token's children are tokens in a plain list of its own: read and cut in place.
  MkListExt* children = m_children.get();
  // The loop stops at the first child that starts too early, so it relies on children standing in
  // order of their starts. With starts 10, 20 and 30 and position 20, the children at 30 and 20 go
  // and the one at 10 stays.
  while (children && children->GetObjectCount() > 0) {
    auto* child = static_cast<MkSGMLDataToken*>(children->ArrayEnd()[-1]);
    if (child->m_start < position) return;
    children->RemoveObjectAt(static_cast<std::ptrdiff_t>(children->GetObjectCount()) - 1);
    // With no parent set, the LeaveParent inside Release returns at once and does not touch the
    // list again.
    child->SetParent(nullptr);
    child->Release(pool);
  }
}

// The caller must not use the token afterwards: it is either in the pool or deleted. Children are
// released the same way, so the whole subtree goes.
void MkSGMLDataToken::Release(MkParseClassMgr* pool) {
  ResetToPool(pool);
  if (pool) {
    pool->PushToken(MkAdopt(this));
  } else {
    DeleteTree(0);
  }
}

std::int32_t MkSGMLDataToken::ReleaseChildrenIfFrom(std::int32_t position, MkEntityMgr*, MkParseClassMgr* pool) {
  // The token's own start decides for all children. A token at 10 asked about position 20 keeps
  // even a child that starts at 25.
  if (m_start < position) return 0;
  ReleaseChildren(pool);
  return 1;
}

void MkSGMLDataToken::ResetToPool(MkParseClassMgr* pool) {
  LeaveParent();
  // The handle is kept for the next use, but it must be empty, or LoadText would take the old text
  // for the new range's.
  if (m_text) m_text->SetLength(0);
  ReleaseChildren(pool);
  ClearFields();
}

void MkSGMLDataToken::Reset() {
  LeaveParent();
  if (m_text) m_text->SetLength(0);
  DeleteChildTokens();
  ClearFields();
}

void MkSGMLDataToken::DeleteTree(std::intptr_t) {
  DeleteChildTokens();
  delete this;
}

void MkSGMLDataToken::DeleteChildTokens() {
  // Each child forgets this token before it goes, so it does not search the list for itself:
  // that would make the end of a wide token quadratic.
  MkListExt* children = GetChildren();
  while (children && children->Count() > 0) {
    auto* child = static_cast<MkSGMLDataToken*>(children->RemoveLast());
    child->SetParent(nullptr);
    child->DeleteTree(0);
  }
}

void MkSGMLDataToken::AppendChildToken(MkOwner<MkSGMLDataToken> child) {
  // Ownership passes from the caller's owner to the child list.
  MkSGMLDataToken* added = child.release();
  // As AppendChild, without its note of a change: a token is never a unit.
  if (!m_children) m_children = MkMake<MkListExt>();
  m_children->AppendInPlace(added);
  added->SetParent(this);
}

void MkSGMLDataToken::MoveChildrenTo(MkSGMLDataToken* target) {
  VAREK_ASSERT(target && target != this);
  // Each child leaves the list before the next is fetched, so the first position always holds the
  // next one and the order is kept.
  while (MkSGMLDataToken* child = ChildToken(1)) {
    child->LeaveParent();
    target->AppendChildToken(MkAdopt(child));
  }
}

void MkSGMLDataToken::LoadText() {
  // A handle exists after this call even when nothing could be copied, which is why callers use
  // m_text without a check.
  if (!m_text) m_text.reset(new MkHandle(std::string_view()));
  // Text that is already there is never read again, so changes such as ToUpper or SetText are not
  // overwritten.
  if (m_text->Length() > 0 || m_length <= 0 || !m_parseMgr) return;
  auto* reader = vcast<MkCharReader>(m_parseMgr->FindParseControl(MkParseControl::kCharReader));
  if (reader) reader->CopyText(m_text.get(), m_start, m_length);
}

MkHandle* MkSGMLDataToken::Text() {
  LoadText();
  return m_text.get();
}

std::int32_t MkSGMLDataToken::GetLength() {
  if (ChildCount() > 0) {
    // The children's lengths replace the token's own: with children of 3 and 4 the answer is 7,
    // even if its range spans 9.
    std::int32_t sum = 0;
    for (std::int32_t i = 1; i <= ChildCount(); ++i) sum += ChildToken(i)->GetLength();
    return sum;
  }
  if (m_text && m_text->Length() > 0) return m_text->Length();
  return m_length;
}

void MkSGMLDataToken::Set(std::int32_t code, std::int32_t start, std::int32_t length, std::int32_t load) {
  m_code = code;
  m_start = start;
  m_length = length;
  if (load) LoadText();
}

MkSGMLDataToken* MkSGMLDataToken::TakeAttachment() {
  MkSGMLDataToken* next = m_attachment;
  m_attachment = nullptr;
  return next;
}

void MkSGMLDataToken::AppendToken(MkSGMLDataToken* token) {
  if (token) AppendHandle(token->Text());
}

void MkSGMLDataToken::AppendHandle(const MkHandle* text) {
  // The input text must be loaded before anything is appended; once the text is not empty,
  // LoadText would no longer fetch it.
  LoadText();
  if (!text || !text->GetText()) return;
  m_length += text->Length();
  m_text->AppendHandle(text);
}

void MkSGMLDataToken::AppendString(std::string_view text) {
  LoadText();
  m_length += static_cast<std::int32_t>(text.size());
  m_text->AppendText(text);
}

void MkSGMLDataToken::AppendChar(char c) {
  LoadText();
  m_text->AppendChar(c);
  ++m_length;
}

void MkSGMLDataToken::AppendTextTo(MkHandle* target) {
  if (!target) return;
  if (ChildCount() == 0) {
    target->AppendHandle(Text());
    return;
  }
  for (std::int32_t i = 1; i <= ChildCount(); ++i) ChildToken(i)->AppendTextTo(target);
}

void MkSGMLDataToken::CollectText() {
  if (ChildCount() == 0) {
    LoadText();
    return;
  }
  // The leaves' texts are gathered in a separate handle and then replace the own text. The
  // children stay in place.
  MkHandle gathered{std::string_view()};
  AppendTextTo(&gathered);
  SetText(gathered.GetText() ? std::string_view(*gathered.GetText()) : std::string_view());
}

char MkSGMLDataToken::CharAt(std::int32_t i) {
  LoadText();
  return i >= 1 && i <= m_text->Length() ? m_text->CharAt(i) : '\0';
}

MkOwner<MkHandle> MkSGMLDataToken::TakeText() {
  LoadText();
  // The range is kept, so a later Text() makes a new handle and copies the same input again.
  return std::move(m_text);
}

bool MkSGMLDataToken::EqualsToken(MkSGMLDataToken* other) { return other && EqualsHandle(other->Text()); }

bool MkSGMLDataToken::EqualsHandle(const MkHandle* text) {
  if (!text) return false;
  // A handle without text compares as the empty string.
  return EqualsString(text->GetText() ? std::string_view(*text->GetText()) : std::string_view());
}

bool MkSGMLDataToken::EqualsString(std::string_view text) {
  LoadText();
  const std::string* mine = m_text->GetText();
  return (mine ? std::string_view(*mine) : std::string_view()) == text;
}

void MkSGMLDataToken::SetText(std::string_view text) {
  if (!m_text) m_text.reset(new MkHandle(std::string_view()));
  m_text->AssignText(text);
  m_length = static_cast<std::int32_t>(text.size());
}

void MkSGMLDataToken::ToUpper() {
  LoadText();
  const std::string* text = m_text->GetText();
  if (!text) return;
  // Folding works on a copy and changes no character count, so the length field stays right.
  std::string folded = *text;
  for (char& c : folded)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  m_text->AssignText(folded);
}
