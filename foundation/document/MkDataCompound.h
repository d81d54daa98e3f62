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
// answer 0, null or false and change nothing.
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
  // the own text's control first. Nothing happens when the controls are those of the pieces.
  virtual void SetPieces(MkIList* run);
  virtual bool PiecesDiffer(MkIList* run);
  // Only the own text stays.
  virtual void DropPieces();
  virtual void SelectPiece(MkSharedData* data);
  virtual void StylePiece(MkSharedData* data, const vtextStyle& style);
  // Hands a text piece's characters back to the text it belongs to.
  virtual void ReturnPieceText(MkDataText* data, MkVControl* except);
  // Every text piece's characters go back to their texts; the pieces list stays, empty.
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
  // Replaces a piece's characters by `text`; the piece ends up exactly over them and the piece
  // before keeps its range.
  void ReplacePiece(MkCompoundTag* piece, std::string_view text);

  // The pieces are deleted by DeletePieces, each as its tag leaves the store.
  MkOwner<MkList> m_pieces;
};
