/*
 * Makes the analyser for a parse code and keeps used analysers and tokens for another turn.
 * GetParseObject looks in the cache first and falls back on the table of makers; ReturnParseObject
 * puts an object into the lowest free entry, or lets it end when the cache is full. Tokens go
 * round in the same way through NewToken and PushToken, by a pool. The cache is searched through
 * sets of entry numbers, one for the free entries and others by code, which must change together
 * with the entries.
 */
#include "parser/MkParseClassMgr.h"

#include <array>
#include <bit>
#include <iterator>
#include <utility>

#include "kit/core/vassert.h"
#include "parser/MkClause.h"
#include "parser/MkParseCodes.h"
#include "parser/MkParseCoordinator.h"
#include "parser/MkParseMgr.h"
#include "parser/MkFuncChar.h"
#include "parser/MkKeywordCharSeq.h"
#include "parser/MkKeywordChars.h"
#include "parser/MkReservedPITarget.h"
#include "parser/MkAttribValueSpec.h"
#include "parser/MkDeclaration.h"
#include "parser/MkDocInstanceSetXML.h"
#include "parser/MkExternalIDDeclsXML.h"
#include "parser/MkInternalModelGrp.h"
#include "parser/MkProlog.h"
#include "parser/MkDelimDataXML.h"
#include "parser/MkDelimData.h"
#include "parser/MkConnector.h"
#include "parser/MkEe.h"
#include "parser/MkOccurrence.h"
#include "parser/MkReferenceEnd.h"
#include "parser/MkCommentSGML.h"
#include "parser/MkDataContent.h"
#include "parser/MkCommentXML.h"
#include "parser/MkPIData.h"
#include "parser/MkMinData.h"
#include "parser/MkName.h"
#include "parser/MkNameChar.h"
#include "parser/MkNameStartChar.h"
#include "parser/MkNameToken.h"
#include "parser/MkNumber.h"
#include "parser/MkNumberToken.h"
#include "parser/MkSGMLChar.h"
#include "parser/MkSp.h"
#include "parser/MkDeclSet.h"
#include "parser/MkDeclaredContent.h"
#include "parser/MkDeclaredContentXML.h"
#include "parser/MkDeclaredValueSGML.h"
#include "parser/MkDeclaredValueXML.h"
#include "parser/MkDocInstanceSet.h"
#include "parser/MkExternalIDDeclsSGML.h"
#include "parser/MkMajorDTDPart.h"
#include "parser/MkSGMLStringData.h"
#include "syntax/MkSDDValuesXML.h"
#include "parser/MkXAttribDataContentXML.h"
#include "parser/MkXProcessingInstruction.h"
#include "parser/MkXCharRef.h"
#include "parser/MkXCharRefXML.h"
#include "parser/MkXContent.h"
#include "parser/MkXDataContent.h"
#include "parser/MkXDocInstanceSet.h"
#include "parser/MkXElementContent.h"
#include "parser/MkXMixedContent.h"
#include "parser/MkXEndTagXML.h"
#include "parser/MkXGeneralEntRefXML.h"
#include "parser/MkXReplaceableCharData.h"
#include "parser/MkXReplaceableCharDataXML.h"
#include "parser/MkXStartTagXML.h"
#include "parser/MkXAttListDecl.h"
#include "parser/MkXDocTypeDeclSGML.h"
#include "parser/MkXDocTypeDeclXML.h"
#include "parser/MkXDocTypeName.h"
#include "parser/MkXElementDecl.h"
#include "parser/MkXElementDeclXML.h"
#include "parser/MkXEntityDecl.h"
#include "parser/MkXMinData.h"
#include "parser/MkXMinLit.h"
#include "parser/MkXModelGroup.h"
#include "parser/MkXName.h"
#include "parser/MkXNameGroup.h"
#include "parser/MkXNameTokenGroup.h"
#include "parser/MkXNotationDecl.h"
#include "parser/MkXProlog.h"
#include "parser/MkXPubId.h"
#include "parser/MkXSysData.h"
#include "parser/MkXSysId.h"
#include "parser/MkXParamEntRef.h"
#include "parser/MkXParamEntityName.h"
#include "parser/MkXReplaceableParamData.h"
#include "parser/MkXCommentDecl.h"
#include "parser/MkXDs.h"
#include "parser/MkXExternalID.h"
#include "parser/MkXMarkedSectionStart.h"
#include "parser/MkXQuantitySet.h"
#include "parser/MkXSGMLDecl.h"
#include "parser/MkXShortRefDecl.h"
#include "parser/MkXUseMapDecl.h"
#include "parser/MkXStartTagSGML.h"
#include "parser/MkXEndTagSGML.h"
#include "parser/MkXGeneralEntRef.h"

