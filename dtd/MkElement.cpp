// Element declarations: content model, exceptions, flags, alias and their stored form.
#include "dtd/MkElement.h"

#include <string>

#include "foundation/base/MkClassIds.h"
#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkList.h"
#include "foundation/base/MkObjectFactory.h"
#include "foundation/base/MkPairInt.h"
#include "foundation/base/MkStream.h"
#include "foundation/ports/MkStyleQueries.h"
#include "foundation/tree/MkContentCodes.h"
#include "kit/core/vexception.h"
#include "kit/core/vsentinel.h"

VK_DEFINE_CLASS(MkElement, MkDecl)

static MkClassIdRegistrar s_idElement{MkClassId::kElement, &MkMakeObject<MkElement>};

MkElement::MkElement() = default;

namespace {
// Marks a colour not yet derived from the content type. Read computes the colour when it finds
// this value and keeps any other stored colour as it is.
constexpr std::int32_t kNoColour = 9999;

// A stored count of records of `size` bytes each: a negative one, or one that asks for more
// bytes than are left, would mean reading on from the wrong place (or allocating without
// end), so the read stops here.
std::int32_t ReadCount(MkStream& stream, std::int64_t size, const char* what) {
  std::int32_t count = stream.ReadInt32();
  std::int64_t left = stream.BytesLeft();
  // The product is taken in 64 bits, so a huge count cannot wrap round and pass. Five records of 8
  // bytes need 40: with 39 left the read raises, with 40 it goes on.
  if (count < 0 || count * size > left)
    vraise(std::string("MkElement::Read - damaged ") + what + " count " + std::to_string(count) +
           " with " + std::to_string(left < 0 ? 0 : left) + " bytes left");
  return count;
}

using NumberList = MkOwner<MkIList, MkEnd::WithObjects>;

NumberList NewNumberList() {
  return MkMake<MkIList, MkEnd::WithObjects>();
}

// A missing list is written as count 0, and Read makes no list for a count of 0, so null and empty
// lists both come back as null. List positions run from 1.
void WriteNumbers(MkStream& stream, MkIList* list) {
  std::int32_t count = list ? list->Count() : 0;
  stream.WriteInt32(count);
  for (std::int32_t i = 1; i <= count; ++i) stream.WriteInt32(list->NumberAt(i));
}

// Appends every number of `from` to `to`, making `to` when there is something to append.
void AppendNumbers(NumberList& to, MkIList* from) {
  // The count is taken before the first append: when both lists are the same one, its numbers
  // double once and the loop still ends.
  std::int32_t count = from ? from->Count() : 0;
  for (std::int32_t i = 1; i <= count; ++i) {
    if (!to) to = NewNumberList();
    to->AppendNumber(from->NumberAt(i));
  }
}
}  // namespace

MkElement::MkElement(std::int32_t id, MkHandle* name) : MkDecl(name) { Reset(id); }

void MkElement::Init() {
  MkDecl::Init();
  m_tokens = nullptr;
  m_inclusions = nullptr;
  m_exclusions = nullptr;
  m_alias = nullptr;
  Reset(kMkUnset);
}

void MkElement::Reset(std::int32_t id) {
  // Only the low 16 bits are kept, read as a signed value: 40000 would become -25536. Ids must
  // therefore stay at or below 32767 to be found again under their number.
  m_id = static_cast<std::int16_t>(id);
  m_connector = m_contentType = m_occurrence = kMkUnset;
  m_named = 1;
  m_transient = m_hasAttributes = m_startOmissible = m_endOmissible = 0;
  m_tokens.reset();
  m_inclusions.reset();
  m_exclusions.reset();
  m_colour = kNoColour;
  m_alias.reset();
}

void MkElement::Destroy() {
  m_tokens.reset();
  m_inclusions.reset();
  m_exclusions.reset();
  m_alias.reset();
  MkDecl::Destroy();
}

