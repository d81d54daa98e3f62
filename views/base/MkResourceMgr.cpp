/*
 * Resolves numeric ids against the resource tree that Init takes; before Init the look-ups work on
 * an empty resource. Strings and numbers go straight to m_lookup by list and entry. Colours,
 * cursors and icons first turn the id into an entry name through a fixed table, then search a
 * dictionary that is kept once found. For those three an absent entry gives null silently, while
 * one of the wrong kind is also reported through TellUnusable.
 */
#include "views/base/MkResourceMgr.h"

#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkResourceLists.h"
#include "foundation/base/MkStringMethods.h"
#include "kit/core/vexception.h"
#include "kit/gui/vcolor.h"
#include "kit/gui/vcursor.h"
#include "views/base/MkImage.h"
#include "views/base/MkNameTable.h"

VK_DEFINE_CLASS(MkResourceMgr, MkVControl)

namespace {
MkResourceMgr* g_instanceResourceMgr = nullptr;

// Ids are unique only within one table: 1050 is clumpCR among the cursors but kGUIUnLink among the
// icons.
struct Named {
  std::int32_t id;
  const char* name;
};

constexpr Named kColours[] = {
    {MkResourceMgr::kBackColour, "backColour"},
    {MkResourceMgr::kHighColour, "highColour"},
    {MkResourceMgr::kTextEmphColour, "textEmphColour"},
    {MkResourceMgr::kTextOptColour, "textOptColour"},
};

constexpr Named kCursors[] = {
    {MkResourceMgr::kClumpCursor, "clumpCR"},
    {MkResourceMgr::kDocWaitCursor, "docWaitCR"},
};

constexpr Named kIcons[] = {
    {105, "kFileBStart"},   {106, "kFileBEnd"},     {1028, "kSICCM"},     {1029, "kSIRecur"},
    {1035, "kSIText"},      {1036, "kSITextIncl"},  {1037, "kSIMixed"},   {1039, "kElEmpty"},
    {1041, "kSIElAttComm"}, {1042, "kSIElAtt"},     {1043, "kSIElComment"}, {1044, "kElDummyEmpty"},
    {1046, "kSIAny"},       {1047, "kGUIOrNormal"}, {1048, "kGUIOrAlt"},  {1049, "kGUILink"},
    {1050, "kGUIUnLink"},
};

constexpr const char* kUnknownIcon = "kSIUnknown";

template <std::size_t N>
const char* NameOf(const Named (&table)[N], std::int32_t id) {
  for (const Named& entry : table)
    if (entry.id == id) return entry.name;
  return nullptr;
}

}  // namespace

void MkResourceMgr::Init() {
  MkVControl::Init();
  // Must come before the next line, which builds the look-up over m_file.
  m_file = vresource::Current();
  m_lookup = MkResourceLookup(m_file);
}

void MkResourceMgr::Destroy() {
  // Destroying a manager that is not the registered one leaves the global pointer alone.
  if (g_instanceResourceMgr == this) g_instanceResourceMgr = nullptr;
  m_lookup = MkResourceLookup(vresource());
  // Init does not reset the kept dictionaries, so dropping them here is what makes a later Init
  // search its own tree.
  m_file = m_colours = m_cursors = m_icons = vresource();
  MkVControl::Destroy();
}

MkHandle* MkResourceMgr::GetStringHandle(std::int32_t list, std::int32_t entry) {
  return m_lookup.GetStringHandle(list, entry);
}

std::int32_t MkResourceMgr::GetNumber(std::int32_t list, std::int32_t entry) {
  if (list != MkResourceLists::kDefaultQuantities)
    vraise("MkResourceMgr::GetNumber - no number list " + MkStringMethods::FromInt(list));
  std::optional<std::int32_t> value = m_lookup.FindNumber(list, entry);
  // The dereference below relies on vraise leaving the method.
  if (!value)
    vraise("MkResourceMgr::GetNumber - no entry " + MkStringMethods::FromInt(entry) + " in list " +
           MkStringMethods::FromInt(list));
  return *value;
}

std::string MkResourceMgr::GetString(std::int32_t list, std::int32_t entry) { return m_lookup.GetString(list, entry); }

MkResourceMgr* MkResourceMgr::Instance() {
  return g_instanceResourceMgr;
}

void MkResourceMgr::SetInstance(MkResourceMgr* manager) {
  // Takes no ownership and does not destroy the manager it replaces; null clears the pointer.
  g_instanceResourceMgr = manager;
}

vresource MkResourceMgr::Dictionary(vresource& kept, vname name) {
  // kept refers to the caller's member, so a successful search is stored there; a failed one
  // leaves it empty and is repeated next time.
  if (!kept) kept = m_file.Find(name);
  return kept;
}

void MkResourceMgr::TellUnusable(const char* name, const char* kind) {
  // The name alone is the key: a second GetColour(1061) with a bad backColour still gives null,
  // but shows no message.
  if (!m_told.insert(name).second) return;
  const std::string file = m_file.File().empty() ? vresource::ProgramFile() : m_file.File();
  MkShowMessage("The resource \"" + std::string(name) + "\" of the resource file " + file + " is not " + kind +
                ": it is not used.");
}

const vcolor* MkResourceMgr::GetColour(std::int32_t id) {
  const char* name = NameOf(kColours, id);
  if (!name) return nullptr;
  vresource entry = Dictionary(m_colours, MkName(MkNameSlot::kVarekColours)).Find(name);
  if (!entry) return nullptr;
  std::optional<std::string> text = entry.GetString();
  // An entry that is not a string and text that is not a colour both leave spec empty, so one
  // check covers both.
  std::optional<vcolorSpec> spec = text ? vcolor::FromText(*text) : std::nullopt;
  if (!spec) {
    TellUnusable(name, "a colour");
    return nullptr;
  }
  return vcolor::Find(*spec);
}

MkOwner<vcursor> MkResourceMgr::GetCursor(std::int32_t id) {
  const char* name = NameOf(kCursors, id);
  if (!name) return nullptr;
  vresource entry = Dictionary(m_cursors, MkName(MkNameSlot::kVarekCursors)).Find(name);
  if (!entry) return nullptr;
  // A cursor is a shape by name or a picture file.
  if (!entry.IsDictionary() || !(entry.TextField("shape") || entry.TextField("image"))) {
    TellUnusable(name, "a cursor");
    return nullptr;
  }
  MkOwner<vcursor> cursor = MkMake<vcursor>();
  if (!vframe([&] { cursor->Load(entry); })) return nullptr;
  return cursor;
}

const char* MkResourceMgr::IconName(std::int32_t id) {
  const char* name = NameOf(kIcons, id);
  // Never null, unlike the other tables' look-ups: 1040 has no row and gives kSIUnknown.
  return name ? name : kUnknownIcon;
}

MkOwner<MkImage> MkResourceMgr::GetIcon(std::int32_t id) {
  const char* name = IconName(id);
  vresource entry = Dictionary(m_icons, MkName(MkNameSlot::kVarekIcons)).Find(name);
  // The unknown icon replaces unlisted ids only; a listed id such as 1049 whose entry is absent
  // gives null.
  if (!entry) return nullptr;
  std::optional<std::string> file = entry.GetString();
  if (!file) {
    TellUnusable(name, "the name of a picture file");
    return nullptr;
  }
  MkOwner<MkImage> image = MkMake<MkImage>();
  if (!image->LoadResourceFile(*file)) return nullptr;  // told by the picture's reader
  return image;
}
