/*
 * Lets one text store hold, after its own characters, those of other items that a compound view
 * shows with it. SetPieces appends the others' characters and lays one tag per item over its
 * range. Edits move the tags, so the first tag's end tells where the own text stops, and the
 * length, range, search and move methods stop there. GiveBackPieces writes edited text pieces back
 * to their texts and trims the store; DropPieces trims it without writing back. RefreshPiece and
 * RefreshItemPiece go the other way, from an item to its piece. With no list or an empty one,
 * those text methods fall back to MkDataText.
 */
#include "foundation/document/MkDataCompound.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "foundation/base/MkClassIds.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkList.h"
#include "foundation/base/MkObjectFactory.h"
#include "foundation/base/MkVControl.h"
#include "foundation/document/MkCompoundTag.h"
#include "foundation/document/MkRef.h"
#include "foundation/ports/MkCompoundViewQueries.h"
#include "foundation/ports/MkDataView.h"
#include "kit/core/vcontainer.h"
#include "kit/core/vtext.h"
#include "kit/core/vtextSelection.h"

VK_DEFINE_CLASS(MkDataCompound, MkDataText)

// A stored text reads back as a compound text, ready to hold the pieces of a run.
static MkClassIdRegistrar s_idDataText{MkClassId::kDataText, &MkMakeObject<MkDataCompound>};

namespace {
constexpr const char* kCompoundViewClass = "MkCompoundVC";

// Null both for a null control and for one that does not answer compound view queries, so callers
// test the result alone.
MkCompoundViewQueries* QueriesOf(MkVControl* control) { return dynamic_cast<MkCompoundViewQueries*>(control); }
}  // namespace

MkDataCompound::MkDataCompound(MkSharedData* owner, MkIList* content, std::intptr_t key)
    : MkDataText(owner, key) {
  if (content) SetPieces(content);
}

void MkDataCompound::Init() {
  MkDataText::Init();
  m_pieces.reset();
}

void MkDataCompound::Destroy() {
  // The tags must leave while the base part, which holds the store, is still intact.
  DeletePieces();
  m_pieces.reset();
  MkDataText::Destroy();
}

MkSharedData* MkDataCompound::CloneShared() {
  auto* copy = new MkDataCompound(nullptr, nullptr, m_key);
  // GetString stops at the end of the own text, so characters of other pieces do not reach the
  // copy.
  copy->SetText(GetString(), nullptr, true, false);
  return copy;
}

MkVControl* MkDataCompound::CreateView(std::intptr_t id, std::intptr_t argument, vinstance* container,
                                       MkVControl* parent) {
  return MkMakeDataView(kCompoundViewClass,
                        {id, argument, this, vcast<vcontainer>(container), parent, nullptr});
}

MkDataText::Text MkDataCompound::GetString() {
  if (PieceCount() == 0) return MkDataText::GetString();
  const std::int32_t end = OwnEnd();
  if (end <= 0) return nullptr;
  return std::make_unique<std::string>(Store()->GetTextRange(0, end));
}

std::int32_t MkDataCompound::OwnEnd() {
  // The qualified call matters: GetLength is overridden to call OwnEnd, so an unqualified one
  // would recurse without end.
  if (PieceCount() == 0) return MkDataText::GetLength();
  return static_cast<std::int32_t>(PieceAtIndex(1)->GetEnd());
}

std::int32_t MkDataCompound::GetLength() { return OwnEnd(); }

// The start is clamped first and the count is measured from the clamped start. With an own text of
// 10 characters, start 8 and count 5 give 8 to 10; start -3 and count 5 give 0 to 5. A count of
// zero or less gives an empty string, not null.
MkDataText::Text MkDataCompound::GetRange(std::int32_t start, std::int32_t count) {
  if (PieceCount() == 0) return MkDataText::GetRange(start, count);
  const long end = OwnEnd();
  const long from = std::clamp<long>(start, 0, end);
  const long to = count > 0 ? std::min<long>(from + count, end) : from;
  return std::make_unique<std::string>(Store()->GetTextRange(from, to));
}

std::int32_t MkDataCompound::FindInText(const MkHandle* handle, std::int32_t start) {
  const std::int32_t hit = MkDataText::FindInText(handle, start);
  if (hit < 0 || PieceCount() == 0) return hit;
  const std::string* find = handle ? handle->GetText() : nullptr;
  const auto length = static_cast<std::int32_t>(find ? find->size() : 0);
  // The first occurrence from `start` decides: any later one ends further on still.
  return hit + length <= OwnEnd() ? hit : -1;
}

void MkDataCompound::SetChars(std::string_view chars, MkVControl* except, bool replaceAll, bool notify) {
  // The store holds other items' texts: what is set is the own text alone.
  if (PieceCount() > 0) ReturnAllPieces(nullptr);
  MkDataText::SetChars(chars, except, replaceAll, notify);
}

