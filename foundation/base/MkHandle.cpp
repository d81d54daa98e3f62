/*
 * Holds one byte string behind a unique pointer, where null (no text) stays distinct from an empty
 * string when copied, cloned or written, yet compares as empty. The many narrow forms lead to a
 * few workers: comparisons end in CompareBytes, case changes in ChangeCase, and searches that
 * replace in ReplaceAll or ReplaceFirst, which also mark a change. Offsets outside the text are
 * clipped or make the call do nothing. Several methods copy their input before editing, because it
 * may be the handle's own text.
 */
#include "foundation/base/MkHandle.h"

#include <algorithm>

#include "foundation/base/MkClassIds.h"
#include "foundation/base/MkObjectFactory.h"
#include "foundation/base/MkStream.h"
#include "foundation/base/MkStringMethods.h"
#include "kit/core/vnumber.h"

VK_DEFINE_CLASS(MkHandle, MkBasicData)

static MkClassIdRegistrar s_idHandleOld{MkClassId::kHandleOld, &MkMakeObject<MkHandle>};
// Both ids make the same class, but GetClassId answers kHandle alone, so an object made through
// the old id reports the new one.
static MkClassIdRegistrar s_idHandle{MkClassId::kHandle, &MkMakeObject<MkHandle>};

namespace {

// The command that tells of a change.
constexpr std::int32_t kChanged = 1101;

// Turns a null text into an empty view, which is why a handle with no text compares equal to one
// with an empty text. The view borrows the bytes and must not be kept across a change of the
// string.
std::string_view View(const std::string* text) {
  return text ? std::string_view(*text) : std::string_view();
}

// Lexicographic over unsigned bytes: -1, 0 or 1.
int CompareBytes(std::string_view a, std::string_view b) {
  std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    auto x = static_cast<unsigned char>(a[i]);
    auto y = static_cast<unsigned char>(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  // With all shared bytes equal the shorter text sorts first: "ab" against "abc" gives -1.
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

// A count beyond the end takes the whole text, and a negative one counts as 0. Two prefixes of
// count 0 are equal whatever the texts hold.
std::string_view Prefix(std::string_view text, std::int32_t count) {
  return text.substr(0, static_cast<std::size_t>(std::max<std::int32_t>(count, 0)));
}

// Changes the letters at the 0-based offsets first through last, both included, clipped.
template <class Change>
void ChangeCase(std::string* text, std::int64_t first, std::int64_t last, Change change) {
  if (!text || text->empty()) return;
  // The bounds are 64-bit so that a caller can add two 32-bit numbers without overflow. For a text
  // of 5 bytes, 3 through 9 is clipped to 3 through 4; a first beyond the last leaves the loop
  // without a pass.
  first = std::max<std::int64_t>(first, 0);
  last = std::min<std::int64_t>(last, static_cast<std::int64_t>(text->size()) - 1);
  for (std::int64_t i = first; i <= last; ++i) (*text)[i] = change((*text)[i]);
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

// ---- construction and life ------------------------------------------------------------------

// A handle made with its text takes it at once: Init's empty text would be made only to go.
MkHandle::MkHandle(std::unique_ptr<std::string> text) {
  MkBasicData::Init();
  m_text = std::move(text);
}

// Needed for a literal nullptr, which would otherwise pick the const char* constructor and give an
// empty text instead of no text.
MkHandle::MkHandle(std::nullptr_t) { MkBasicData::Init(); }

MkHandle::MkHandle(std::string_view text) {
  MkBasicData::Init();
  m_text = std::make_unique<std::string>(text);
}

MkHandle::MkHandle(std::int32_t length) {
  MkBasicData::Init();
  // The bytes start as zeros and already count in Length, before the caller has filled them. A
  // negative length gives an empty text.
  m_text = std::make_unique<std::string>(static_cast<std::size_t>(std::max<std::int32_t>(length, 0)), '\0');
}

void MkHandle::Init() {
  MkBasicData::Init();
  m_text = std::make_unique<std::string>();
}

void MkHandle::Destroy() {
  m_text.reset();
  MkBasicData::Destroy();
}

std::int16_t MkHandle::GetClassId() const { return MkClassId::kHandle; }

// CopyText answers a unique pointer, so the constructor that takes a text over is chosen and a
// null copy stays "no text".
MkHandle* MkHandle::Clone() { return new MkHandle(CopyText()); }

void MkHandle::Read(MkStream& stream) {
  MkBasicData::Read(stream);
  if (auto text = stream.ReadString()) m_text = std::move(text);
}

void MkHandle::Write(MkStream& stream) {
  // The base part goes first and the string second; Read takes them back in the same order, so the
  // two must change together.
  MkBasicData::Write(stream);
  stream.WriteString(m_text.get());
}

// Through the stream's text writer, which refuses a text too long for its 32-bit counts.
void MkHandle::WriteText(MkStream& stream) {
  if (m_text) stream.WriteTextOnly(std::string_view(*m_text));
}

std::string& MkHandle::Text() {
  if (!m_text) m_text = std::make_unique<std::string>();
  return *m_text;
}

// ---- appending ------------------------------------------------------------------------------

void MkHandle::AppendChar(char c) { AppendBytes(&c, 1); }

void MkHandle::AppendHandle(const MkHandle* handle) {
  if (handle) AppendText(handle->GetText());
}

void MkHandle::AppendBytes(const char* bytes, std::int32_t count) {
  // Text() runs before the check, so even null bytes or a count of 0 turn "no text" into an empty
  // text. AppendText with a null pointer does not.
  std::string& text = Text();
  if (bytes && count > 0) text.append(bytes, static_cast<std::size_t>(count));
}

void MkHandle::AppendText(const std::string* text) {
  if (!text) return;
  if (!m_text) {
    // An empty `text` also lands here, so appending it to a handle with no text leaves an empty
    // text rather than none.
    m_text = std::make_unique<std::string>(*text);
    return;
  }
  if (!text->empty()) m_text->append(*text);
}

void MkHandle::AppendText(std::string_view text) {
  if (!m_text) {
    m_text = std::make_unique<std::string>(text);
    return;
  }
  if (!text.empty()) m_text->append(text);
}

void MkHandle::AppendTextTaken(std::unique_ptr<std::string> text) {
  // The caller gave the text up: it goes when this returns.
  AppendText(text.get());
}

void MkHandle::AppendInt(std::int32_t value) { AppendText(MkStringMethods::FromInt(value)); }

void MkHandle::PrependText(const std::string* text) {
  if (text) PrependText(std::string_view(*text));
}

void MkHandle::PrependText(std::string_view text) {
  if (!m_text) {
    m_text = std::make_unique<std::string>(text);
    return;
  }
  // The copy lets `text` be a view of this handle's own bytes, which the insertion moves.
  m_text->insert(0, std::string(text));
}

// ---- comparing ------------------------------------------------------------------------------

int MkHandle::CompareTextN(std::string_view text, std::int32_t count) const {
  // Both sides are cut before comparing: with count 3, "abcd" and "abcx" are equal. A text shorter
  // than the count still sorts first, so with count 5 "abc" against "abcd" gives -1.
  return CompareBytes(Prefix(View(m_text.get()), count), Prefix(text, count));
}

int MkHandle::CompareText(std::string_view text) const {
  return CompareBytes(View(m_text.get()), text);
}

int MkHandle::CompareN(const MkHandle* handle, std::int32_t count) const {
  return CompareTextN(handle ? View(handle->GetText()) : std::string_view(), count);
}

int MkHandle::Compare(const MkHandle* handle) const {
  return CompareText(handle ? View(handle->GetText()) : std::string_view());
}

bool MkHandle::EqualsTextN(std::string_view text, std::int32_t count) const {
  return CompareTextN(text, count) == 0;
}

bool MkHandle::EqualsText(std::string_view text) const { return CompareText(text) == 0; }

bool MkHandle::EqualsN(const MkHandle* handle, std::int32_t count) const {
  return CompareN(handle, count) == 0;
}

bool MkHandle::Equals(const MkHandle* handle) const { return Compare(handle) == 0; }

// ---- assigning ------------------------------------------------------------------------------

void MkHandle::AssignChar(char c) { m_text = std::make_unique<std::string>(1, c); }

void MkHandle::AssignN(const MkHandle* handle, std::int32_t count) {
  // The new text is built in full before m_text is replaced, so `handle` may be this handle.
  // Growing pads with zero bytes: "abc" with count 5 gets two of them, and a null handle gives
  // `count` zero bytes.
  auto text = std::make_unique<std::string>(handle ? View(handle->GetText()) : std::string_view());
  text->resize(static_cast<std::size_t>(std::max<std::int32_t>(count, 0)), '\0');
  m_text = std::move(text);
}

void MkHandle::Assign(const MkHandle* handle) {
  // A null handle changes nothing, whereas a handle with no text passes that state on and leaves
  // this one without a text too.
  if (!handle || handle == this) return;
  m_text = handle->CopyText();
}

void MkHandle::AssignText(const std::string* text) {
  m_text = text ? std::make_unique<std::string>(*text) : nullptr;
}

void MkHandle::AssignText(std::string_view text) { m_text = std::make_unique<std::string>(text); }

void MkHandle::AssignSubstring(std::string_view text, std::int32_t start, std::int32_t count) {
  // The substring is made before the old text is released, so `text` may view this handle's own
  // bytes. A negative start counts as 0 and does not shorten the count.
  m_text = std::make_unique<std::string>(MkStringMethods::Substring(
      text, static_cast<std::size_t>(std::max<std::int32_t>(start, 0)),
      static_cast<std::size_t>(std::max<std::int32_t>(count, 0))));
}

void MkHandle::TakeOver(std::unique_ptr<std::string> text) { m_text = std::move(text); }

void MkHandle::SetLength(std::int32_t length) {
  Text().resize(static_cast<std::size_t>(std::max<std::int32_t>(length, 0)), '\0');
}

// ---- reading the text -----------------------------------------------------------------------

char MkHandle::CharAt(std::int32_t position) const {
  // Length is 0 with no text, so this test also keeps the line below from following a null
  // pointer.
  if (position < 1 || position > Length()) return 0;
  return (*m_text)[static_cast<std::size_t>(position - 1)];
}

std::string* MkHandle::GetText() { return m_text.get(); }

std::unique_ptr<std::string> MkHandle::CopyText() const {
  return m_text ? std::make_unique<std::string>(*m_text) : nullptr;
}

std::int32_t MkHandle::Length() const {
  return m_text ? static_cast<std::int32_t>(m_text->size()) : 0;
}

std::unique_ptr<std::string> MkHandle::TakeText() { return std::move(m_text); }

bool MkHandle::IsNotEmpty() const { return Length() > 0; }

// ---- cutting and inserting ------------------------------------------------------------------

void MkHandle::ReplaceRange(const MkHandle* handle, std::int32_t start, std::int32_t count) {
  if (!handle) return;
  std::int32_t length = Length();
  // A start of length + 1 is allowed and appends. With no text the only valid start is 1, and
  // Text() below then makes the string.
  if (start < 1 || start > length + 1) return;
  // Copied first because `handle` may be this handle, whose text is about to change.
  std::string insert(View(handle->GetText()));
  auto at = static_cast<std::size_t>(start - 1);
  // The count is cut to the bytes that remain: with length 5, start 4 and count 9, the offset is 3
  // and 2 bytes go. A count of 0 or below removes nothing, so the call only inserts.
  auto n = static_cast<std::size_t>(std::clamp<std::int32_t>(count, 0, length - start + 1));
  Text().replace(at, n, insert);
}

void MkHandle::InsertAfter(const MkHandle* handle, std::int32_t count) {
  if (!handle || !handle->GetText()) return;
  std::string insert(*handle->GetText());
  std::string& text = Text();
  // A count of 0 puts the text in front and a count equal to the size appends it; a larger or
  // negative one is refused. By then Text() has already given a handle without a text an empty
  // one.
  if (count < 0 || static_cast<std::size_t>(count) > text.size()) return;
  text.insert(static_cast<std::size_t>(count), insert);
}

void MkHandle::SplitAt(MkHandle* other, std::int32_t count) {
  // A text no longer than `count` leaves both handles untouched. Since count is not negative,
  // passing this test also proves that m_text is set. Splitting into itself is refused because the
  // assignment below would overwrite the part to keep.
  if (!other || other == this || count < 0 || Length() <= count) return;
  // The tail is copied before this text is cut, or it would be lost: "abcdef" at 2 gives `other`
  // "cdef" and leaves "ab".
  other->AssignSubstring(*m_text, count, Length() - count);
  m_text->resize(static_cast<std::size_t>(count));
}

// ---- case and line ends ---------------------------------------------------------------------

void MkHandle::ToLowerAll() { ToLower(0, Length()); }

void MkHandle::ToLower(std::int32_t start, std::int32_t count) {
  // The last offset is start + count itself, so ToLower(1, 2) changes the three letters at 1
  // through 3. ToUpper takes an end offset instead, so ToUpper(1, 2) changes two.
  ChangeCase(m_text.get(), start, std::int64_t(start) + count, Lower);
}

void MkHandle::ToUpperAll() { ToUpper(0, Length()); }

void MkHandle::ToUpper(std::int32_t start, std::int32_t end) {
  ChangeCase(m_text.get(), start, end, Upper);
}

void MkHandle::CRToLF() {
  if (m_text) std::replace(m_text->begin(), m_text->end(), '\r', '\n');
}

// ---- searching and replacing ----------------------------------------------------------------

std::int32_t MkHandle::Find(std::string_view text) const { return FindFrom(text, 0); }

std::int32_t MkHandle::FindFrom(std::string_view text, std::int32_t start) const {
  // The standard find would report an empty text as found at the start offset, so that case is
  // answered here.
  if (!m_text || text.empty()) return -1;
  std::size_t at = m_text->find(text, static_cast<std::size_t>(std::max<std::int32_t>(start, 0)));
  return at == std::string::npos ? -1 : static_cast<std::int32_t>(at);
}

std::int32_t MkHandle::ReplaceAll(std::string_view from, std::string_view to) {
  if (!m_text || from.empty()) return 0;
  std::int32_t count = MkStringMethods::CountOccurrences(from, *m_text);
  if (count > 0) {
    // `from` and `to` may point into the text itself: the new text is built apart.
    m_text = std::make_unique<std::string>(MkStringMethods::ReplaceAll(from, to, *m_text));
    // Marked only after the new text is in place, and not at all when nothing matched.
    MarkChanged(kChanged, nullptr);
  }
  return count;
}

std::int32_t MkHandle::ReplaceChar(char from, char to) {
  return ReplaceAll(std::string_view(&from, 1), std::string_view(&to, 1));
}

std::int32_t MkHandle::ReplacePair(char first, char second, char to) {
  // The pair has no terminating zero, so its length is given explicitly below. Matches do not
  // overlap: replacing the pair "aa" in "aaa" counts 1 and leaves the last letter.
  const char pair[2] = {first, second};
  return ReplaceAll(std::string_view(pair, 2), std::string_view(&to, 1));
}

std::int32_t MkHandle::ReplaceFirst(std::int32_t start, std::string_view from, std::string_view to) {
  if (!m_text || from.empty()) return 0;
  // Turns the 1-based start into an offset, so 3 becomes 2. A start just past the last byte passes
  // the next test but finds nothing, as `from` is not empty.
  auto begin = static_cast<std::size_t>(start <= 1 ? 0 : start - 1);
  if (begin > m_text->size()) return 0;
  std::size_t at = m_text->find(from, begin);
  if (at == std::string::npos) return 0;
  std::string replacement(to);  // `to` may point into the text
  m_text->replace(at, from.size(), replacement);
  MarkChanged(kChanged, nullptr);
  return 1;
}

std::int32_t MkHandle::ReplaceFirstHandle(std::int32_t start, const MkHandle* from, const MkHandle* to) {
  // Both texts are copied, so either handle may be this one. A null `from` becomes an empty search
  // text, for which ReplaceFirst answers 0.
  std::string fromText(from ? View(from->GetText()) : std::string_view());
  std::string toText(to ? View(to->GetText()) : std::string_view());
  return ReplaceFirst(start, fromText, toText);
}

// ---- numbers --------------------------------------------------------------------------------

std::int32_t MkHandle::ToInt() const { return vnumberParse(View(m_text.get())); }
