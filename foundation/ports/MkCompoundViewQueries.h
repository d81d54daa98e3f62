// What a compound text asks of its compound view control (its client of kind 31): the texts
// that stand in the store for the embedded items of the run the control lays out. The control
// lives on the interface floor and implements this beside MkVControl.
#pragma once

class MkHandle;
class MkSharedData;

class MkCompoundViewQueries {
 public:
  virtual ~MkCompoundViewQueries() = default;

  // A new text (the caller owns it) for the piece of an embedded item's data: "&", the
  // reference's entity text or entity name, ";", as the control chooses; null for no text.
  virtual MkHandle* MakePieceText(MkSharedData* data) = 0;
  // A new text "&" + name + ";" (the caller owns it).
  virtual MkHandle* MakeReferenceText(const MkHandle* name) = 0;
  // The text gave its pieces back (an edit of the tree needed the texts whole): the run it
  // showed is no longer in its store.
  virtual void PiecesReturned() {}
};
