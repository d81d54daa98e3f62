/*
 * Answers requests for texts and numbers by list and entry, passing them to a look-up bound to the
 * current resource tree in Init. Destroy replaces that look-up with one over an empty vresource.
 * The global pointer is set from outside and does not own the manager.
 */
#include "app/MkResourceMgr.h"

#include "foundation/MkResourceLists.h"
#include "foundation/MkStringMethods.h"
#include "kit/core/vexception.h"

VK_DEFINE_CLASS(MkResourceMgr, MkVControl)

namespace {
MkResourceMgr* g_instance = nullptr;
}  // namespace

void MkResourceMgr::Init() {
  MkVControl::Init();
  m_lookup = MkResourceLookup(vresource::Current());
}

void MkResourceMgr::Destroy() {
  // Without this test, destroying a second manager would unset the one in use.
  if (g_instance == this) g_instance = nullptr;
  m_lookup = MkResourceLookup(vresource());
  MkVControl::Destroy();
}

MkHandle* MkResourceMgr::GetStringHandle(std::int32_t list, std::int32_t entry) {
  return m_lookup.GetStringHandle(list, entry);
}

std::int32_t MkResourceMgr::GetNumber(std::int32_t list, std::int32_t entry) {
  if (list != MkResourceLists::kDefaultQuantities)
    vraise("MkResourceMgr::GetNumber - no number list " + MkStringMethods::FromInt(list));
  std::optional<std::int32_t> value = m_lookup.FindNumber(list, entry);
  // A stored 0 is a valid answer; only an empty optional raises. The dereference below relies on
  // vraise not returning.
  if (!value)
    vraise("MkResourceMgr::GetNumber - no entry " + MkStringMethods::FromInt(entry) + " in list " +
           MkStringMethods::FromInt(list));
  return *value;
}

std::string MkResourceMgr::GetString(std::int32_t list, std::int32_t entry) { return m_lookup.GetString(list, entry); }

MkResourceMgr* MkResourceMgr::Instance() { return g_instance; }

void MkResourceMgr::SetInstance(MkResourceMgr* manager) { g_instance = manager; }
