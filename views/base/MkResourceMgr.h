// The one resource manager: texts of the resource file's numbered string
// lists and the numbers of its number lists, found by list and entry through
// the model's look-up, so the model and the interface answer alike; and the
// colours, cursors and icons of its dictionaries, found by number.
#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "foundation/base/MkResourceLookup.h"
#include "foundation/base/MkVControl.h"

class MkHandle;
class MkImage;
class vcolor;
class vcursor;

class MkResourceMgr : public MkVControl {
  VK_DECLARE_CLASS(MkResourceMgr)
 public:
  MkResourceMgr() = default;

  // Takes the application's resource tree (vresource::Current()).
  void Init() override;
  // Stops being the global one when it is.
  void Destroy() override;

  // The text of entry `entry` (from 1) of string list `list`, in a new
  // MkHandle the caller owns.
  virtual MkHandle* GetStringHandle(std::int32_t list, std::int32_t entry);
  // The integer at the entry of the default quantities' number list. A
  // missing entry, one beyond 32 bits, or any other list raises
  // (vargumentError 777).
  virtual std::int32_t GetNumber(std::int32_t list, std::int32_t entry);
  // The text of the entry; an empty string for a list without a dictionary
  // or a missing entry.
  virtual std::string GetString(std::int32_t list, std::int32_t entry);

  // Colour ids: the text emphasis colour and the others the views draw with.
  static constexpr std::int32_t kBackColour = 1061;
  static constexpr std::int32_t kHighColour = 1062;
  static constexpr std::int32_t kTextEmphColour = 1063;
  static constexpr std::int32_t kTextOptColour = 1064;
  // Cursor ids.
  static constexpr std::int32_t kClumpCursor = 1050;
  static constexpr std::int32_t kDocWaitCursor = 1051;

  // The kit's shared colour of the id's entry in "varekColours"; null for
  // another id, a missing entry or one that is no colour (told). Not the
  // caller's.
  virtual const vcolor* GetColour(std::int32_t id);
  // A new cursor from the id's entry in "varekCursors"; null for another id,
  // a missing entry or one that is no cursor (told).
  virtual MkOwner<vcursor> GetCursor(std::int32_t id);
  // A new image of the id's icon in "varekIcons"; an id
  // without an icon of its own gives "kSIUnknown". Null when the entry is
  // missing, names no file (told) or the picture cannot be read (told).
  // Nothing is kept: every call makes a new image.
  virtual MkOwner<MkImage> GetIcon(std::int32_t id);
  // The icon's entry name of an id ("kSIUnknown" for an unlisted one).
  static const char* IconName(std::int32_t id);

  // The global resource manager, reachable from everywhere; null when none
  // was made. The application sets it when it creates the manager.
  static MkResourceMgr* Instance();
  static void SetInstance(MkResourceMgr* manager);

 private:
  vresource Dictionary(vresource& kept, vname name);
  // An entry there but of another kind than asked for is told, once a run per entry.
  void TellUnusable(const char* name, const char* kind);

  MkResourceLookup m_lookup{vresource()};  // over the tree current at Init
  vresource m_file;                        // the resource file taken at Init
  vresource m_colours;                     // each found on first use
  vresource m_cursors;
  vresource m_icons;
  std::set<std::string> m_told;  // the entries told unusable
};