VK_DEFINE_CLASS(MkParseClassMgr, MkVControl)

namespace {

// Gives each class a function of the same type, so that one table can hold them all. The owner of
// the exact class releases its object and an owner of the base type takes it over.
template <class T>
MkOwner<MkSGMLAnalyser> Make() {
  return MkOwner<MkSGMLAnalyser>(MkMake<T>().release());
}

// The list below is in no numeric order and is not searched directly; MakerTable spreads it out by
// code.
struct ClassOfCode {
  std::int32_t code;
  MkOwner<MkSGMLAnalyser> (*make)();
};

// The classes of the codes; a code not listed makes no analyser.
const ClassOfCode kClasses[] = {
    {101, &Make<MkClause>},
    {200, &Make<MkInternalModelGrp>},
    {103, &Make<MkProlog>},
    {124, &Make<MkKeywordChars>},
    {145, &Make<MkKeywordCharSeq>},
    {151, &Make<MkReservedPITarget>},
    {104, &Make<MkDeclaration>},
    {112, &Make<MkAttribValueSpec>},
    {115, &Make<MkDocInstanceSetXML>},
    {118, &Make<MkExternalIDDeclsXML>},
    {123, &Make<MkFuncChar>},
    {125, &Make<MkMinData>},
    {126, &Make<MkNameChar>},
    {127, &Make<MkNameStartChar>},
    {128, &Make<MkSGMLChar>},
    {134, &Make<MkSp>},
    {139, &Make<MkName>},
    {140, &Make<MkNumber>},
    {141, &Make<MkNameToken>},
    {142, &Make<MkNumberToken>},
    {116, &Make<MkDelimDataXML>},
    {120, &Make<MkDelimData>},
    {121, &Make<MkConnector>},
    {122, &Make<MkEe>},
    {132, &Make<MkOccurrence>},
    {135, &Make<MkReferenceEnd>},
    {136, &Make<MkCommentSGML>},
    {138, &Make<MkDataContent>},
    {152, &Make<MkCommentXML>},
    {154, &Make<MkPIData>},
    {105, &Make<MkDeclSet>},
    {106, &Make<MkExternalIDDeclsSGML>},
    {107, &Make<MkMajorDTDPart>},
    {110, &Make<MkDocInstanceSet>},
    {117, &Make<MkSDDValuesXML>},
    {129, &Make<MkSGMLData>},
    {130, &Make<MkSGMLStringData>},
    {137, &Make<MkDeclaredContent>},
    {144, &Make<MkDeclaredValueSGML>},
    {150, &Make<MkDeclaredContentXML>},
    {153, &Make<MkDeclaredValueXML>},
    {155, &Make<MkXCharRefXML>},
    {332, &Make<MkXReplaceableCharData>},
    {330, &Make<MkXDocInstanceSet>},
    {344, &Make<MkXContent>},
    {345, &Make<MkXMixedContent>},
    {346, &Make<MkXElementContent>},
    {351, &Make<MkXDataContent>},
    {362, &Make<MkXStartTagXML>},
    {363, &Make<MkXEndTagXML>},
    {365, &Make<MkXGeneralEntRefXML>},
    {367, &Make<MkXReplaceableCharDataXML>},
    {368, &Make<MkXAttribDataContentXML>},
    {369, &Make<MkXProcessingInstruction>},
    {301, &Make<MkXName>},
    {303, &Make<MkXNameGroup>},
    {304, &Make<MkXNameTokenGroup>},
    {305, &Make<MkXModelGroup>},
    {306, &Make<MkXElementDecl>},
    {307, &Make<MkXDocTypeDeclSGML>},
    {310, &Make<MkXEntityDecl>},
    {311, &Make<MkXProlog>},
    {314, &Make<MkXMinLit>},
    {315, &Make<MkXPubId>},
    {316, &Make<MkXSysId>},
    {317, &Make<MkXSysData>},
    {329, &Make<MkXDocTypeName>},
    {331, &Make<MkXMinData>},
    {348, &Make<MkXAttListDecl>},
    {349, &Make<MkXNotationDecl>},
    {360, &Make<MkXElementDeclXML>},
    {366, &Make<MkXDocTypeDeclXML>},
    {308, &Make<MkXParamEntityName>},
    {313, &Make<MkXReplaceableParamData>},
    {318, &Make<MkXParamEntRef>},
    {321, &Make<MkXExternalID>},
    {322, &Make<MkXCommentDecl>},
    {323, &Make<MkXDs>},
    {325, &Make<MkXMarkedSectionStart>},
    {319, &Make<MkXQuantitySet>},
    {320, &Make<MkXSGMLDecl>},
    {327, &Make<MkXShortRefDecl>},
    {328, &Make<MkXUseMapDecl>},
    {324, &Make<MkXCharRef>},
    {342, &Make<MkXStartTagSGML>},
    {343, &Make<MkXEndTagSGML>},
    {350, &Make<MkXGeneralEntRef>},
};

// The maker of each code below kCodes, from the table: a code is looked up at every check.
constexpr std::int32_t kCodes = 512;
using Maker = MkOwner<MkSGMLAnalyser> (*)();
// Built on the first call and kept until the program ends, so later calls only index it. The list
// is walked backwards: an entry nearer its top is written later and replaces one of the same code
// further down.
const std::array<Maker, kCodes>& MakerTable() {
  static const std::array<Maker, kCodes> table = [] {
    // The braces set each maker to null, which CreateParseObject takes to mean that the code has
    // no class.
    std::array<Maker, kCodes> made{};
    // The first entry of a code wins, as the table is read in order.
    for (auto it = std::rbegin(kClasses); it != std::rend(kClasses); ++it)
      if (it->code >= 0 && it->code < kCodes) made[static_cast<std::size_t>(it->code)] = it->make;
    return made;
  }();
  return table;
}

}  // namespace

