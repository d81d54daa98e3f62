// The find-and-replace dialog, one for the application: a find text, a replace text, the scope
// (the whole document or the current element) and whether included files are searched. Its
// buttons become search commands, whose numbers say the scope and the files, posted to its target
// (the edit manager of the document being edited), which reads the texts back through the export
// manager.
#pragma once

#include <cstdint>

#include "app/MkDialogML.h"
#include "foundation/base/MkLifeToken.h"

class MkHandle;
class vtextitem;

class MkDFindReplace : public MkDialogML {
  VK_DECLARE_CLASS(MkDFindReplace)
 public:
  static constexpr const char* kLayout = "findReplace";
  static constexpr const char* kFindItem = "frFindText";
  static constexpr const char* kReplaceItem = "frReplaceText";
  static constexpr const char* kScopeGroup = "frScope";
  static constexpr const char* kWholeDocument = "frAllDoc";
  static constexpr const char* kCurrentElement = "frCurrentElement";
  static constexpr const char* kFilesGroup = "frInclScope";
  static constexpr const char* kAllFiles = "frAllIncl";
  static constexpr const char* kOwnFileOnly = "frNotIncl";

  MkDFindReplace() = default;
  void Init() override;

  // Built with no owner for the target; the main window leads it.
  void Open(MkManager* target, std::uint16_t mode);
  // The layout; the whole document and the document's own file chosen.
  void Build(MkVControl* owner) override;
  // A button's search command goes to the target by the event loop, or the beep without one;
  // cancel hides the dialog. Activation and every other command post nothing.
  void Notify(std::int32_t command) override;
  // Kept with a watch: a target that went counts as none.
  void SetTarget(MkManager* target) override;

  // The search commands of the three search buttons for the two choices.
  virtual std::int32_t FindCommand();
  // The texts of the two fields, new handles the caller owns.
  virtual MkHandle* GetFindText();
  virtual std::int32_t ReplaceAllCommand();
  virtual std::int32_t ReplaceFindCommand();
  virtual MkHandle* GetReplaceText();
  virtual void Retarget(MkManager* target, std::uint16_t mode);
  // No target any more when it is that one.
  virtual void ForgetTarget(MkManager* target);

  // The target while it lives.
  MkManager* GetLiveTarget() const { return m_targetLife.IsGone() ? nullptr : GetTarget(); }
  std::uint16_t GetMode() const { return m_mode; }

 private:
  // The command of the run for the two choices: the whole document first, included files
  // searched before not searched.
  std::int32_t CommandOf(std::int32_t documentIncluded, std::int32_t document, std::int32_t elementIncluded,
                         std::int32_t element) const;
  bool Chosen(const char* group, const char* entry) const;

  vtextitem* m_find = nullptr;     // the window's
  vtextitem* m_replace = nullptr;  // the window's
  std::uint16_t m_mode = 0;
  MkLifeWatch m_targetLife;
};
