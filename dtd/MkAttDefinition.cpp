/*
 * Holds one attribute's declaration: its index, declared value, default kind, default value and
 * the names it allows, and saves and restores them through an object stream. From these it answers
 * what a new element should start with and what an element that omits the attribute should be
 * taken to have, which are different questions. The default and the allowed list are owned here,
 * while the handle shared for omitted values is held by a use that is taken and let go. Changes of
 * index are reported to the attribute lists, which keep knowledge derived from indexes.
 */
#include "dtd/MkAttDefinition.h"

#include <memory>
#include <string>

#include "dtd/MkAttInst.h"
#include "dtd/MkAttList.h"
#include "dtd/MkAttributeCodes.h"
#include "dtd/MkStoredCount.h"
#include "foundation/base/MkClassIds.h"
#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkObjectFactory.h"
#include "foundation/base/MkResourceLists.h"
#include "foundation/base/MkResourceLookup.h"
#include "foundation/base/MkStream.h"
#include "foundation/ports/MkShellQueries.h"

VK_DEFINE_CLASS(MkAttDefinition, MkDecl)

static MkClassIdRegistrar s_idAttDefinition{MkClassId::kAttDefinition, &MkMakeObject<MkAttDefinition>};

MkAttDefinition::MkAttDefinition() = default;

namespace {
// How many identifiers a new ID value may pass over as taken before the search gives up: far
// more than a document holds, so only a check that calls everything taken reaches it.
constexpr int kMaxIdTries = 1 << 20;

MkHandle* KindText(std::int32_t entry) {
  return MkResourceLookup::StringHandle(MkResourceLists::kAttributes, entry);
}
}  // namespace

MkAttDefinition::MkAttDefinition(std::uint16_t index, MkHandle* name, std::int16_t declared,
                                 std::int16_t kind, MkHandle* value)
    : MkAttDefinition(index, name, declared, kind, value, nullptr) {}

// Takes ownership of the default value and the allowed list; either may be null, which leaves that
// part unset.
MkAttDefinition::MkAttDefinition(std::uint16_t index, MkHandle* name, std::int16_t declared,
                                 std::int16_t kind, MkHandle* value, MkIList* allowed)
    : MkDecl(name) {
  // No list holds a definition being made: what the lists keep of their indexes stays true.
  m_index = index;
  SetDeclaredValue(declared);
  SetDefaultKind(kind);
  SetDefaultValue(MkAdopt(value));
  SetAllowedValues(MkAdopt(allowed));
}

void MkAttDefinition::Init() {
  MkDecl::Init();
  m_index = 0;
  m_declared = 0;
  m_kind = 0;
  m_value = nullptr;
  m_allowed = nullptr;
  m_sharedOmitted = nullptr;
}

void MkAttDefinition::Destroy() {
  // Gives back the use taken in SharedOmittedValue. The pointer is still null when that method was
  // never called.
  MkAttInst::LetGo(m_sharedOmitted);
  m_sharedOmitted = nullptr;
  m_value.reset();
  m_allowed.reset();  // the entries and their names go with it
  MkDecl::Destroy();
}

std::int16_t MkAttDefinition::GetClassId() const {
  return MkClassId::kAttDefinition;
}

// The fields must be read in exactly the order Write puts them out, since nothing in the stream
// labels them.
void MkAttDefinition::Read(MkStream& stream) {
  MkDecl::Read(stream);
  MkAttList::NoteIndexChange();
  m_index = static_cast<std::uint16_t>(stream.ReadInt32());
  MkAttList::NoteIndex(m_index);
  m_declared = static_cast<std::int16_t>(stream.ReadInt32());
  m_kind = static_cast<std::int16_t>(stream.ReadInt32());
  MkBasicData* value = stream.ReadObject();
  auto* handle = vcast<MkHandle>(value);
  // An object of another class is discarded, and the definition is then left with no default
  // value.
  if (!handle) MkDropObject(value);
  SetDefaultValue(MkAdopt(handle));

  // Emptied first, because the loop below appends and would otherwise add to names held from
  // before.
  SetAllowedValues(nullptr);
  // Each name is at least the null object's tag.
  std::int32_t count = MkReadStoredCount(stream, 4, "MkAttDefinition::Read", "allowed value");
  for (std::int32_t i = 0; i < count; ++i) {
    MkBasicData* object = stream.ReadObject();
    if (auto* name = vcast<MkHandle>(object)) AddAllowedValue(name);
    // AddAllowedValue copies the text, so the object read is dropped whether or not it was a
    // handle. One that was not adds no name.
    MkDropObject(object);
  }
}