std::int16_t MkElement::GetClassId() const { return MkClassId::kElement; }

void MkElement::Read(MkStream& stream) {
  MkDecl::Read(stream);
  m_id = static_cast<std::int16_t>(stream.ReadInt32());
  m_connector = stream.ReadInt32();
  m_contentType = stream.ReadInt32();
  m_occurrence = stream.ReadInt32();
  m_colour = stream.ReadInt32();
  m_named = stream.ReadByteValue();
  m_transient = stream.ReadByteValue();
  m_hasAttributes = stream.ReadByteValue();
  m_startOmissible = stream.ReadByteValue();
  m_endOmissible = stream.ReadByteValue();

  // The old tokens go first because AddContentToken appends: otherwise reading into a used element
  // would put the stored tokens behind the old ones. Each record is two int32 values, hence the 8
  // bytes checked.
  m_tokens.reset();
  std::int32_t tokens = ReadCount(stream, 8, "content token");
  for (std::int32_t i = 0; i < tokens; ++i) {
    // The occurrence is read in a statement of its own because C++ leaves the evaluation order of
    // arguments open: two reads inside the call could swap occurrence and id.
    std::int32_t occurrence = stream.ReadInt32();
    AddContentToken(occurrence, stream.ReadInt32());
  }
  m_inclusions.reset();
  std::int32_t inclusions = ReadCount(stream, 4, "inclusion");
  if (inclusions > 0) m_inclusions = NewNumberList();
  for (std::int32_t i = 0; i < inclusions; ++i) m_inclusions->AppendNumber(stream.ReadInt32());
  m_exclusions.reset();
  std::int32_t exclusions = ReadCount(stream, 4, "exclusion");
  if (exclusions > 0) m_exclusions = NewNumberList();
  for (std::int32_t i = 0; i < exclusions; ++i) m_exclusions->AppendNumber(stream.ReadInt32());

  // Anything but a string in the alias place is dropped: the stream itself is still in step.
  MkBasicData* alias = stream.ReadObject();
  auto* handle = vcast<MkHandle>(alias);
  if (!handle) MkDropObject(alias);
  // An alias with empty text is dropped by SetAlias, so GetDisplayName falls back to the name
  // after a read just as it does after a direct call.
  SetAlias(MkAdopt(handle));

  if (m_colour == kNoColour) RefreshColour();
}

void MkElement::Write(MkStream& stream) {
  // Read takes the fields by position alone, so the order and width of each write here must match
  // it; a change on one side needs the same change on the other.
  MkDecl::Write(stream);
  stream.WriteInt32(m_id);
  stream.WriteInt32(m_connector);
  stream.WriteInt32(m_contentType);
  stream.WriteInt32(m_occurrence);
  stream.WriteInt32(m_colour);
  stream.WriteByte(static_cast<std::uint8_t>(m_named));
  stream.WriteByte(static_cast<std::uint8_t>(m_transient));
  stream.WriteByte(static_cast<std::uint8_t>(m_hasAttributes));
  stream.WriteByte(static_cast<std::uint8_t>(m_startOmissible));
  stream.WriteByte(static_cast<std::uint8_t>(m_endOmissible));
  std::int32_t tokens = CountContentTokens();
  stream.WriteInt32(tokens);
  for (std::int32_t i = 1; i <= tokens; ++i) {
    auto* token = static_cast<MkPairInt*>(m_tokens->GetAt(i));
    // A null record is still written, as the pair 777, 777, because the count already includes it:
    // left out, Read would take the inclusion count for part of a token.
    stream.WriteInt32(token ? token->GetFirst() : kMkUnset);
    stream.WriteInt32(token ? token->GetSecond() : kMkUnset);
  }
  WriteNumbers(stream, m_inclusions.get());
  WriteNumbers(stream, m_exclusions.get());
  stream.WriteObject(m_alias.get());
}

