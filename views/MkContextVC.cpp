#include "views/MkContextVC.h"

#include <vector>

#include "dtd/MkEddData.h"
#include "foundation/base/MkHandle.h"
#include "kit/gui/vtextitem.h"

VK_DEFINE_CLASS(MkContextVC, MkVControl)

void MkContextVC::Init() {
  MkVControl::Init();
  m_item = nullptr;
  m_node = nullptr;
  m_shown = false;
}

void MkContextVC::Setup(MkManager* document, std::intptr_t key, vcontainer* container, MkVControl* owner,
                        vtextitem* item) {
  Attach(document, key, nullptr, container, nullptr, owner, kKind);
  m_item = item;
}

std::string MkContextVC::PathOf(MkEddData* node) {
  std::vector<std::string> names;
  for (MkEddData* named = node && !node->IsNamed() ? node->EnclosingNamedNode() : node; named;
       named = named->EnclosingNamedNode()) {
    MkHandle* name = named->GetName();
    names.push_back(name && name->GetText() ? *name->GetText() : std::string());
  }
  std::string text;
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    if (!text.empty()) text += kSeparator;
    text += *it;
  }
  return text;
}

void MkContextVC::SetNode(MkEddData* node, bool force) {
  if (m_shown && node == m_node && !force) return;
  m_node = node;
  m_shown = true;
  if (m_item) m_item->SetText(PathOf(node));
}

std::string MkContextVC::GetText() const {
  return m_item ? m_item->GetText() : std::string();
}