void MkAttDefinition::Write(MkStream& stream) {
  MkDecl::Write(stream);
  // An index above 32767 goes out as a negative number, and the cast in Read brings it back: 40000
  // is written as -25536 and read as 40000.
  stream.WriteInt32(static_cast<std::int16_t>(m_index));
  stream.WriteInt32(m_declared);
  stream.WriteInt32(m_kind);
  stream.WriteObject(m_value.get());
  // A missing list and an empty one are both written as 0, and both come back as no list.
  std::int32_t count = m_allowed ? m_allowed->Count() : 0;
  stream.WriteInt32(count);
  for (std::int32_t p = 1; p <= count; ++p) {
    std::string* name = m_allowed->NameAt(p);
    // A null entry still writes a handle, so that the number of objects matches the count before
    // them.
    MkHandle handle(name ? std::string_view(*name) : std::string_view());
    stream.WriteObject(&handle);
  }
}

// The list is made on first use. A null handle, or one without text, adds an empty name rather
// than nothing.
void MkAttDefinition::AddAllowedValue(const MkHandle* value) {
  if (!m_allowed) m_allowed = MkMake<MkIList>();
  const std::string* text = value ? value->GetText() : nullptr;
  m_allowed->AppendName(std::make_unique<std::string>(text ? *text : std::string()));
}

// Makes a placeholder suited to the declared value, in a handle that passes to the caller.
MkHandle* MkAttDefinition::DefaultForDeclaredValue() {
  using namespace MkDeclaredValue;
  switch (m_declared) {
    case kCData:
      return new MkHandle(" ");
    case kEntity:
    case kEntities:
      return KindText(kTextEntities);
    case kId:
      return KindText(kTextId);
    case kIdRef:
    case kIdRefs:
      return KindText(kTextIdRefs);
    case kName:
    case kNames:
    case kNmToken:
    case kNmTokens:
      return KindText(kTextNames);
    case kNumber:
    case kNumbers:
    case kNuToken:
    case kNuTokens:
      return KindText(kTextNumbers);
    case kNotation:
    case kNameGroup: {
      // The first listed name is chosen so that the placeholder is one of the permitted values;
      // positions count from 1.
      std::string* first = m_allowed ? m_allowed->NameAt(1) : nullptr;
      return new MkHandle(first ? std::string_view(*first) : std::string_view());
    }
    default:
      return new MkHandle("");
  }
}

// Fills in only a missing value; an empty handle counts as present. The default kind stays as it
// was, so a placeholder put here for an implied attribute is not reported by OmittedValue.
void MkAttDefinition::EnsureDefault() {
  if (!m_value) m_value = MkAdopt(DefaultForDeclaredValue());
}

MkIList* MkAttDefinition::GetAllowedValues() {
  return m_allowed.get();
}
std::uint16_t MkAttDefinition::GetIndex() {
  return m_index;
}
std::int16_t MkAttDefinition::GetDeclaredValue() {
  return m_declared;
}
std::int16_t MkAttDefinition::GetDefaultKind() {
  return m_kind;
}
MkHandle* MkAttDefinition::GetDefaultValue() {
  return m_value.get();
}

