/*
 * Numbers new notations and passes them into a notation set that is either its own or borrowed. A
 * parse creates a notation with NewNotation, then gives it to AddNotation, which also registers
 * public ones globally. m_set is the set in use and m_ownSet holds it only while the manager owns
 * it, so the two change together except when TakeNotations hands ownership over.
 */
#include "dtd/MkNotationMgr.h"

#include <utility>

#include "dtd/MkEddInfo.h"
#include "dtd/MkExternalEntity.h"
#include "dtd/MkNotation.h"
#include "dtd/MkNotationSet.h"
#include "dtd/MkPubNotationMgr.h"
#include "foundation/base/MkSharedData.h"
#include "kit/core/vassert.h"

VK_DEFINE_CLASS(MkNotationMgr, MkVControl)

MkNotationMgr::MkNotationMgr(MkNotationSet* set) : MkVControl(nullptr, kControlType), m_set(set) {}

MkNotationMgr::MkNotationMgr(MkManager* id, std::intptr_t key, MkSharedData* model, MkVControl* owner,
                             MkSharedData* sharer)
    : MkVControl(id, key, model, nullptr, nullptr, owner, kControlType), m_sharer(sharer) {
  if (m_sharer) m_sharer->AddClient(kControlType, this);
}

void MkNotationMgr::Init() {
  MkVControl::Init();
  m_sharer = nullptr;
  m_ownSet = MkMake<MkNotationSet>();
  m_set = m_ownSet.get();
  m_counter = kFirstNumberNew;
}

void MkNotationMgr::Destroy() {
  // m_set may point into the owned set, so both are cleared together.
  m_ownSet.reset();
  m_set = nullptr;
  if (m_sharer) m_sharer->RemoveClient(this);
  m_sharer = nullptr;
  MkVControl::Destroy();
}

void MkNotationMgr::ModelDeleted(MkSharedData* model) {
  if (model && model == m_sharer) {
    // Forgetting the sharer keeps Destroy from calling RemoveClient on an object that is gone.
    m_sharer = nullptr;
    return;
  }
  MkVControl::ModelDeleted(model);
}

void MkNotationMgr::Machine(std::int32_t command) {
  MkPubNotationMgr* notations = MkPubNotationMgr::Global();
  switch (command) {
    case kCmdParseFailed:
      if (notations) notations->Machine(kCmdParseFailed);
      break;
    case kCmdParseComplete:
      // A manager without a sharer keeps the set it started with.
      if (m_sharer) RefreshFromModel();
      if (notations) notations->Machine(kCmdParseComplete);
      break;
    default:
      break;
  }
}

MkNotationSet* MkNotationMgr::GetNotations() {
  return m_set;
}

MkNotation* MkNotationMgr::NewNotation() {
  // The counter rises even if the notation is never added: after Init the first two calls give
  // 1000 and 1001. Being 16 bits wide, it goes from 65535 to 0.
  return new MkNotation(m_counter++);
}

bool MkNotationMgr::AddNotation(MkNotation* notation) {
  if (!m_set || !notation) return false;
  m_set->Add(notation);
  if (notation->GetIdKind() == MkExternalEntity::kIdPublic) {
    if (MkPubNotationMgr* notations = MkPubNotationMgr::Global()) notations->RegisterPublicNotation(notation);
  }
  return true;
}

MkNotation* MkNotationMgr::Find(const MkHandle* name) {
  return m_set ? m_set->FindByName(name) : nullptr;
}

MkHandle* MkNotationMgr::GetNotationText(const MkHandle* name) {
  MkNotation* notation = Find(name);
  return notation ? notation->GetText() : nullptr;
}

std::int32_t MkNotationMgr::GetNotationIdKind(const MkHandle* name) {
  MkNotation* notation = Find(name);
  return notation ? notation->GetIdKind() : kMkUnset;
}

MkIList* MkNotationMgr::NotationNameList() {
  return m_set ? m_set->NameList() : nullptr;
}

void MkNotationMgr::RefreshFromModel() {
  if (!m_sharer) return;
  // The sharer's key is an integer carrying the address of an MkEddInfo; with a key of another
  // meaning the cast would be invalid.
  auto* model = reinterpret_cast<MkEddInfo*>(m_sharer->GetKey());
  MkNotationSet* set = model ? model->GetNotationSet() : nullptr;
  // Leaving early matters when the model already has the set this manager still owns, since the
  // reset below would delete the set in use.
  if (set == m_set) return;
  m_ownSet.reset();
  m_set = set;
}

MkOwner<MkNotationSet> MkNotationMgr::TakeNotations() {
  // Afterwards m_set still points to the set, so the new owner must keep it alive while the
  // manager works. A second call answers an empty owner.
  VAREK_ASSERT(!m_ownSet || m_ownSet.get() == m_set);
  return std::move(m_ownSet);
}
