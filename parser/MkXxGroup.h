// The base of the group checks: a parenthesised list of members joined by connectors. As a
// check it holds the group to the rules of groups (one kind of connector, no member twice, at
// most GRPCNT members, both parentheses in one entity, no connector at the edge of an entity's
// text); as a reader it answers the group's members, connector and occurrence indicator.
#pragma once

#include <cstdint>
#include <vector>

#include "parser/MkXxCheck.h"

class MkEntityEntry;

class MkXxGroup : public MkXxCheck {
  VK_DECLARE_CLASS(MkXxGroup)
 public:
  MkXxGroup() = default;
  // A reader over the group token, without a clause: it reports nothing.
  explicit MkXxGroup(MkSGMLDataToken* group);

  // The role of the group's first connector; 0 when it has none.
  virtual std::int32_t GetConnector();
  static bool IsConnectorRole(std::int32_t code);
  static bool IsConnectorToken(MkSGMLDataToken* token);
  // Error 4 at every connector unlike the first.
  virtual void CheckConnectors();
  // Error 1 at the earlier of two equal members, error 5 past GRPCNT members.
  virtual void CheckMembers(std::int32_t memberCode);
  // Error 6 when the group closes in another entity than it opened.
  virtual void CheckGroupEntity();
  // Error 7 at a connector that begins or ends an entity's text inside the group.
  virtual void CheckConnectorEntities();

  // The group token's direct children of the code, in order.
  std::vector<MkSGMLDataToken*> SelectByKind(std::int32_t code) const;

  // The group's tokens in order, by their codes and the entities they lie in: the positions of
  // the connectors that begin or end an entity's text inside the group.
  static std::vector<std::size_t> ConnectorsAtEntityEdges(const std::vector<std::int32_t>& codes,
                                                          const std::vector<const void*>& entities);

 protected:
  void SetSource(MkSGMLDataToken* group) { SetTokenTree(group); }
  MkEntityEntry* EntityOf(MkSGMLDataToken* token);
};