// The caller owns the handle returned. For an ID the stored default is ignored and a fresh
// identifier is made.
MkHandle* MkAttDefinition::GetDefaultText(const MkValueInUse& inUse) {
  if (m_declared != MkDeclaredValue::kId) return m_value ? m_value->Clone() : new MkHandle("");
  // The counter starts again in every run, so a document read back may hold the values it
  // gives; an ID must stay unique in its document.
  MkShellQueries& shell = MkShellQueries::Installed();
  std::string id = shell.NewUniqueId();
  // Without an inUse check the first identifier is accepted. If the first two are taken, the third
  // is returned.
  for (int tries = 0; inUse && tries < kMaxIdTries && inUse(id); ++tries) id = shell.NewUniqueId();
  return new MkHandle(id);
}

// A handle without text means no value at all, which differs from the empty text given when a
// fixed or plain default has no stored value.
MkHandle* MkAttDefinition::OmittedValue() {
  const bool declared = m_kind == MkDefaultKind::kFixed || m_kind == MkDefaultKind::kValue;
  // Any other default value is a stand-in for new elements, never part of what was read.
  if (!declared) return new MkHandle(nullptr);
  return m_value ? m_value->Clone() : new MkHandle("");
}

// Keeps one handle for repeated use and compares its text with the current default on each call,
// so the setters need not reset it. If the default changes from "en" to "de", the held "en" no
// longer matches and is replaced. The caller does not own the result.
MkHandle* MkAttDefinition::SharedOmittedValue() {
  const bool declared = m_kind == MkDefaultKind::kFixed || m_kind == MkDefaultKind::kValue;
  // The text OmittedValue would give: none, the default's (which may be none) or empty.
  const std::string* wanted = nullptr;
  static const std::string empty;
  if (declared) wanted = m_value ? m_value->GetText() : &empty;
  const std::string* held = m_sharedOmitted ? m_sharedOmitted->GetText() : nullptr;
  // No text and empty text are told apart: a null wanted matches only a handle that has no text.
  const bool current = m_sharedOmitted && (wanted == nullptr ? held == nullptr : held && *held == *wanted);
  if (!current) {
    MkAttInst::LetGo(m_sharedOmitted);
    m_sharedOmitted = OmittedValue();
    MkAttInst::TakeUse(m_sharedOmitted);
  }
  return m_sharedOmitted;
}

// Tells whether leaving the attribute out would give the same value. For a plain default, "en"
// matches "en", but an empty default never counts. A fixed default counts only with fixedToo, and
// there empty does match empty.
bool MkAttDefinition::SuppliesByDefault(const std::string& value, bool fixedToo) {
  const std::string* given = m_value ? m_value->GetText() : nullptr;
  if (!given) return false;
  if (m_kind == MkDefaultKind::kValue) return !given->empty() && *given == value;
  return fixedToo && m_kind == MkDefaultKind::kFixed && *given == value;
}

void MkAttDefinition::SetAllowedValues(MkOwner<MkIList> allowed) {
  if (allowed.get() == m_allowed.get()) {
    // The same list is already owned here, so the second ownership is given up without freeing;
    // otherwise the list would be deleted while still in use. Two nulls also end here.
    static_cast<void>(allowed.release());
    return;
  }
  m_allowed = std::move(allowed);
}

void MkAttDefinition::SetIndex(std::uint16_t index) {
  // The lists are told before the new index is stored, the same order as in Read.
  MkAttList::NoteIndexChange();
  MkAttList::NoteIndex(index);
  m_index = index;
}
void MkAttDefinition::SetDeclaredValue(std::int16_t code) {
  m_declared = code;
}
void MkAttDefinition::SetDefaultKind(std::int16_t code) {
  m_kind = code;
}

void MkAttDefinition::SetDefaultValue(MkOwner<MkHandle> value) {
  if (value.get() == m_value.get()) {
    // Same guard as for the allowed list: handing back the value already held must not free it.
    static_cast<void>(value.release());
    return;
  }
  m_value = std::move(value);
}