MkParseClassMgr::MkParseClassMgr(MkVControl* owner, MkParseCoordinator* coordinator)
    : MkVControl(nullptr, 0, coordinator, nullptr, nullptr, owner, MkParseControl::kParseClassMgr) {}

void MkParseClassMgr::Init() {
  MkVControl::Init();
  // Entries and index sets are reset together, as the sets hold true only for the entries they
  // describe.
  for (Entry& entry : m_cache) entry = Entry{};
  m_pool.clear();
  ClearSets();
}

// Resets the index alone. The caller must empty the entries as well, or occupied ones would be
// listed as free.
void MkParseClassMgr::ClearSets() {
  m_free = AllEntries();
  m_setOfCode.fill(0);
  m_sets.clear();
}

// The lowest entry number in the set, or -1 for an empty set. Each word holds 64 entries: when
// word 0 is empty and bit 3 is the lowest one set in word 1, the answer is 1 * 64 + 3 = 67.
std::int32_t MkParseClassMgr::FirstOf(const EntrySet& set) {
  for (std::int32_t w = 0; w < kWords; ++w)
    if (set[static_cast<std::size_t>(w)] != 0) return w * 64 + std::countr_zero(set[static_cast<std::size_t>(w)]);
  return -1;
}

void MkParseClassMgr::Destroy() {
  // Both stores are emptied before the base is destroyed.
  ReleaseCache();
  DeletePool();
  MkVControl::Destroy();
}

// A nonzero `fresh` goes straight to the maker. A cached object comes back in the state it was
// returned in, since nothing here resets it. The result is null when the code has no class.
MkOwner<MkSGMLAnalyser> MkParseClassMgr::GetParseObject(std::int32_t code, std::int32_t fresh) {
  if (!fresh) {
    if (MkOwner<MkSGMLAnalyser> cached = TakeCached(code)) return cached;
  }
  return CreateParseObject(code);
}

// Compares by number, so a code changed in the table of classes must be changed here too.
bool MkParseClassMgr::OnlyGivesTokenBack(std::int32_t code) {
  // Declaration separators, content, mixed and element content, and replaceable character
  // data read in XML. (The SGML declaration's check keeps its text; a comment declaration's
  // check reads the comment's text.)
  for (const std::int32_t own : {323, 344, 345, 346, 367})
    if (code == own) return true;
  return false;
}

