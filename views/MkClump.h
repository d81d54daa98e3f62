// One node of the definition window's diagram: the box of an element, a group or an inclusion
// or exclusion group, drawn by its items (frame, name tag, repeat marks, connectors, detail
// lines, indicators), with the boxes of the node's children as its sub-controls. The children's
// boxes are made the first time the box is opened and kept; closing only hides them. The root
// box lays out the whole diagram.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/base/MkLifeToken.h"
#include "foundation/base/MkOwner.h"
#include "foundation/base/MkVControl.h"
#include "kit/gui/vcursor.h"

class MkAdornClumpName;
class MkEddData;
class MkEddMgr;

class MkClump : public MkVControl {
  VK_DECLARE_CLASS(MkClump)
 public:
  // Where the root box stands in the container, and the room left past the diagram.
  static constexpr std::int32_t kOrigin = 20;
  static constexpr std::int32_t kMargin = 20;
  // Between the boxes of a row, of a column, and the children's inset in an open box.
  static constexpr std::int32_t kRowGap = 24;
  static constexpr std::int32_t kColumnGap = 10;
  static constexpr std::int32_t kChildInset = 5;
  static constexpr std::int32_t kOpenWidthExtra = 9;
  static constexpr std::int32_t kOpenHeightExtra = 14;
  static constexpr std::int32_t kNameInset = 1;
  // The name tag overlaps the column under it.
  static constexpr std::int32_t kColumnOverlap = 3;
  static constexpr std::int32_t kIndicatorBack = 20;
  static constexpr std::int32_t kIndicatorOffsetWithoutName = 60;
  static constexpr std::int32_t kIndicatorTop = 3;
  static constexpr std::int32_t kIndicatorStep = 12;
  static constexpr std::int32_t kRepeatNearX = 16;
  static constexpr std::int32_t kRepeatNearRise = 4;
  static constexpr std::int32_t kRepeatFarX = 24;
  static constexpr std::int32_t kRepeatFarRise = 8;
  // Info modes: detail lines off and on.
  static constexpr std::int32_t kDetailsOff = 0;
  static constexpr std::int32_t kDetailsOn = 7;
  // The cursor over a name tag.
  static constexpr std::int32_t kNameCursor = 1050;

  MkClump() = default;
  // No groups' boxes, no manager, no details.
  void Init() override;
  // The groups' boxes go with the box; its watches report it gone.
  void Destroy() override;

  // The box of `node`, collapsed, without items: a client of the node under the diagram kind,
  // with the manager as owner (which does not keep it), a sub-control of `parent` when one is
  // given (which then ends it).
  void Setup(MkManager* document, std::intptr_t key, MkEddData* node, vcontainer* container, MkClump* parent,
             MkEddMgr* manager);
  using MkVControl::Machine;
  void Machine(std::int32_t command) override;
  // The root box lays out the diagram at the origin, sizes the container to it and positions
  // every item.
  void Relayout() override;
  vsize PlaceItems(std::int32_t x, std::int32_t y) override;
  vsize SubControlsSize() override;
  vsize GetSize() override;
  vsize Layout(std::int32_t x, std::int32_t y) override;
  void ApplyToTree(std::int32_t height) override;
  void ApplyHook(std::int32_t height) override;

  // Makes the items while there are none.
  virtual void BuildItems();
  virtual void Expand();
  virtual void Collapse();
  // Opens the boxes along a path of child positions from this node (-19000 the inclusion
  // group), the path left as it was given.
  virtual void ExpandPath(MkIList* path);
  virtual void HideDeep();
  virtual void HideChildren();
  // The detail lines read their texts again where the node's element (kind) is the one given.
  virtual void RefreshElement(std::int32_t elementId);
  virtual void RefreshKind(std::int32_t elementKindId);
  // 0 (refused) for a hidden box asked to open; else 1.
  virtual std::int32_t ApplyState(std::int16_t state);
  virtual void ShowName();
  virtual void ToggleDetails();
  // The manager's window asks for the path of its current node.
  void OpenAlong(MkIList* path) { ExpandPath(path); }

  // What the items ask.
  std::int32_t IsVertical();
  std::int32_t IsVerticalFor(std::int32_t groupCode);
  std::int32_t GetInfoMode() const { return m_infoMode; }
  // The style the manager gives the node; empty without one.
  std::string GetStyleName();
  MkEddMgr* GetEddMgr() const { return m_manager; }
  MkEddMgr* GetManager() const { return m_manager; }
  vsize GetNameColumnSize();
  // 2100 -> 305, 2200 -> 304, 2300 -> 303, else 777.
  static std::int32_t ConnectorTag(std::int32_t groupCode);
  // The node's connector: its own for a group, its model's for an element.
  std::int32_t GroupCode();
  const vcursor* NameCursor();

  MkEddData* GetNode() const;
  MkLifeWatch Watch() const { return m_life.Watch(); }
  MkClump* GetInclusionClump() const { return m_inclusion; }
  MkClump* GetExclusionClump() const { return m_exclusion; }
  MkClump* ChildView(std::int32_t position) const;
  MkAdornClumpName* GetNameTag() const;
  // What the name tag shows.
  std::string Label() const;
  bool IsSelected() const;
  // The box's place from the last layout, top-down, and its size.
  vrect GetPlace() const { return m_place; }
  bool HasChildrenMade() const { return m_childrenMade != 0; }

 private:
  void EnsureChildren();
  void CreateChildren();
  void BuildChildItems();
  void MakeFrame();
  void MakeRepeatMarks();
  MkOwner<MkAdornClumpName> NewNameTag();
  void MakeConnectors();
  void MakeIndicators();
  void MakeDetails();
  void UpdateConnectorDirection();
  void ExpandPathFrom(MkIList* path, std::int32_t position);
  void Hide();
  MkClump* Root();
  void Unselect();
  void RelayoutAndShow();
  MkOwner<MkClump> NewClump(MkEddData* node);
  std::int32_t ElementKindId();

  MkClump* m_inclusion = nullptr;  // ended with this box
  MkClump* m_exclusion = nullptr;  // ended with this box
  std::int32_t m_infoMode = kDetailsOff;
  MkEddMgr* m_manager = nullptr;  // not owned
  std::int32_t m_childrenMade = 0;
  vrect m_place;
  MkOwner<vcursor> m_cursor;  // the root's, for every name tag of the diagram
  bool m_cursorAsked = false;
  MkLifeToken m_life;
};
