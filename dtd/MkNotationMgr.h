// The notation manager (control type 37) of a parse or of an open document: it makes the
// notations of the notation declarations, numbers them, keeps them in the DTD model's notation
// set, tells the global public notation manager of the public ones, and answers lookups by
// notation name.
#pragma once

#include <cstdint>

#include "dtd/MkNotationSet.h"
#include "foundation/base/MkOwner.h"
#include "foundation/base/MkVControl.h"
#include "kit/core/vsentinel.h"

class MkHandle;
class MkIList;
class MkNotation;

// The set belongs to the DTD model. The one a parse's manager makes for a new model is the
// manager's until TakeNotations hands it over; a set still held then goes with the manager.
class MkNotationMgr : public MkVControl {
  VK_DECLARE_CLASS(MkNotationMgr)
 public:
  // The control type under which a parse finds it, and the kind it is its sharer's client of.
  static constexpr std::int32_t kControlType = 37;
  // The first notation number in a new DTD model, and in one the parse reuses.
  static constexpr std::uint16_t kFirstNumberNew = 1000;
  static constexpr std::uint16_t kFirstNumberReused = kMkUnset;
  static constexpr std::int32_t kCmdParseFailed = 1505;
  static constexpr std::int32_t kCmdParseComplete = 1509;

  // For creation by class (a parse that builds a new DTD model), which then runs Init.
  MkNotationMgr() = default;
  // A parse that reuses a DTD model: its set (not owned), numbers from 777.
  explicit MkNotationMgr(MkNotationSet* set);
  // The document's manager: no set until the document is read (1509); registered with the
  // sharer, when there is one, as its client of kind 37.
  MkNotationMgr(MkManager* id, std::intptr_t key, MkSharedData* model, MkVControl* owner,
                MkSharedData* sharer);

  // The control's Init, no sharer, numbers from 1000 and a new empty set the manager holds.
  void Init() override;
  // The set when still held; leaves the sharer; then the control's Destroy.
  void Destroy() override;
  using MkVControl::Machine;
  // 1505 goes on to the global public notation manager; 1509 takes the set of the sharer's
  // DTD model, then goes on to it; every other command is ignored.
  void Machine(std::int32_t command) override;
  // The sharer going away is forgotten, and the manager stays; any other model as the control's.
  void ModelDeleted(MkSharedData* model) override;

  // The set worked on; null before the document's manager has one.
  virtual MkNotationSet* GetNotations();
  // A new notation with the next number; not yet in the set.
  virtual MkNotation* NewNotation();
  // Adds the notation to the set, which takes it over; a public one is registered with the
  // global public notation manager. Without a set nothing is added and false answered: the
  // caller keeps the notation.
  virtual bool AddNotation(MkNotation* notation);
  // The text of the first notation of that name as declared; null when there is none.
  virtual MkHandle* GetNotationText(const MkHandle* name);
  // Its identifier kind; 777 when there is none.
  virtual std::int32_t GetNotationIdKind(const MkHandle* name);
  // The set's name list, which the caller owns; null without a set.
  virtual MkIList* NotationNameList();
  // The set of the DTD model the sharer holds as its key becomes the set worked on.
  virtual void RefreshFromModel();

  // Hands the set the manager made over; the manager still works on it.
  MkOwner<MkNotationSet> TakeNotations();
  MkSharedData* GetSharer() const { return m_sharer; }
  std::uint16_t GetCounter() const { return m_counter; }

 private:
  MkNotation* Find(const MkHandle* name);

  MkSharedData* m_sharer = nullptr;
  // The set worked on, and the one the manager made while it still holds it.
  MkNotationSet* m_set = nullptr;
  MkOwner<MkNotationSet> m_ownSet;
  std::uint16_t m_counter = kFirstNumberReused;
};
