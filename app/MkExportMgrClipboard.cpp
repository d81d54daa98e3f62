// The export manager's clipboard store: the unit or reference the last unit or reference cut or
// copy took, from which every paste takes a fresh copy. It lives until the program ends and is
// not shared with other programs.
#include <utility>

#include "app/MkExportMgr.h"
#include "dtd/MkEddInfo.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/document/MkRef.h"

void MkExportMgr::SetClipUnit(MkOwner<MkDataDSU> unit) {
  m_clipUnit = std::move(unit);
  m_clipModel = nullptr;
  m_clipModelLife = MkLifeWatch();
}

void MkExportMgr::SetClipUnit(MkOwner<MkDataDSU> unit, const MkEddInfo* model) {
  SetClipUnit(std::move(unit));
  m_clipModel = model;
  if (model) m_clipModelLife = model->Watch();
}

void MkExportMgr::SetClipRef(MkOwner<MkRef, MkEnd::DeleteSelf> reference) {
  m_clipRef = std::move(reference);
  m_clipRefModel = nullptr;
  m_clipRefModelLife = MkLifeWatch();
}

void MkExportMgr::SetClipRef(MkOwner<MkRef, MkEnd::DeleteSelf> reference, const MkEddInfo* model) {
  SetClipRef(std::move(reference));
  m_clipRefModel = model;
  if (model) m_clipRefModelLife = model->Watch();
}

MkOwner<MkDataDSU> MkExportMgr::GetClipUnitCopy() const {
  return m_clipUnit ? MkAdopt(m_clipUnit->CloneUnit()) : nullptr;
}

MkOwner<MkDataDSU> MkExportMgr::GetClipUnitCopyFor(const MkEddInfo* model) const {
  if (m_clipModelLife.IsGone() || model != m_clipModel) return nullptr;
  return GetClipUnitCopy();
}

MkOwner<MkRef, MkEnd::DeleteSelf> MkExportMgr::GetClipRefCopy() const {
  return m_clipRef ? MkAdopt<MkRef, MkEnd::DeleteSelf>(m_clipRef->CopyRef()) : nullptr;
}

MkOwner<MkRef, MkEnd::DeleteSelf> MkExportMgr::GetClipRefCopyFor(const MkEddInfo* model) const {
  if (m_clipRefModelLife.IsGone() || model != m_clipRefModel) return nullptr;
  return GetClipRefCopy();
}

std::int32_t MkExportMgr::HasClipboard() const {
  return m_clipUnit || m_clipRef ? 1 : 0;
}