void MkDataCompound::MoveTailTo(MkDataText* other, std::int32_t position) {
  if (PieceCount() == 0) {
    MkDataText::MoveTailTo(other, position);
    return;
  }
  const std::int32_t end = OwnEnd();
  if (!other || other == this || position < 0 || position >= end) return;
  // Copying comes before deleting, as the characters are read from this store. With an own text of
  // 10 and position 4, six characters move and the pieces behind close up.
  other->CopyRangeFromAll(this, position, end - position);
  DeleteRange(position, end);
}

std::int32_t MkDataCompound::PieceCount() const { return m_pieces ? m_pieces->Count() : 0; }

MkCompoundTag* MkDataCompound::PieceAtIndex(std::int32_t index) const {
  return m_pieces ? static_cast<MkCompoundTag*>(m_pieces->GetAt(index)) : nullptr;
}

// Ranges are half open, except that a text piece also claims its end. With a text at 0 to 5 and an
// item at 5 to 8, position 5 finds the text and position 7 the item. This end test also lets an
// empty text piece be found; an empty piece of another type is not.
MkCompoundTag* MkDataCompound::PieceAt(std::int32_t position) {
  for (std::int32_t i = 1; i <= PieceCount(); ++i) {
    MkCompoundTag* piece = PieceAtIndex(i);
    if (piece->GetStart() <= position && position < piece->GetEnd()) return piece;
    // The caret at the end of a text piece belongs to that piece.
    if (piece->GetEnd() == position && piece->GetPieceType() == MkViewKind::kText) return piece;
  }
  return nullptr;
}

// Compares with what each control shows now, so a piece whose control is gone can no longer be
// found by its data.
MkCompoundTag* MkDataCompound::PieceFor(MkSharedData* data) {
  for (std::int32_t i = 1; i <= PieceCount(); ++i)
    if (PieceAtIndex(i)->GetPieceData() == data) return PieceAtIndex(i);
  return nullptr;
}

MkCompoundTag* MkDataCompound::PieceBefore(MkCompoundTag* piece) {
  if (!m_pieces || !piece) return nullptr;
  std::int32_t index = m_pieces->IndexOf(piece);
  return index > 1 ? PieceAtIndex(index - 1) : nullptr;
}

std::int32_t MkDataCompound::PieceStartOf(MkSharedData* data) {
  MkCompoundTag* piece = PieceFor(data);
  return piece ? static_cast<std::int32_t>(piece->GetStart()) : 0;
}

std::int32_t MkDataCompound::PieceEndOf(MkSharedData* data) {
  MkCompoundTag* piece = PieceFor(data);
  return piece ? static_cast<std::int32_t>(piece->GetEnd()) : 0;
}

// The answer can be null: a piece at the position whose control is gone has no data, and this text
// is not put in its place.
MkSharedData* MkDataCompound::DataAt(std::int32_t position) {
  MkCompoundTag* piece = PieceAt(position);
  return piece ? piece->GetPieceData() : this;
}

std::int32_t MkDataCompound::PieceIndexOf(MkSharedData* data) {
  for (std::int32_t i = 1; i <= PieceCount(); ++i)
    if (PieceAtIndex(i)->GetPieceData() == data) return i;
  return 1;
}

bool MkDataCompound::IsAtPieceEnd(std::int32_t position) {
  MkCompoundTag* piece = PieceAt(position);
  return position == (piece ? piece->GetEnd() : GetLength());
}

// Follows PieceAt's choice at a border: between a text at 0 to 5 and an item at 5 to 8, position 5
// is the end of the text and not the start of the item.
bool MkDataCompound::IsAtPieceStart(std::int32_t position) {
  MkCompoundTag* piece = PieceAt(position);
  return position == (piece ? piece->GetStart() : 0);
}

bool MkDataCompound::HasAnyText() { return m_pieces ? m_pieces->Count() > 0 : HasText(); }

bool MkDataCompound::PieceHasText(MkSharedData* data) {
  MkCompoundTag* piece = PieceFor(data);
  return piece ? !piece->GetTag().IsEmpty() : HasText();
}

// More than a test: the first call makes the list that SetPieces later appends to, and answers
// true even for a null run. Only controls are compared, not their types, and a piece whose control
// is gone counts as a difference.
bool MkDataCompound::PiecesDiffer(MkIList* run) {
  if (!m_pieces) {
    m_pieces = MkMake<MkList>();
    return true;
  }
  const std::int32_t count = run ? run->Count() : 0;
  if (count != m_pieces->Count()) return true;
  for (std::int32_t i = 1; i <= count; ++i)
    if (!PieceAtIndex(i)->GetPieceControl() || run->ObjectAt(i) != PieceAtIndex(i)->GetPieceControl()) return true;
  return false;
}

