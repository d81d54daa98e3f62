// The text of a text item as the parser and the editor make it: a text whose store can hold,
// besides its own text, the texts of the other items of a run that one compound view shows in
// one editable chunk (further text items and embedded references). The store is divided into
// pieces, one per item of the run; the first piece is the compound text's own text, and only
// that is stored and generated.
#pragma once

#include <cstdint>

#include "foundation/base/MkList.h"
#include "foundation/base/MkOwner.h"
#include "foundation/document/MkDataText.h"

class MkCompoundTag;
class MkIList;
class vtextStyle;

// Pieces lie one after the other from 0 without gaps, in list order; a piece's tag is in the
// store exactly while the piece is listed. Operations that name a data object without a piece
// answer 0, null or false and change nothing. Laying pieces out, refreshing and dropping them is
// no change of the text: nothing is counted and no client is told. While pieces are laid out
// the text answers for its own text alone (its length, ranges and searches), and a text set from
// outside gives the pieces back first.
class MkDataCompound : public MkDataText {
  VK_DECLARE_CLASS(MkDataCompound)
 public:
  // For the factory, which then runs Init: no pieces.
  MkDataCompound() = default;
  // Init included. `content`, a run as for SetPieces, may be null.
  MkDataCompound(MkSharedData* owner, MkIList* content, std::intptr_t key);

  void Init() override;
  // Takes every piece out of the store, then MkDataText's.
  void Destroy() override;
  // The own text only, without pieces; no owner, the same key.
  MkSharedData* CloneShared() override;
  // A compound view control (MkCompoundVC), when the views are there.
  MkVControl* CreateView(std::intptr_t id, std::intptr_t argument, vinstance* container,
                         MkVControl* parent) override;
  // With pieces, the own text (the first piece); null when it is empty.
  Text GetString() override;
  // With pieces, the moved range ends at the end of the own text.
  void MoveTailTo(MkDataText* other, std::int32_t position) override;
  void SetChars(std::string_view chars, MkVControl* except, bool replaceAll, bool notify) override;
  std::int32_t GetLength() override;
  Text GetRange(std::int32_t start, std::int32_t count) override;
  // With pieces, only an occurrence that lies in the own text.
  std::int32_t FindInText(const MkHandle* handle, std::int32_t start) override;

  virtual bool IsAtPieceEnd(std::int32_t position);
  virtual bool IsAtPieceStart(std::int32_t position);
  virtual std::int32_t PieceEndOf(MkSharedData* data);
  // The data of the piece at the position, else this text.
  virtual MkSharedData* DataAt(std::int32_t position);
  // 1-based; 1 when the data has no piece.
  virtual std::int32_t PieceIndexOf(MkSharedData* data);
  virtual std::int32_t PieceStartOf(MkSharedData* data);
  // The first piece holding the position; at a text piece's end, that piece.
  virtual MkCompoundTag* PieceAt(std::int32_t position);
  virtual MkCompoundTag* PieceFor(MkSharedData* data);
  virtual MkCompoundTag* PieceBefore(MkCompoundTag* piece);
  virtual bool HasAnyText();
  virtual bool PieceHasText(MkSharedData* data);
  // Rebuilds the store and the pieces from a run: a keyed list of (view control, control type),
  // the own text's control first. Nothing happens when the controls are those of the pieces;
  // pieces of another run are given back first.
  virtual void SetPieces(MkIList* run);
  virtual bool PiecesDiffer(MkIList* run);
  // Only the own text stays.
  virtual void DropPieces();
  virtual void SelectPiece(MkSharedData* data);
  virtual void StylePiece(MkSharedData* data, const vtextStyle& style);
  // Hands a text piece's characters back to the text it belongs to.
  virtual void ReturnPieceText(MkDataText* data, MkVControl* except);
  // The characters of every text piece that differ from its text's go back to it (every client
  // of that text but `except` is told); the pieces list stays, empty, and the compound view is
  // told the pieces are back.
  virtual void ReturnAllPieces(MkVControl* except);
  // A text piece shows its text's current characters again; silently.
  virtual void RefreshPiece(MkDataText* data);
  // An embedded reference's piece shows its name (1943, as the compound view makes it) or its
  // entity text in the document `doc` again; silently.
  virtual void RefreshItemPiece(std::int32_t command, MkSharedData* data, MkManager* doc);

  // The pieces list; null until the first use.
  MkList* GetPieces() const { return m_pieces.get(); }
  std::int32_t PieceCount() const;
  MkCompoundTag* PieceAtIndex(std::int32_t index) const;

 private:
  // Takes every piece off the list and out of the store, from the last.
  void DeletePieces();
  // Where the own text ends in the store: its first piece's end, or the whole store.
  std::int32_t OwnEnd();
  // The compound view that laid the pieces out, else the text's first compound view.
  MkVControl* LeaderView();
  // The text pieces whose characters differ from their texts' go back to them; then every
  // piece leaves and the store keeps the own text alone. The compound view is not told.
  void GiveBackPieces(MkVControl* except);
  // Replaces a piece's characters by `text`; the piece ends up exactly over them and the piece
  // before keeps its range.
  void ReplacePiece(MkCompoundTag* piece, std::string_view text);

  // The pieces are deleted by DeletePieces, each as its tag leaves the store.
  MkOwner<MkList> m_pieces;
};
