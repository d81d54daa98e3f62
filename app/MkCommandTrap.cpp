/*
 * Turns named commands into numbered ones for the application. A constant table pairs names with
 * numbers; CommandTable interns the names once, and Names and Find read from that result.
 * InstallCommands makes one trap per entry and gives the whole set to the kit's application as its
 * command space. When a trap is issued, it passes its selector and the context to
 * MkVAREKApp::DoCommand, so what a command does is decided there and not here.
 */
#include "app/MkCommandTrap.h"

#include <array>
#include <memory>

#include "app/MkVAREKApp.h"
#include "kit/core/vcommandSpace.h"
#include "kit/gui/vapplication.h"

VK_DEFINE_CLASS(MkCommandTrap, vcommandSelector)

namespace {

// One row of the table below. MkCommandTrap::kCount has to match the number of rows: too many rows
// do not compile, while too few leave trailing rows with a null name that CommandTable would still
// try to intern. Adding or removing a command therefore means changing both.
struct CommandTrapRow {
  const char* name;
  // Signed, because SaveAs carries a negative number, -1005.
  std::int32_t number;
};

// Several names may carry one number; they behave identically.
constexpr std::array<CommandTrapRow, MkCommandTrap::kCount> kRows{{
    {"New", 3005},
    {"OpenFile", 3056},
    {"CloseDoc", 3115},
    {"SaveFile", 3001},
    {"SaveAll", 3000},
    {"SaveAs", -1005},
    {"PageSetup", 3027},
    {"PageLayout", 3026},
    {"printDoc", 1822},
    {"PublicRefManager", 3023},
    {"PubNotationMgr", 3033},
    {"pnOK", 3034},
    {"pnAddNotation", 1859},
    {"pnAddApplButton", 1860},
    {"pnDeleteButton", 1861},
    {"pnLinkButton", 1862},
    {"DisplayFileBreaks", 1368},
    {"GenerateSGML", 3009},
    {"GenerateSGMLForAll", 3014},
    {"GenerateHTML", 3114},
    {"GenerateXML", 3126},
    {"DTDOnly", 3010},
    {"DTDandEntities", 3011},
    {"DTDandContent", 3012},
    {"GenTeX", 3123},
    {"GenPlainText", 3122},
    {"outputCSS", 3150},
    {"outputVarek", 3151},
    {"outputXSL", 3152},
    {"Quit", 3057},
    {"UnDo", 20},
    {"Cut", 21},
    {"Copy", 22},
    {"Paste", 23},
    {"Clear", 24},
    {"SelectAll", 39},
    {"Find", 1372},
    {"Preferences", 1392},
    {"ShowDTD", 1211},
    {"Expand", 1222},
    {"Collapse", 1223},
    {"ElementInfo", 1225},
    {"Invert", 1299},
    {"DoctypeComment", 1354},
    {"ElementComment", 1350},
    {"AttributeInfo", 1351},
    {"CreateAlias", 1352},
    {"Alias", 1353},
    {"CreateEl", 1839},
    {"createAtts", 1843},
    {"assignAtts", 1850},
    {"TextStyles", 1424},
    {"TableStyles", 1431},
    {"DefaultStyles", 1366},
    {"FormatSet", 1362},
    {"LocalStyle", 1369},
    {"MergeUp", 1963},
    {"MergeDown", 1964},
    {"SplitParent", 1966},
    {"FileRef", 1394},
    {"Shorthand", 1395},
    {"Character", 1396},
    {"showLinkEnts", 1359},
    {"SpecChar", 1397},
    {"SetAttributes", 1470},
    {"ValidateAttributes", 1806},
    {"SetTopLevel", 1370},
    {"ResetTopLevel", 1807},
    {"Outline", 1816},
    {"OutlineLocal", 1824},
    {"ShowEmpties", 1837},
    {"SGMLTags", 1365},
    {"StepIn", 1955},
    {"StepOut", 1954},
    {"NextSame", 1952},
    {"PreviousSame", 1953},
    {"NextText", 1956},
    {"PreviousText", 1957},
    {"Cycle", 1960},
    {"CreateNext", 1903},
    {"CreateChild", 1962},
    {"aboutVAREK", 1701},
    {"stSetStyle", 1421},
    {"stDelete", 1425},
    {"stSetFont", 1423},
    {"ttSetStyle", 1432},
    {"ttDeleteStyle", 1433},
    {"smLink", 1411},
    {"smDone", 1412},
    {"prefsSet", 1390},
    {"guiFlip", 1299},
    {"guiLink", 1297},
    {"uaApply", 1451},
    {"nlCancel", 1840},
    {"nlAddBefore", 1851},
    {"nlAddAfter", 1853},
    {"nlAddChild", 1841},
    {"pgtUp", 1855},
    {"pgtDown", 1856},
    {"frFind", 1374},
    {"frReplaceFind", 1376},
    {"frReplaceAll", 1381},
    {"frReplace", 1375},
    {"frCancel", 1838},
    {"frFindByID", 1398},
    {"ocPreview", 1823},
    {"ocInsert", 1814},
    {"ocCancel", 1830},
    {"frAddRef", 1820},
    {"frRefInsert", 5106},
    {"frRefClear", 5116},
    {"frRefCancel", 1826},
    {"frRefInsertBefore", 1970},
    {"frRefInsertAfter", 1971},
    {"shAddRef", 1821},
    {"shRefInsert", 5107},
    {"shRefModify", 5111},
    {"shRefCancel", 1827},
    {"chRefInsert", 5115},
    {"chRefCancel", 1828},
    {"leFollow", 1857},
    {"leCancel", 1858},
    {"nlElAtts", 1850},
    {"aaLinkAtt", 1844},
    {"aaUnlinkAtt", 1845},
    {"aaCancel", 1849},
    {"aaEditAtts", 1843},
    {"amDeleteAtt", 1846},
    {"amAddAtt", 1847},
    {"amCancel", 1848},
    {"amAssignAtts", 1850},
    {"prAdd", 5109},
    {"prDelete", 5112},
    {"prCancel", 1829},
    {"plOK", 5150},
    {"plReset", 5151},
    {"dbLoadDoc", 6006},
    {"dbStoreDoc", 6000},
    {"dbCheckoutBatch", 6001},
    {"dbCheckinBatch", 6002},
    {"dbLoadBatch", 6003},
    {"dbCloseBatch", 6004},
    {"dbSelectBatchEntry", 6005},
    {"dbSaveBatchEntry", 3001},
    {"asOK", 1702},
}};

}  // namespace