void MkDataCompound::SetPieces(MkIList* run) {
  if (!PiecesDiffer(run)) return;
  GiveBackPieces(nullptr);
  // The own text stays where it is, with its styles and selections; the others follow it.
  std::string rest;
  std::vector<MkCompoundTag*> fresh;
  // The run's first control leads it: another view of this text may be a compound view too.
  MkCompoundViewQueries* view = run && run->Count() > 0 ? QueriesOf(static_cast<MkVControl*>(run->ObjectAt(1))) : nullptr;
  if (!view) view = QueriesOf(ClientForKind(MkViewKind::kCompound));
  // The pieces have been given back by now, so the whole store is the own text and its length is
  // where the others begin.
  const auto ownEnd = static_cast<std::size_t>(MkDataText::GetLength());
  const std::int32_t count = run ? run->Count() : 0;
  for (std::int32_t i = 1; i <= count; ++i) {
    auto* control = static_cast<MkVControl*>(run->ObjectAt(i));
    const std::int32_t type = run->NumberAt(i);
    MkSharedData* data = control ? control->GetModel() : nullptr;
    auto* piece = new MkCompoundTag(control, type);
    // Positions are worked out before the characters are in the store. With an own text of 5, a
    // text of 3 and an item of 4, the ranges are 0 to 5, 5 to 8 and 8 to 12. An entry that is
    // neither text nor embedded gets an empty range where it stands.
    const std::size_t start = i == 1 ? 0 : ownEnd + rest.size();
    std::size_t end = start;
    if (i == 1) {
      end = ownEnd;
    } else if (type == MkViewKind::kText) {
      if (auto* pieceText = vcast<MkDataText>(data))
        if (Text chars = pieceText->GetString()) rest.append(*chars);
      end = ownEnd + rest.size();
    } else if (piece->IsEmbedded()) {
      std::unique_ptr<MkHandle> made(view && data ? view->MakePieceText(data) : nullptr);
      if (made && made->GetText()) rest.append(*made->GetText());
      end = ownEnd + rest.size();
    }
    piece->GetTag().SetRange(static_cast<long>(start), static_cast<long>(end));
    if (type != MkViewKind::kText) piece->SetClosed(true);
    fresh.push_back(piece);
  }
  // The characters go in at once, before any new tag is in the store, so the insertion cannot
  // stretch the ranges just set.
  if (!rest.empty()) ReplaceFrom(static_cast<std::int32_t>(ownEnd), std::move(rest));
  for (MkCompoundTag* piece : fresh) {
    Store()->AddTag(&piece->GetTag());
    m_pieces->Append(piece);
  }
}

void MkDataCompound::DropPieces() {
  if (!m_pieces) return;
  // Read before the pieces go: without them OwnEnd answers the whole store's length, and nothing
  // would be cut off. Edits in the other pieces are lost here.
  const std::int32_t end = OwnEnd();
  DeletePieces();
  m_pieces.reset();
  if (vtext* store = StoreIfMade(); store && store->GetLength() > end) store->Delete(end, store->GetLength());
}

void MkDataCompound::SelectPiece(MkSharedData* data) {
  if (MkCompoundTag* piece = PieceFor(data)) Working()->Set(piece->GetStart(), piece->GetEnd());
}

void MkDataCompound::StylePiece(MkSharedData* data, const vtextStyle& style) {
  // Without this check a missing piece would leave the working selection as it was, and the style
  // would land on whatever it covers.
  if (!PieceFor(data)) return;
  SelectPiece(data);
  Working()->ApplyStyle(style);
}

// Unlike GiveBackPieces, this sets the text without comparing first and leaves the piece laid out.
void MkDataCompound::ReturnPieceText(MkDataText* data, MkVControl* except) {
  // The own text is its own piece; a text without a piece in the run has nothing to take back.
  if (!data || data == this || !PieceFor(data)) return;
  const long start = PieceStartOf(data);
  const long end = PieceEndOf(data);
  data->SetText(std::make_unique<std::string>(Store()->GetTextRange(start, end)), except, true, true);
  data->MarkChanged(kCmdChanged, nullptr);
}

void MkDataCompound::GiveBackPieces(MkVControl* except) {
  if (PieceCount() == 0) return;
  // Kept from before the loop, since the first piece's tag is gone after it. The characters stay
  // in the store until all pieces are off, so the ranges still to be read hold.
  const long ownEnd = OwnEnd();
  while (PieceCount() > 0) {
    MkCompoundTag* piece = PieceAtIndex(PieceCount());
    auto* text = piece->GetPieceType() == MkViewKind::kText ? vcast<MkDataText>(piece->GetPieceData()) : nullptr;
    if (text && text != this) {
      std::string shown = Store()->GetTextRange(piece->GetStart(), piece->GetEnd());
      Text held = text->GetString();
      // A piece that shows its text as it is has nothing to give back: no change is made.
      if (shown != (held ? *held : std::string())) text->SetText(std::make_unique<std::string>(std::move(shown)), except, true, true);
    }
    m_pieces->RemoveLast();
    Store()->RemoveTag(&piece->GetTag());
    delete piece;
  }
  vtext* store = Store();
  if (store->GetLength() > ownEnd) store->Delete(ownEnd, store->GetLength());
}

