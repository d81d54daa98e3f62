// Merging another set's external and internal text entities into this one.
#include <memory>

#include "dtd/MkEntity.h"
#include "dtd/MkEntityMergeRoot.h"
#include "dtd/MkEntityNameQueries.h"
#include "dtd/MkEntitySet.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "kit/core/vexception.h"

namespace {
// Adds a copy of the entity (its own class, every field) provisionally.
void AddCopy(MkEntitySet& set, MkEntity* entity, MkEntityMergeRoot* root) {
  if (root) entity->SetKey(root->DefinitionKey());
  set.AddProvisional(MkAdopt(entity->Clone()));
}
}  // namespace

void MkEntitySet::MergeFrom(MkEntitySet* source, MkEntityMergeRoot* root) {
  MergeType(MkEntity::kTypeExternal, source, root);
  MergeType(MkEntity::kTypeShorthand, source, root);
}

void MkEntitySet::MergeType(std::int32_t type, MkEntitySet* source, MkEntityMergeRoot* root) {
  MkIList* list = source && source != this ? source->ListForType(type) : nullptr;
  for (std::int32_t p = 1, n = list ? list->Count() : 0; p <= n; ++p) {
    auto* entity = static_cast<MkEntity*>(list->ObjectAt(p));
    if (!entity) continue;
    std::int32_t taken = TypeOfMatching(entity);
    if (taken == type) continue;  // this set holds it already
    if (taken == 0) {
      AddCopy(*this, entity, root);
      continue;
    }
    // An entity of another type holds the name: the user names this one anew.
    std::unique_ptr<MkHandle> oldName(entity->GetDeclName() ? entity->GetDeclName()->Clone() : nullptr);
    std::unique_ptr<MkEntityNameQueries::Dialog> dialog(
        MkEntityNameQueries::Installed().NewNameDialog(entity->GetDeclName(), entity->GetText(), type));
    for (;;) {
      if (!dialog || !dialog->RunModal()) {
        DiscardProvisional();
        vraiseAbandon();
      }
      dialog->SetErrorText("");
      entity->Rename(dialog->GetEntName());
      if (TypeOfMatching(entity) == 0) break;
      dialog->SetErrorText(kNameTakenText);
    }
    if (root) root->RenameEntityReferences(oldName.get(), entity->GetDeclName());
    dialog.reset();
    AddCopy(*this, entity, root);
  }
  CommitProvisional();
}
