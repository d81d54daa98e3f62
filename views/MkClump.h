// One node of the definition window's diagram: a box with the node's name (or its alias), or
// with the connector of an anonymous group, and the views of the node's children nested under
// it (beside it in the other orientation). The root view lays out the whole diagram.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/base/MkLifeToken.h"
#include "foundation/base/MkVControl.h"

class MkEddData;
class MkEddMgr;
class vdialogBoxItem;

class MkClump : public MkVControl {
  VK_DECLARE_CLASS(MkClump)
 public:
  // How far the views are built at once: deeper parts open along a path or on Expand.
  static constexpr std::int32_t kBuildDepth = 12;
  static constexpr std::int32_t kIndent = 24;
  static constexpr std::int32_t kGap = 6;
  static constexpr std::int32_t kMargin = 10;
  static constexpr const char* kRecursiveMark = " ...";

  MkClump() = default;
  void Init() override;
  // Its watches report it gone: a node deleted under the diagram deletes its views.
  void Destroy() override;

  // The view of `node` for the document, its box in the container. A client of the node under
  // the diagram kind, with the manager as owner (which does not keep it); a sub-control of
  // `parent` when one is given, which then ends it.
  void Setup(MkManager* document, std::intptr_t key, MkEddData* node, vcontainer* container, MkClump* parent,
             MkEddMgr* manager);
  using MkVControl::Machine;
  // 1221 builds the views below; 1241 the box was picked; 1251 selects this view (and no
  // other); 1252 takes the focus; 1451 shows the name again; 1298 the orientation changed;
  // 1222 and 1223 open and close the views below.
  void Machine(std::int32_t command) override;
  // The root view lays out the diagram and sizes the container to it.
  void Relayout() override;
  // The root view opens the views along a PathFromRoot path of its node's definitions.
  virtual void OpenAlong(MkIList* path);

  MkEddData* GetNode() const;
  MkLifeWatch Watch() const { return m_life.Watch(); }
  MkEddMgr* GetManager() const { return m_manager; }
  vdialogBoxItem* GetBox() const { return m_box; }
  bool IsSelected() const { return m_selected; }
  // What the box shows.
  std::string Label();
  // Top-down place of the box in the diagram, from the last layout.
  vrect GetPlace() const { return m_place; }

 private:
  void BuildViews(std::int32_t depth);
  MkClump* ChildView(std::int32_t position) const;
  MkClump* Root();
  void Select(bool on);
  void Unselect();
  // Places the box with its top-left at (x, top), top-down, and the views below; answers the
  // size of the whole.
  vsize Arrange(std::int32_t x, std::int32_t top, std::int32_t flip);
  // The boxes into the container's coordinates, which count up from the bottom.
  void Settle(std::int32_t height);

  MkEddMgr* m_manager = nullptr;  // not owned
  vdialogBoxItem* m_box = nullptr;  // among the items, which end it
  vrect m_place;
  bool m_selected = false;
  MkLifeToken m_life;
};
