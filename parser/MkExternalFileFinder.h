// What the checks that open an external entity's file share: the directory of the file being
// read, where a relative identifier is looked for first, and the two tries at finding the file,
// the user asked by the file reference when nothing names one.
#pragma once

#include <cstdint>
#include <string>

class MkEntityListMgr;
class MkEntityMgr;
class MkFileRef;
class MkParseMgr;

class MkExternalFileFinder {
 public:
  // Told before the second try (the first found no readable file, or the user cancelled its
  // chooser), and when the second failed too.
  static constexpr std::int32_t kRetryEntry = 1;
  static constexpr std::int32_t kCancelledEntry = 2;
  static constexpr std::int32_t kAbortList = 1206;
  static constexpr std::int32_t kAbortEntry = 14;

  // The directory of the innermost file the reading position lies in; empty for a text given
  // to the parse.
  static std::string ReferringDirectory(MkEntityMgr* entities);
  // The reference's file, found or chosen; a failed first try is told (list 1100, entry 1, or
  // entry 2 when the user cancelled) and tried once more; after a second failure the abort is
  // told (list 1206, entry 14) and raised with `abortText`, and when the user cancelled again
  // the parse manager notes that the user stopped it.
  static void Expand(MkFileRef* reference, MkEntityListMgr* lists, MkEntityMgr* entities, const char* abortText);
  // The file of the named entity gave no text: fatal at the position.
  static void ReportUnreadable(MkParseMgr* parse, std::int32_t position, const std::string& entityName);
};
