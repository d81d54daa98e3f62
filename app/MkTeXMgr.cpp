/*
 * Keeps the TeX map in an array of tables, one for each code from 501, and answers the writer's
 * questions from it. LoadMap finds the file and MkTeXMapFile feeds its records back through
 * AddTexMapEntry; until then each lookup runs on an empty table. The public lookups are thin: each
 * names its table's code and leaves the search to Text, TextByNumber, Has or Wrapper. Those go
 * through TableOf, which checks no range, so they must be given codes from the enum below.
 */
#include "app/MkTeXMgr.h"

#include <utility>

#include "app/MkTeXMapFile.h"
#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkResourceLists.h"
#include "foundation/base/MkResourceLookup.h"
#include "kit/core/vfs.h"
#include "kit/core/vpath.h"
#include "views/base/MkCommands.h"

VK_DEFINE_CLASS(MkTeXMgr, MkManager)

namespace {
// Not owned: SetInstance stores whatever manager it is given, and Destroy clears it.
MkTeXMgr* g_instanceTeXMgr = nullptr;

// Entry 6 of the general string list: why a TeX or Mathematica output writes nothing.
constexpr std::int32_t kTeXMgrRefusalEntry = 6;

// The tables by their map codes.
enum TeXMgrCode : std::int32_t {
  // The names count up from 501 in the order of the map file's codes, so kMathDelimiter is 503 and
  // kEntityText 526. A name put in between would move each later table to another code.
  kChildSuffix = 501,
  kChildPrefix,
  kMathDelimiter,
  kContextElement,
  kSkippedChild,
  kMathElement,
  kTriggerElement,
  kLeadWrapNumber,
  kSiblingWrapNumber,
  kTailWrapNumber,
  kLeadWrapOpen,
  kLeadWrapClose,
  kSiblingWrapOpen,
  kSiblingWrapClose,
  kTailWrapOpen,
  kTailWrapClose,
  kLeadPrefix,
  kLeadSuffix,
  kSiblingPrefix,
  kSiblingSuffix,
  kTailPrefix,
  kTailSuffix,
  kPreamble,
  kStartText,
  kEndText,
  kEntityText,
};
// Catches a name added or removed, as the last value would no longer be 526, but not two names
// that changed places.
static_assert(kEntityText == MkTeXMgr::kLastCode);
}  // namespace

void MkTeXMgr::Init() {
  MkManager::Init();
  m_mapLoaded = false;
  m_mathematicaEnabled = false;
  for (MkMapTable& table : m_tables) table = MkMapTable();
  // Installed last, once the tables are blank, so a lookup that comes before LoadMap finds no
  // record rather than an old one.
  MkTeXForms::Install(this);
}

void MkTeXMgr::Destroy() {
  MkTeXForms::Remove(this);
  // Another manager made global in the meantime keeps its place.
  if (g_instanceTeXMgr == this) g_instanceTeXMgr = nullptr;
  MkManager::Destroy();
}

MkTeXMgr* MkTeXMgr::Instance() {
  return g_instanceTeXMgr;
}
void MkTeXMgr::SetInstance(MkTeXMgr* manager) {
  g_instanceTeXMgr = manager;
}

void MkTeXMgr::LoadMap() {
  std::string path = kMapFileName;
  // The current directory wins over the program's. The second path is not tested here, since
  // LoadInto answers false for a file that does not exist.
  if (!vfs::Exists(path)) path = vpath::Join(vfs::ProgramDirectory(), kMapFileName);
  LoadMapFrom(path);
}

bool MkTeXMgr::LoadMapFrom(const std::string& path) {
  if (MkTeXMapFile::LoadInto(this, path)) m_mapLoaded = true;
  return m_mapLoaded;
}

bool MkTeXMgr::AcceptsCommand(std::int32_t command) {
  bool accepted = (command == MkCmd::kGenTeX && m_mapLoaded) ||
                  (command == MkCmd::kGenMathematica && m_mathematicaEnabled);
  // A false answer has already shown the user the message, so the caller need not tell it again.
  if (accepted) return true;
  std::string text = MkResourceLookup::String(MkResourceLists::kGeneral, kTeXMgrRefusalEntry);
  MkShowMessage(text.empty() ? std::string(kRefusalText) : text);
  return false;
}

void MkTeXMgr::AddTexMapEntry(std::int32_t code, std::string keyName, std::int32_t keyNumber,
                              std::string valueText, std::int32_t valueNumber) {
  // Keeps the index inside the array: 503 goes to table 2 and 526 to table 25, while 500 or 601
  // would fall outside.
  if (code < kFirstCode || code > kLastCode) return;
  m_tables[static_cast<std::size_t>(code - kFirstCode)].Add(std::move(keyName), keyNumber,
                                                            std::move(valueText), valueNumber);
}

const MkMapTable* MkTeXMgr::Table(std::int32_t code) const {
  return code < kFirstCode || code > kLastCode ? nullptr : &TableOf(code);
}

// ---- lookups -------------------------------------------------------------------------------------

const std::string* MkTeXMgr::Text(std::int32_t code, std::string_view name, std::int32_t number) const {
  // The result points into the table's entry and is no copy; Init replaces the tables, so it must
  // not be kept across that. Null means no record, which differs from a record with an empty text.
  const MkMapTable::Entry* entry = TableOf(code).Find(name, number);
  return entry ? &entry->valueText : nullptr;
}

