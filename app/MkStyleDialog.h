// The style match dialog ("styleMatchDlog"): two lists side by side, elements or element kinds on
// the left and what they can be matched to on the right. The right list keeps to the match of the
// left entry selected, and Link asks the match data to match the two selections. Its buttons go
// to its target, the dialog's control, which hands the dialog the commands it answers.
#pragma once

#include <cstdint>

#include "app/MkDialogML.h"

class MkIList;
class MkListView;
class MkMmiData;
class MkSharedData;

class MkStyleDialog : public MkDialogML {
  VK_DECLARE_CLASS(MkStyleDialog)
 public:
  static constexpr const char* kLayout = "styleMatchDlog";
  static constexpr const char* kLeftNames = "smLeftNames";
  static constexpr const char* kRightNames = "smRightNames";
  static constexpr const char* kLeftTitle = "smLeftTitle";
  static constexpr const char* kRightTitle = "smRightTitle";

  MkStyleDialog() = default;
  void Init() override;
  void Destroy() override;

  // Keeps the lists (neither owned), the match data (an MkMmiData, not owned) and the kind (13,
  // 22 or 27), builds the window over `owner` (a document controller, or none) with `target`
  // taking its buttons, and titles it with the document's title. The match data's assignments
  // are read again from its model first: styles may have come and gone since they were made.
  virtual void Setup(MkVControl* owner, MkManager* target, MkIList* first, MkIList* second, MkSharedData* matchData,
                     std::int32_t kind);
  void Build(MkVControl* owner) override;
  // The title's text followed by the kind's suffix; the suffix alone without a title.
  void SetTitle(MkHandle* title) override;
  virtual void SetListTitles();
  // A row picked on the left: 1417; on the right: 1418, which changes nothing.
  virtual void ItemNotify(MkListView* item);
  // 1411 links the two selections; 1415 shows the left entry's match on the right when it has
  // one; 1417, 1421, 1425, 1432 and 1433 show its match or clear the right selection. Other
  // commands do nothing.
  virtual void HandleCommand(std::int32_t command);

  MkListView* GetLeftView() const { return m_left; }
  MkListView* GetRightView() const { return m_right; }
  MkMmiData* GetMatchData() const { return m_data; }
  std::int32_t GetKind() const { return m_kind; }

 private:
  // The match of the left view's selected row: a row of the right list, 9999 for none.
  std::int32_t LeftMatch() const;
  // Both lists may have grown or shrunk.
  void ReloadLists();

  MkIList* m_first = nullptr;    // not owned
  MkIList* m_second = nullptr;   // not owned
  MkMmiData* m_data = nullptr;   // not owned
  std::int32_t m_kind = 0;
  MkListView* m_left = nullptr;   // the window's
  MkListView* m_right = nullptr;  // the window's
};
