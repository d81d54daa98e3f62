/*
 * Holds a delimiter's string, role and changed mark, and stores the first two in a stream. Every
 * change of string or role also raises a counter shared by all delimiters, so results worked out
 * from entries can be recognised as stale by comparing counts. The counter says that some entry
 * changed, not which one.
 */
#include "syntax/MkSGMLDelimiter.h"

#include <atomic>

#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkObjectFactory.h"
#include "foundation/base/MkStream.h"
#include "syntax/MkSyntaxClassIds.h"

VK_DEFINE_CLASS(MkSGMLDelimiter, MkBasicData)

static MkClassIdRegistrar s_idSGMLDelimiter{MkSyntaxClassId::kSGMLDelimiter, &MkMakeObject<MkSGMLDelimiter>};

namespace {
// Relaxed order is enough for the count itself: no increment is lost between threads, but it does
// not publish the changed entry's data to them.
std::atomic<std::uint64_t> s_sgmlDelimiterChanges{0};
}  // namespace

std::uint64_t MkSGMLDelimiter::Changes() { return s_sgmlDelimiterChanges.load(std::memory_order_relaxed); }

void MkSGMLDelimiter::NoteChange() { s_sgmlDelimiterChanges.fetch_add(1, std::memory_order_relaxed); }

MkSGMLDelimiter::MkSGMLDelimiter(MkOwner<MkHandle> string, std::int32_t role, std::int32_t changed) {
  // Must come before the assignments, as it sets role and mark to 0.
  Init();
  m_string = std::move(string);
  m_role = role;
  m_changed = changed;
  NoteChange();
}

MkSGMLDelimiter::MkSGMLDelimiter(std::string_view literal, std::int32_t role, std::int32_t changed)
    : MkSGMLDelimiter(MkMake<MkHandle>(literal), role, changed) {}

void MkSGMLDelimiter::Init() {
  MkBasicData::Init();
  m_role = 0;
  m_changed = 0;
  NoteChange();
}

void MkSGMLDelimiter::Destroy() {
  m_string.reset();
  NoteChange();
  MkBasicData::Destroy();
}

std::int16_t MkSGMLDelimiter::GetClassId() const { return MkSyntaxClassId::kSGMLDelimiter; }

// Reads in the order Write stores: base part, string, role. The changed mark keeps the value it
// had.
void MkSGMLDelimiter::Read(MkStream& stream) {
  MkBasicData::Read(stream);
  MkBasicData* object = stream.ReadObject();
  MkHandle* string = vcast<MkHandle>(object);
  // The cast gave null, so the object would otherwise be left without an owner.
  if (!string) MkDropObject(object);
  m_string = MkAdopt(string);
  m_role = stream.ReadInt32();
  NoteChange();
}

void MkSGMLDelimiter::Write(MkStream& stream) {
  MkBasicData::Write(stream);
  stream.WriteObject(m_string.get());
  stream.WriteInt32(m_role);
}

std::int32_t MkSGMLDelimiter::GetRole() { return m_role; }

MkHandle* MkSGMLDelimiter::GetString() { return m_string.get(); }

MkHandle* MkSGMLDelimiter::CopyString() { return m_string ? m_string->Clone() : nullptr; }

std::int32_t MkSGMLDelimiter::Length() { return m_string ? m_string->Length() : 0; }

// Only the value 1 counts as changed; any other mark answers false.
bool MkSGMLDelimiter::IsChanged() { return m_changed == 1; }

bool MkSGMLDelimiter::Matches(const MkHandle* string) {
  if (!m_string || !string) return false;
  const MkHandle* mine = m_string.get();
  // A string object without text compares as empty, so it matches another empty one; a missing
  // string object has already been refused.
  const std::string* a = mine->GetText();
  const std::string* b = string->GetText();
  return (a ? std::string_view(*a) : std::string_view()) == (b ? std::string_view(*b) : std::string_view());
}

void MkSGMLDelimiter::SetRole(std::int32_t role) {
  m_role = role;
  NoteChange();
}

void MkSGMLDelimiter::SetString(MkOwner<MkHandle> string) {
  // Handed the string it holds: it stays, with one owner.
  if (string && string == m_string)
    (void)string.release();
  else
    m_string = std::move(string);
  // Set even when the same string was handed back.
  m_changed = 1;
  NoteChange();
}