// Returns 1 whether or not an application exists to take the command, so the result says nothing
// about what DoCommand did.
int MkCommandTrap::Issue(vcommandContext& context) {
  if (MkVAREKApp* application = MkVAREKApp::Instance()) application->DoCommand(GetSelector(), &context);
  return 1;
}

// The names are interned on the first call and not while the program's statics are being set up.
// Entries keep the order of kRows.
std::span<const MkCommandTrap::Entry> MkCommandTrap::CommandTable() {
  // Filled once; interned names never move, so the table stays valid.
  static const std::array<Entry, kCount> table = [] {
    std::array<Entry, kCount> entries{};
    // The number is copied as it stands, so names that share one, such as SaveFile and
    // dbSaveBatchEntry with 3001, remain separate entries.
    for (std::size_t i = 0; i < kCount; ++i) entries[i] = {vnameIntern(kRows[i].name), kRows[i].number};
    return entries;
  }();
  return table;
}

// Holds the names in the order of CommandTable, so an index into one span fits the other. It has
// its own static array because a span of names cannot be laid over entries that also hold numbers.
std::span<const vname> MkCommandTrap::Names() {
  static const std::array<vname, kCount> names = [] {
    std::array<vname, kCount> all{};
    for (std::size_t i = 0; i < kCount; ++i) all[i] = CommandTable()[i].name;
    return all;
  }();
  return names;
}

// A linear search that compares interned names, not their text. The pointer returned leads into
// the static table, so the caller must not free it; null means that no command has the name.
const MkCommandTrap::Entry* MkCommandTrap::Find(vname name) {
  for (const Entry& entry : CommandTable())
    if (entry.name == name) return &entry;
  return nullptr;
}

// Ownership moves up one level at a time: each trap into the dictionary, the dictionary into the
// space, and the space into the application. Nothing made here is still held when the function
// returns.
void MkCommandTrap::InstallCommands(vapplication& application) {
  auto dictionary = std::make_unique<vcommandDictionary>();
  dictionary->Init();
  for (const Entry& entry : CommandTable()) {
    // Each name gets a trap of its own, even where numbers repeat: Invert and guiFlip both lead to
    // 1299.
    auto trap = std::make_unique<MkCommandTrap>(entry.number);
    trap->Init();
    // The tag keeps the command's name on the trap, which the number alone could not give back
    // where several names share it.
    trap->SetTag(entry.name);
    dictionary->Add(entry.name, std::move(trap));
  }
  auto space = std::make_unique<vcommandSpace>();
  space->Init();
  // The dictionary must be full by now, since the move leaves the local pointer empty.
  space->AdoptCommands(std::move(dictionary));
  application.SetCommandSpace(std::move(space));
}
