#include "app/MkGUIEntityDialogs.h"

#include "app/MkCharDialog.h"
#include "app/MkFRDialog.h"
#include "app/MkGetEntNameDlog.h"
#include "app/MkLinkEntDialog.h"
#include "app/MkSHDialog.h"

namespace {
// The name dialog as the merge asks it.
class NameQuery : public MkEntityNameQueries::Dialog {
 public:
  explicit NameQuery(MkOwner<MkGetEntNameDlog> dialog) : m_dialog(std::move(dialog)) {}
  bool RunModal() override { return m_dialog->RunModal() == MkModalDialog::kAnswerOk; }
  void SetErrorText(std::string_view text) override { m_dialog->SetErrorText(text); }
  MkHandle* GetEntName() override { return m_dialog->GetEntName(); }

 private:
  MkOwner<MkGetEntNameDlog> m_dialog;
};

template <class Made>
std::unique_ptr<MkEntityDialogs::Dialog> Opened(MkManager* document, MkEntityListMgr* manager) {
  auto dialog = std::make_unique<Made>();
  dialog->Init();
  dialog->Open(document, manager);
  return dialog;
}
}  // namespace

std::unique_ptr<MkEntityDialogs::Dialog> MkGUIEntityDialogs::NewDialog(std::int32_t type, MkManager* document,
                                                                       MkEntityListMgr* manager) {
  switch (type) {
    case kCharacters:
      return Opened<MkCharDialog>(document, manager);
    case kFileRefs:
      return Opened<MkFRDialog>(document, manager);
    case kShorthands:
      return Opened<MkSHDialog>(document, manager);
    case kLinks:
      return Opened<MkLinkEntDialog>(document, manager);
    default:
      return nullptr;
  }
}

MkEntityNameQueries::Dialog* MkGUIEntityDialogs::NewNameDialog(const MkHandle* name, const MkHandle* text,
                                                                std::int32_t type) {
  auto dialog = MkMake<MkGetEntNameDlog>();
  dialog->Build();
  dialog->SetEntName(name);
  dialog->SetEntText(text);
  dialog->SetEntType(type);
  return new NameQuery(std::move(dialog));  // the caller owns it
}