void MkDataCompound::ReturnAllPieces(MkVControl* except) {
  if (PieceCount() == 0) return;
  // The leader is looked up while the first piece still names it, and watched because giving texts
  // back tells their clients, which may end the control before it is called below.
  MkVControl* leader = LeaderView();
  const MkLifeWatch life = leader ? leader->LifeToken().Watch() : MkLifeWatch();
  GiveBackPieces(except);
  if (leader && !life.IsGone())
    if (MkCompoundViewQueries* view = QueriesOf(leader)) view->PiecesReturned();
}

MkVControl* MkDataCompound::LeaderView() {
  // The first piece's control leads: another view of this text may be a compound view too.
  MkVControl* first = PieceCount() > 0 ? PieceAtIndex(1)->GetPieceControl() : nullptr;
  return QueriesOf(first) ? first : ClientForKind(MkViewKind::kCompound);
}

void MkDataCompound::RefreshPiece(MkDataText* data) {
  if (!data) return;
  // This string owns the characters that the view below points into, so it must live until the
  // replacement is done.
  Text chars = data->GetString();
  const std::string_view text = chars ? std::string_view(*chars) : std::string_view();
  if (PieceCount() == 0) {
    Working()->Set(0, GetLength());
    Working()->Replace(text);
    return;
  }
  MkCompoundTag* piece = PieceFor(data);
  if (!piece || piece->GetPieceType() != MkViewKind::kText) return;
  ReplacePiece(piece, text);
}

void MkDataCompound::RefreshItemPiece(std::int32_t command, MkSharedData* data, MkManager* doc) {
  auto* ref = vcast<MkRef>(data);
  // Holds a text made by the view, which is deleted on return; an entity text is used through the
  // plain pointer and is not deleted here.
  std::unique_ptr<MkHandle> made;
  const MkHandle* text = nullptr;
  if (command == MkViewCommand::kShowReferenceName) {
    MkCompoundViewQueries* view = QueriesOf(LeaderView());
    auto* name = ref ? vcast<MkHandle>(ref->GetEntityName()) : nullptr;
    if (view && name) made.reset(view->MakeReferenceText(name));
    text = made.get();
  } else if (ref) {
    text = ref->GetEntityText(doc);
  }
  // Nothing to show it with: the piece keeps what it shows.
  if (!text) return;
  MkCompoundTag* piece = PieceFor(data);
  if (!piece) return;
  const std::string* chars = text->GetText();
  ReplacePiece(piece, chars ? std::string_view(*chars) : std::string_view());
}

// Suppose an open text lies at 0 to 5, this piece is empty at 5, and the new text has 3
// characters. The insertion may stretch the text in front to 8, so its saved range 0 to 5 is put
// back, and this piece is then set to 5 to 8.
void MkDataCompound::ReplacePiece(MkCompoundTag* piece, std::string_view text) {
  const long start = piece->GetStart();
  // Showing what it shows already leaves the store, and the carets in it, alone.
  if (Store()->GetTextRange(start, piece->GetEnd()) == text) return;
  MkCompoundTag* before = PieceBefore(piece);
  const long beforeStart = before ? before->GetStart() : 0;
  const long beforeEnd = before ? before->GetEnd() : 0;
  Working()->Set(start, piece->GetEnd());
  Working()->Replace(text);
  // An empty piece's new characters would otherwise go to the open piece in front of it.
  if (before) before->GetTag().SetRange(beforeStart, beforeEnd);
  // The closed flag is lifted while the range is set and then put back as it was.
  const bool closed = piece->GetTag().IsClosed();
  piece->SetClosed(false);
  piece->GetTag().SetRange(start, start + static_cast<long>(text.size()));
  piece->SetClosed(closed);
}

// Takes out tags and pieces but no characters; DropPieces trims the store itself. StoreIfMade
// avoids making a store merely to empty it. The tag is a member of the piece, so it leaves the
// store before the piece is deleted.
void MkDataCompound::DeletePieces() {
  while (PieceCount() > 0) {
    auto* piece = static_cast<MkCompoundTag*>(m_pieces->RemoveLast());
    if (vtext* store = StoreIfMade()) store->RemoveTag(&piece->GetTag());
    delete piece;
  }
}
