// The page layout dialog of a document: the header's and footer's titles
// and flags and the four margins (shown in millimetres, kept in points) of
// the document's page layout. Made by the document controller on first use.
#pragma once

#include <cstdint>

#include "app/MkDialogML.h"

class MkPageLayoutData;
class vtextitem;
class vtoggle;

class MkPageLayoutDial : public MkDialogML {
 public:
  static constexpr const char* kHeaderTitle = "plHeaderTitle";
  static constexpr const char* kHeaderPageNo = "plHeaderPageNo";
  static constexpr const char* kHeaderDate = "plHeaderDate";
  static constexpr const char* kFooterTitle = "plFooterTitle";
  static constexpr const char* kFooterPageNo = "plFooterPageNo";
  static constexpr const char* kFooterDate = "plFooterDate";
  static constexpr const char* kMarginTop = "plMarginTop";
  static constexpr const char* kMarginBottom = "plMarginBottom";
  static constexpr const char* kMarginLeft = "plMarginLeft";
  static constexpr const char* kMarginRight = "plMarginRight";
  // Follows the document's title in the dialog's.
  static constexpr const char* kTitleSuffix = ":PageLayout";

  MkPageLayoutDial() = default;
  void Init() override;

  // Keeps the data (not owned) and builds the dialog for the owner, the
  // document controller; the dialog has no target, so `target` is not kept.
  void Setup(MkVControl* owner, MkManager* target, MkPageLayoutData* data);
  // The layout "PageLayoutDlog", filled from the data (Reset) and titled
  // after the owner's title.
  void Build(MkVControl* owner) override;
  // 5150 Apply, 5151 Reset; everything else, 1102 included, is ignored.
  void Notify(std::int32_t command) override;
  // The title's text followed by ":PageLayout"; the handle is the document's
  // own and stays as it was.
  void SetTitle(MkHandle* title) override;

  // The items show the data: the margins in millimetres.
  void Reset();
  // The data takes the items: the margins back in points, each flag its
  // toggle, each title a copy of its text. A margin field that holds no
  // number keeps its margin. A change marks the document changed.
  void Apply();

  // A margin as the dialog shows it, in whole millimetres, and the points
  // of a margin given in millimetres; out of 16 bits a value counts as the
  // nearest that fits.
  static std::int32_t MillimetresOf(std::int32_t points);
  static std::int32_t PointsOf(long millimetres);

  MkPageLayoutData* GetData() const { return m_data; }
  // The document's layout object can be another one after a new read.
  void SetData(MkPageLayoutData* data) { m_data = data; }

 private:
  enum Margin { kTop, kLeft, kBottom, kRight, kMargins };
  MkPageLayoutData* m_data = nullptr;  // not owned: the document object's
  vtextitem* m_headerTitle = nullptr;   // the window's items, all of them
  vtextitem* m_footerTitle = nullptr;
  vtoggle* m_headerPageNo = nullptr;
  vtoggle* m_headerDate = nullptr;
  vtoggle* m_footerPageNo = nullptr;
  vtoggle* m_footerDate = nullptr;
  vtextitem* m_margins[kMargins] = {};  // in the data's order: top, left, bottom, right
};
