// What the model asks of the application shell: unique identifiers, the configuration's mode
// and names, and the export manager's HTML maps. The model owns this interface so it never
// includes the interface floor; the application implements it and installs it at start-up.
// Without one installed, the default counts identifiers itself and has no configuration and
// no HTML maps.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class MkEddData;
class MkEddInfo;
class MkElement;
class MkHandle;

class MkShellQueries {
 public:
  // The configuration's attribute mode when the file sets none, and the mode that hides the
  // configured attribute names from the editing view's tags.
  static constexpr std::int16_t kDefaultMode = 800;
  static constexpr std::int16_t kModeHideNames = 802;
  // The first unique identifier of every run.
  static constexpr std::uint32_t kFirstUniqueId = 0xa0000000u;

  virtual ~MkShellQueries() = default;

  // Eight lower-case hexadecimal digits of a counter that starts at a0000000 and counts up by
  // one per call, starting there again after the largest 32-bit value.
  virtual std::string NewUniqueId();
  // The 16-bit configuration value (code 701 of the configuration file).
  virtual std::int16_t ConfigMode();
  // Whether a code 702 line of the configuration file names `name` (case-sensitive).
  virtual bool IsConfigName(std::string_view name);

  // The export manager's HTML maps; each answers a new handle the caller owns, or null when
  // the map has no entry. The replacement name of an element's attribute in HTML output:
  virtual MkHandle* MapHTMLAttribute(MkElement* element, const MkHandle* attribute);
  // The HTML tag name of a node's element:
  virtual MkHandle* HTMLTagForNode(MkEddData* node, MkEddInfo* model);
  // The additional start text of a node's element:
  virtual MkHandle* MapElementName(MkEddData* node, MkEddInfo* model);
  // The mapped text of an element and a value:
  virtual MkHandle* MapElementValue(MkElement* element, const MkHandle* text);
  // The mapped form of a text:
  virtual MkHandle* MapText(const MkHandle* text, MkEddInfo* model);

  // The installed implementation, else the default.
  static MkShellQueries& Installed();
  // Installs `queries` (not owned); null goes back to the default. Removing one that is not
  // installed changes nothing.
  static void Install(MkShellQueries* queries);
  static void Remove(MkShellQueries* queries);

 private:
  std::uint32_t m_nextId = kFirstUniqueId;
};