const std::string* MkTeXMgr::TextByNumber(std::int32_t code, std::int32_t number) const {
  const MkMapTable::Entry* entry = TableOf(code).FindByNumber(number);
  return entry ? &entry->valueText : nullptr;
}

bool MkTeXMgr::Has(std::int32_t code, std::string_view name) const {
  // The name alone decides here; the key number of the record plays no part.
  return TableOf(code).FindByName(name) != nullptr;
}

std::int32_t MkTeXMgr::Wrapper(std::int32_t code, std::string_view name, std::int32_t key) const {
  const MkMapTable::Entry* entry = TableOf(code).Find(name, key);
  // A record with value number 0 counts the same as no record.
  return !entry || entry->valueNumber == 0 ? kNoWrapper : entry->valueNumber;
}

MkHandle* MkTeXMgr::TeXForm(std::string_view text) {
  const MkMapTable::Entry* entry = TableOf(kEntityText).FindByName(text);
  // Each hit makes a new handle that the manager does not keep, so it belongs to the caller.
  return entry ? new MkHandle(std::string_view(entry->valueText)) : nullptr;
}

const std::string* MkTeXMgr::ChildSuffix(std::string_view name, std::int32_t number) {
  return Text(kChildSuffix, name, number);
}
const std::string* MkTeXMgr::ChildPrefix(std::string_view name, std::int32_t number) {
  return Text(kChildPrefix, name, number);
}
const std::string* MkTeXMgr::MathDelimiter(std::string_view name, std::int32_t number) {
  return Text(kMathDelimiter, name, number);
}
bool MkTeXMgr::IsContextElement(std::string_view name) {
  return Has(kContextElement, name);
}
bool MkTeXMgr::IsMathElement(std::string_view name) {
  return Has(kMathElement, name);
}
bool MkTeXMgr::IsTriggerElement(std::string_view name) {
  return Has(kTriggerElement, name);
}
bool MkTeXMgr::IsSkippedChild(std::string_view name, std::int32_t key) {
  // Needs name and key together, unlike the element tests above, so a child can be skipped under
  // one key and kept under another.
  return TableOf(kSkippedChild).Find(name, key) != nullptr;
}
std::int32_t MkTeXMgr::LeadWrapNumber(std::string_view name, std::int32_t key) {
  // First of two steps: a 508 record with value number 3 gives 3 here, and LeadWrapOpen(3) and
  // LeadWrapClose(3) then look for key number 3 in tables 511 and 512. The sibling and tail
  // wrappers work the same way.
  return Wrapper(kLeadWrapNumber, name, key);
}
std::int32_t MkTeXMgr::SiblingWrapNumber(std::string_view name, std::int32_t key) {
  return Wrapper(kSiblingWrapNumber, name, key);
}
std::int32_t MkTeXMgr::TailWrapNumber(std::string_view name, std::int32_t key) {
  return Wrapper(kTailWrapNumber, name, key);
}
const std::string* MkTeXMgr::LeadWrapOpen(std::int32_t wrapper) {
  return TextByNumber(kLeadWrapOpen, wrapper);
}
const std::string* MkTeXMgr::LeadWrapClose(std::int32_t wrapper) {
  return TextByNumber(kLeadWrapClose, wrapper);
}
const std::string* MkTeXMgr::SiblingWrapOpen(std::int32_t wrapper) {
  return TextByNumber(kSiblingWrapOpen, wrapper);
}
const std::string* MkTeXMgr::SiblingWrapClose(std::int32_t wrapper) {
  return TextByNumber(kSiblingWrapClose, wrapper);
}
const std::string* MkTeXMgr::TailWrapOpen(std::int32_t wrapper) {
  return TextByNumber(kTailWrapOpen, wrapper);
}
const std::string* MkTeXMgr::TailWrapClose(std::int32_t wrapper) {
  return TextByNumber(kTailWrapClose, wrapper);
}
const std::string* MkTeXMgr::LeadPrefix(std::string_view name, std::int32_t number) {
  return Text(kLeadPrefix, name, number);
}
const std::string* MkTeXMgr::LeadSuffix(std::string_view name, std::int32_t number) {
  return Text(kLeadSuffix, name, number);
}
const std::string* MkTeXMgr::SiblingPrefix(std::string_view name, std::int32_t number) {
  return Text(kSiblingPrefix, name, number);
}
const std::string* MkTeXMgr::SiblingSuffix(std::string_view name, std::int32_t number) {
  return Text(kSiblingSuffix, name, number);
}
const std::string* MkTeXMgr::TailPrefix(std::string_view name, std::int32_t number) {
  return Text(kTailPrefix, name, number);
}
const std::string* MkTeXMgr::TailSuffix(std::string_view name, std::int32_t number) {
  return Text(kTailSuffix, name, number);
}

std::string MkTeXMgr::Preamble() {
  std::string preamble;
  // The text of a preamble record stands in its key name, not its value text. The pieces are
  // joined in table order with nothing between them, so line ends must come from the records
  // themselves.
  for (const MkMapTable::Entry& entry : TableOf(kPreamble).Entries()) preamble += entry.keyName;
  return preamble;
}

const std::string* MkTeXMgr::StartText(std::string_view name, std::int32_t number) {
  return Text(kStartText, name, number);
}
const std::string* MkTeXMgr::EndText(std::string_view name, std::int32_t number) {
  return Text(kEndText, name, number);
}
