// The default delimiter strings of the XML syntax by role: the table the XML delimiter set
// starts from, and the texts tags are built from while a model has no document syntax.
#pragma once

#include <cstdint>
#include <span>

class MkHandle;

class MkXMLDelimiterTable {
 public:
  struct Entry {
    std::int32_t role;
    const char* text;
  };

  // The 29 roles with an XML default, in increasing role order.
  static std::span<const Entry> Defaults();
  // The default text of the role; null for a role without one.
  static const char* DefaultText(std::int32_t role);
  // The default text as a handle the table keeps (not a copy, never to be changed or
  // deleted); null for a role without one.
  static MkHandle* StringOf(std::int32_t role);
};
