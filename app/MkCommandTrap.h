// The command table: the 145 command names that menus, buttons and keys of
// the resource file issue, each with its number, and the command object that
// hands an issued number to the application.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "kit/core/vcommandSelector.h"
#include "kit/core/vname.h"

class vapplication;

// A trap's selector is its command number. Issuing it calls the
// application's DoCommand, which routes the number to the command target.
class MkCommandTrap : public vcommandSelector {
  VK_DECLARE_CLASS(MkCommandTrap)
 public:
  struct Entry {
    vname name;
    std::int32_t number;
  };
  static constexpr std::size_t kCount = 145;

  MkCommandTrap() = default;
  explicit MkCommandTrap(std::int32_t number) : vcommandSelector(number) {}

  // The application's DoCommand(number, context); handled (1) in every case,
  // also when no application exists (then nothing happens).
  int Issue(vcommandContext& context) override;

  // The table, filled on the first call, in table order.
  static std::span<const Entry> CommandTable();
  // The table's names alone, in table order.
  static std::span<const vname> Names();
  // The number of a command name; nothing for a name outside the table.
  static const Entry* Find(vname name);
  // A new command space holding the table as one dictionary of traps under
  // the binding "Command", made the kit application's (which owns it).
  static void InstallCommands(vapplication& application);
};