void MkElement::RefreshColour() { m_colour = MkStyleQueries::Installed().ContentTypeColour(m_contentType); }

void MkElement::SetContentType(std::int32_t type) {
  // Returning early keeps a colour given through SetContentColour when the type stays the same;
  // SetModel has no such test and derives the colour anew.
  if (type == m_contentType) return;
  m_contentType = type;
  RefreshColour();
}

void MkElement::SetModel(std::int32_t connector, std::int32_t type, std::int32_t occurrence) {
  m_connector = connector;
  m_contentType = type;
  m_occurrence = occurrence;
  RefreshColour();
}

void MkElement::SetGroupModel(std::int32_t connector, std::int32_t type) {
  SetModel(connector, type, MkOccurrence::kOnce);
}

void MkElement::SetTagOmission(std::int32_t start, std::int32_t end) {
  m_startOmissible = start;
  m_endOmissible = end;
}

std::int32_t MkElement::CountContentTokens() const { return m_tokens ? m_tokens->Count() : 0; }

void MkElement::AddContentToken(std::int32_t occurrence, std::int32_t id) {
  if (!m_tokens) m_tokens = MkMake<MkList, MkEnd::WithObjects>();
  m_tokens->Append(new MkPairInt(occurrence, id));
}

void MkElement::AddContentTokenId(std::int32_t id) { AddContentToken(kMkUnset, id); }

void MkElement::SetContentTokens(MkOwner<MkList, MkEnd::WithObjects> tokens) {
  // Both owners hold the same list here. The parameter lets go of it, or its deletion on return
  // would leave m_tokens pointing at a deleted list.
  if (tokens.get() == m_tokens.get()) {
    static_cast<void>(tokens.release());
    return;
  }
  m_tokens = std::move(tokens);
}

void MkElement::AddInclusion(std::int32_t id) {
  if (!m_inclusions) m_inclusions = NewNumberList();
  m_inclusions->AppendNumber(id);
}

void MkElement::AddExclusion(std::int32_t id) {
  if (!m_exclusions) m_exclusions = NewNumberList();
  m_exclusions->AppendNumber(id);
}

void MkElement::SetAlias(MkOwner<MkHandle> alias) {
  // Worked out before any release, since release empties `alias`. If the element is handed its own
  // alias and the text has become empty, the parameter lets go first and m_alias then deletes the
  // handle, once.
  bool keep = alias && alias->Length() > 0;
  if (alias.get() == m_alias.get()) {
    static_cast<void>(alias.release());
    if (!keep) m_alias.reset();
    return;
  }
  m_alias.reset(keep ? alias.release() : nullptr);
}

MkHandle* MkElement::GetDisplayName() const { return m_alias ? m_alias.get() : GetName(); }

// The model codes and flags are replaced but the lists grow: an element with 2 tokens that copies
// a source with 3 ends with 5. Each token is copied into a new record, so both elements can delete
// their own lists.
void MkElement::CopyDefinition(const MkElement* source) {
  if (!source) return;
  CopyAttachment(source);
  m_connector = source->m_connector;
  m_contentType = source->m_contentType;
  m_occurrence = source->m_occurrence;
  // The colour is copied, not derived again, so one set through SetContentColour on the source
  // carries over.
  m_colour = source->m_colour;
  m_named = source->m_named;
  m_hasAttributes = source->m_hasAttributes;
  m_transient = source->m_transient;
  // Counted first: copying an element into itself doubles its tokens once, not forever.
  std::int32_t tokens = source->CountContentTokens();
  for (std::int32_t i = 1; i <= tokens; ++i) {
    auto* token = static_cast<MkPairInt*>(source->m_tokens->GetAt(i));
    if (token) AddContentToken(token->GetFirst(), token->GetSecond());
  }
  AppendNumbers(m_inclusions, source->m_inclusions.get());
  AppendNumbers(m_exclusions, source->m_exclusions.get());
}