// Makes a new object even when one of the same code is waiting in the cache.
MkOwner<MkSGMLAnalyser> MkParseClassMgr::CreateIfCode(std::int32_t code) {
  if (code == 0) return nullptr;
  return CreateParseObject(code);
}

MkOwner<MkSGMLDataToken> MkParseClassMgr::NewToken() {
  // A pooled token comes out as it went in; nothing is cleared on the way.
  if (MkOwner<MkSGMLDataToken> token = PopToken()) return token;
  return MkMake<MkSGMLDataToken>(vcast<MkParseMgr>(GetOwner()));
}

void MkParseClassMgr::ReturnParseObject(MkOwner<MkSGMLAnalyser> object) {
  if (!object) return;
  // The object is filed under its own value, so it is found again only by a request for that same
  // code.
  const std::int32_t key = object->GetValue();
  const std::int32_t free = FirstOf(m_free);
  // A full cache: the object goes.
  if (free < 0) return;
  // An object of value 0 is kept here but not given out: its entry stays in the free set, and a
  // later return replaces it.
  Entry& entry = m_cache[static_cast<std::size_t>(free)];
  entry.code = key;
  entry.object = std::move(object);
  // An entry of code 0 reads as free, as it always has.
  if (key == 0) return;
  // The entry moves from the free set to the set of its code, the reverse of what TakeCached does.
  // Left in the free set, it would be overwritten by a later return.
  Exclude(m_free, free);
  if (EntrySet* set = EntriesOf(key, true)) Include(*set, free);
}

void MkParseClassMgr::PushToken(MkOwner<MkSGMLDataToken> token) {
  if (!token) return;
  if (PoolCount() >= kPoolSize) return;  // the owner ends it
  // Added at the back, where PopToken takes from, so the token pushed last is the first to be used
  // again.
  m_pool.push_back(std::move(token));
}

void MkParseClassMgr::ReleaseCache() {
  // Each entry is emptied whatever its code, as one of code 0 can still hold an object.
  for (Entry& entry : m_cache) {
    entry.object.reset();
    entry.code = 0;
  }
  ClearSets();
}

void MkParseClassMgr::DeletePool() { m_pool.clear(); }

MkOwner<MkSGMLAnalyser> MkParseClassMgr::TakeCached(std::int32_t code) {
  // Code 0 marks a free entry, so it cannot be asked for.
  if (code == 0) return nullptr;
  std::int32_t found = -1;
  EntrySet* set = EntriesOf(code, false);
  // An indexed code without a set has nothing cached, and the search ends there. A code outside
  // the indexed range is looked for entry by entry instead.
  if (set) {
    found = FirstOf(*set);
  } else if (code < 0 || code >= kIndexedCodes) {
    for (std::int32_t i = 0; i < kCacheSize && found < 0; ++i)
      if (m_cache[static_cast<std::size_t>(i)].code == code) found = i;
  }
  if (found < 0) return nullptr;
  Entry& entry = m_cache[static_cast<std::size_t>(found)];
  // The code, the set of the code and the free set change together, so that the entry can be
  // filled again at once.
  entry.code = 0;
  if (set) Exclude(*set, found);
  Include(m_free, found);
  // A member is not moved by a plain return, hence the explicit move; ownership passes to the
  // caller.
  return std::move(entry.object);
}

MkOwner<MkSGMLDataToken> MkParseClassMgr::PopToken() {
  if (m_pool.empty()) return nullptr;
  // Moved out first, because pop_back destroys what is left in the last place.
  MkOwner<MkSGMLDataToken> token = std::move(m_pool.back());
  m_pool.pop_back();
  return token;
}

MkOwner<MkSGMLAnalyser> MkParseClassMgr::CreateParseObject(std::int32_t code) {
  // Checked before the code is used as an index. A negative code or 512 gives null, and so does a
  // code in range that has no class, such as 102.
  if (code < 0 || code >= kCodes) return nullptr;
  const Maker make = MakerTable()[static_cast<std::size_t>(code)];
  return make ? make() : nullptr;
}

std::int32_t MkParseClassMgr::CachedCount() const {
  std::int32_t count = 0;
  // Counts by code, so an object kept under code 0 is left out.
  for (const Entry& entry : m_cache) count += entry.code != 0 ? 1 : 0;
  return count;
}
