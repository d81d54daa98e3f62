/*
 * Answers which character class an 8-bit code has, from a table with one word of flag bits per
 * code. A code may be linked to another, so queries first go through Resolve to the code that
 * holds the flags; those that take the code by reference overwrite it with that target, and
 * callers that need the original pass a copy. Function, name and basic classes are separate sets
 * of bits, and ClassOfResolved decides which wins. Classify and FirstCodeOfClass keep their
 * answers, so whatever changes flags or links must call ForgetClasses.
 */
#include "syntax/MkCharVerify.h"

#include <algorithm>
#include <bit>

#include "foundation/base/MkHandle.h"
#include "foundation/base/MkObjectFactory.h"
#include "kit/core/vassert.h"
#include "syntax/MkCharClasses.h"
#include "syntax/MkDelimiters.h"
#include "syntax/MkDocSyntax.h"
#include "syntax/MkSGMLDelimiter.h"
#include "syntax/MkSyntaxClassIds.h"

VK_DEFINE_CLASS(MkCharVerify, MkSharedData)

static MkClassIdRegistrar s_idCharVerify{MkSyntaxClassId::kCharVerify, &MkMakeObject<MkCharVerify>};

using namespace MkCharClass;

namespace {

// The group lists in stored order: 101 name character, 102 name start, 103 digit, 104 function
// character, 105 minimum data, 106 separator.
constexpr std::array<std::uint16_t, 34> kGroupMembers{
    kLCLetter, kUCLetter, kLCNmStrt, kUCNmStrt, kDigit, kLCNmChar, kUCNmChar, 275, 276,  // 101
    kLCLetter, kUCLetter, kLCNmStrt, kUCNmStrt, 276,                                     // 102
    kDigit,                                                                             // 103
    kRE, kRS, kSpace, kSepChar, kMSOChar, kMSIChar, kMSSChar, kFunChar,                 // 104
    kRS, kRE, kSpace, kLCLetter, kUCLetter, kDigit, kSpecial,                           // 105
    kRE, kRS, kSpace, kSepChar,                                                         // 106
};

// A link chain longer than the table goes round in a circle.
constexpr int kMaxLinks = MkCharVerify::kCodes;

}  // namespace

void MkCharVerify::Init() {
  MkSharedData::Init();
  m_delimiters = nullptr;
  m_setting = 3;
  SetGroupLists();
  ClearTable();
  FillDefaults();
}

void MkCharVerify::Destroy() {
  ClearTable();
  m_delimiters = nullptr;
  MkSharedData::Destroy();
}

// Empties flags, names, links and attached objects together with the kept answers; the group
// lists, the setting and the delimiters stay.
void MkCharVerify::ClearTable() {
  m_highest = 0;
  m_flags.fill(0);
  ForgetClasses();
  for (Record& record : m_records) {
    record.object.reset();
    record.name.reset();
    record.link = 0;
  }
}

std::int16_t MkCharVerify::GetClassId() const { return MkSyntaxClassId::kCharVerify; }

void MkCharVerify::UpdateDelimiterChars() { MarkDelimiterChars(); }

void MkCharVerify::SetGroupLists() { m_groups = kGroupMembers; }

// Each pair is the start and length of a group's run in kGroupMembers. The runs follow one
// another, 9 + 5 + 1 + 8 + 7 + 4 = 34, so adding a member to one moves the start of those after
// it. An unknown group gets an empty run.
MkCharVerify::Group MkCharVerify::GroupSpan(std::int16_t group) {
  switch (group) {
    case 101: return {0, 9};
    case 102: return {9, 5};
    case 103: return {14, 1};
    case 104: return {15, 8};
    case 105: return {23, 7};
    case 106: return {30, 4};
    default: return {0, 0};
  }
}

// Returns the code where the search stopped, which may not be the one given; status tells why it
// stopped.
std::uint8_t MkCharVerify::Resolve(std::uint8_t code, std::uint16_t& status) {
  status = kOrdinary;
  for (int step = 0; step <= kMaxLinks; ++step) {
    std::uint32_t word = m_flags[code];
    if (word == 0) {
      status = kNonSGML;
      return code;
    }
    // These bits are tested before the link, so a linked code that is also non-SGML or has an
    // object answers for itself.
    if (word & kNonSGMLBit) {
      status = kNonSGMLStatus;
      return code;
    }
    if (word & kObjectBit) {
      status = kAttachedObject;
      return code;
    }
    if (!(word & kLinkedBit)) return code;
    code = m_records[code].link;
  }
  // Reached only when the links run in a circle, as with two codes linked to each other.
  status = kNonSGML;
  return code;
}

std::uint32_t MkCharVerify::FlagsOf(std::uint8_t& code) {
  std::uint16_t status;
  code = Resolve(code, status);
  return m_flags[code];
}

// An undefined code, or one whose links go round in a circle, answers kNonSGML and is left as it
// was. In the other cases code comes back as the link's target, because ClassOfResolved resolves
// it too.
std::uint16_t MkCharVerify::ClassOf(std::uint8_t& code, std::int32_t functionFirst) {
  std::uint16_t status;
  std::uint8_t target = Resolve(code, status);
  if (status == kOrdinary) code = target;
  if (status == kNonSGML) return kNonSGML;
  return ClassOfResolved(code, functionFirst);
}

std::uint16_t MkCharVerify::Classify(std::uint8_t& code) {
  std::uint32_t& known = m_classified[code];
  if (!known) {
    std::uint8_t resolved = code;
    const std::uint16_t charClass = ClassOf(resolved, 1);
    // One word holds the class in bits 0 to 15, the resolved code in bits 16 to 23 and the known
    // bit, which marks the entry as filled. For an unlinked 'a' (97) of class 253 the lower part
    // is 0x6100FD, and the two casts below take out 97 and 253.
    known = kClassKnownBit | (std::uint32_t{resolved} << 16) | charClass;
    m_classesKept = true;
  }
  code = static_cast<std::uint8_t>(known >> 16);
  return static_cast<std::uint16_t>(known);
}

// The lowest code with the name wins. Zero also stands for not found, so a name given to code 0
// cannot be told from a missing one.
std::uint8_t MkCharVerify::CodeOfName(const MkHandle* name) {
  if (!name) return 0;
  for (int c = 0; c < kCodes; ++c) {
    const MkHandle* mine = m_records[c].name.get();
    if (mine && mine->Compare(name) == 0) return static_cast<std::uint8_t>(c);
  }
  return 0;
}

// Knows function classes only; for a letter or name class the bit is 0 and so is the answer. After
// FillCommon, kRE gives 13.
std::uint8_t MkCharVerify::FirstCodeOfClass(std::uint16_t charClass) {
  std::uint32_t bit = FunctionBit(charClass);
  if (bit == 0) return 0;
  const bool kept = charClass >= kDataChar && charClass <= kMSSChar;
  // The classes kDataChar to kMSSChar, 261 to 270, have slots 0 to 9, so kRE is kept in slot 2. An
  // answer of 0 for a class without codes is kept as well.
  if (kept && m_firstOfClass[charClass - kDataChar] != kFirstCodeUnknown)
    return static_cast<std::uint8_t>(m_firstOfClass[charClass - kDataChar]);
  std::uint8_t first = 0;
  for (int c = 0; c < kCodes; ++c) {
    auto code = static_cast<std::uint8_t>(c);
    // FlagsOf may move code to its target, so the loop's own c is returned: a code linked to a
    // record end counts as one itself.
    if (FlagsOf(code) & bit) {
      first = static_cast<std::uint8_t>(c);
      break;
    }
  }
  if (kept) {
    m_firstOfClass[charClass - kDataChar] = first;
    m_classesKept = true;
  }
  return first;
}

MkSGMLDelimiter* MkCharVerify::LongestDelimiter(MkHandle* text, std::uint8_t c) {
  // Asked of the owner at first use and then kept until Init or Destroy; while the owner has none,
  // each call asks again.
  if (!m_delimiters) m_delimiters = OwnerDelimiters();
  return m_delimiters ? m_delimiters->LongestMatchAfter(text, c) : nullptr;
}

std::int32_t MkCharVerify::LongestDelimiterLength() {
  if (!m_delimiters) m_delimiters = OwnerDelimiters();
  // Asked at every delimiter character a parse reads: one walk, not a search per entry.
  return m_delimiters ? m_delimiters->LongestLength() : 0;
}

// Without delimiters the answer is true, so it can rule a role out but does not prove a match.
bool MkCharVerify::DelimiterMayBeginWith(std::int32_t role, std::uint8_t c) {
  if (!m_delimiters) m_delimiters = OwnerDelimiters();
  return !m_delimiters || m_delimiters->RoleMayBeginWith(role, c);
}

void MkCharVerify::MarkDelimiterChars() {
  if (!m_delimiters) m_delimiters = OwnerDelimiters();
  if (!m_delimiters) return;
  // Entries are read until At answers null, and the characters of a string are numbered from 1.
  for (std::int32_t i = 0;; ++i) {
    MkSGMLDelimiter* entry = m_delimiters->At(i);
    if (!entry) break;
    MkHandle* string = entry->GetString();
    std::int32_t length = string ? string->Length() : 0;
    // Each character of a delimiter is marked, not just the first: "<!--" marks '<', '!' and '-'.
    // The new class replaces the old function class, and the null name removes the code's name.
    for (std::int32_t k = 1; k <= length; ++k)
      SetFunctionClass(static_cast<std::uint8_t>(string->CharAt(k)), kDelimChar, nullptr);
  }
}

bool MkCharVerify::IsDelimiterChar(std::uint8_t& code) { return (FlagsOf(code) & kDelimCharBit) != 0; }

bool MkCharVerify::IsFunctionChar(std::uint8_t& code) { return (FlagsOf(code) & kFunctionBits) != 0; }

bool MkCharVerify::IsSeparatorChar(std::uint8_t& code) {
  return (FlagsOf(code) & (kREBit | kRSBit | kSpaceBit | kSepCharBit)) != 0;
}

bool MkCharVerify::IsSignificantChar(std::uint8_t& code) {
  std::uint32_t word = FlagsOf(code);
  if (word == 0 || (word & (kNonSGMLBit | kObjectBit))) return false;
  // A shunned code counts only if it has a function: after FillCommon the tab (9) is significant
  // and code 1 is not.
  return !((word & kShunnedBit) && !(word & kFunctionBits));
}

bool MkCharVerify::IsInGroup(std::int16_t group, std::uint8_t code) {
  Group span = GroupSpan(group);
  // With functionFirst 0 the name class goes before the function class, so a '-' that was marked
  // as a delimiter character is still found as a name character in group 101.
  return span.length > 0 && ClassInList(m_groups.data() + span.first, span.length, 0, code);
}

bool MkCharVerify::ClassInList(const std::uint16_t* list, std::int32_t length, std::int32_t functionFirst,
                               std::uint8_t code) {
  if (!list) return false;
  std::uint16_t found = ClassOf(code, functionFirst);
  // A negative length is taken as an empty list.
  return std::find(list, list + std::max(length, 0), found) != list + std::max(length, 0);
}

bool MkCharVerify::GroupHasClass(std::int16_t group, std::uint16_t charClass) {
  Group span = GroupSpan(group);
  const std::uint16_t* list = m_groups.data() + span.first;
  return std::find(list, list + span.length, charClass) != list + span.length;
}

// Replaces the whole word, links and other bits included. The setters that add or change single
// classes do not raise m_highest; this one does.
void MkCharVerify::SetFlags(std::uint8_t code, std::uint32_t word) {
  m_flags[code] = word;
  ForgetClasses();
  m_highest = std::max<std::int32_t>(m_highest, code);
}

std::int32_t MkCharVerify::HighestCode() { return m_highest; }

// Stores only the target: Resolve follows it when the code's word also has kLinkedBit, which is
// not set here. A link to itself is ignored.
void MkCharVerify::SetLink(std::uint8_t code, std::uint8_t target) {
  if (target != code) m_records[code].link = target;
  ForgetClasses();
}

void MkCharVerify::AttachObject(std::uint8_t code, MkBasicData* object) {
  if (!object) return;
  // The table keeps its own clone, so the caller's object remains the caller's.
  m_records[code].object = MkAdopt(object->Clone());
  m_flags[code] |= kObjectBit;
  ForgetClasses();
}

void MkCharVerify::SetNonSGML(std::uint8_t code) {
  m_flags[code] |= kNonSGMLBit;
  ForgetClasses();
}

void MkCharVerify::SetShunned(std::uint8_t code, std::int32_t on) {
  if (on != 0)
    m_flags[code] |= kShunnedBit;
  else
    m_flags[code] &= ~kShunnedBit;
  ForgetClasses();
}

bool MkCharVerify::IsShunned(std::uint8_t code) { return (FlagsOf(code) & kShunnedBit) != 0; }

// Names play no part in the classes, so the kept answers stay valid.
void MkCharVerify::SetName(std::uint8_t code, const MkHandle* name) {
  // The copy is made first: the name may be the stored one.
  MkOwner<MkHandle> copy = MkAdopt(name ? const_cast<MkHandle*>(name)->Clone() : nullptr);
  m_records[code].name = std::move(copy);
}

MkHandle* MkCharVerify::NameOf(std::uint8_t code) { return m_records[code].name.get(); }

// Adds to the classes already there; a class that is not a basic one adds no bit.
void MkCharVerify::AddBasicClass(std::uint8_t code, std::uint16_t charClass) {
  m_flags[code] |= BasicBit(charClass);
  ForgetClasses();
}

void MkCharVerify::SetFunctionClass(std::uint8_t code, std::uint16_t charClass, const MkHandle* name) {
  std::uint8_t probe = code;
  std::uint16_t now = FunctionClass(probe);
  std::uint32_t word = m_flags[code];
  // The old class is taken out first, so '<' going from kDataChar to kDelimChar ends with one
  // function bit. With no old class the bit is 0 and nothing is cleared.
  word &= ~FunctionBit(now);
  word |= FunctionBit(charClass);
  // FunctionClass answers the first bit it finds: a second would go unseen. A linked code's
  // own word may keep a bit its target's class did not clear.
  VAREK_ASSERT((word & kLinkedBit) || std::popcount(word & kFunctionBits) <= 1);
  m_flags[code] = word;
  ForgetClasses();
  SetName(code, name);
}

// A code may hold several name classes; NameClass then answers by its order of tests, so '-' with
// both kLCNmChar and kUCNmChar gives kLCNmChar.
void MkCharVerify::AddNameClass(std::uint8_t code, std::uint16_t charClass) {
  m_flags[code] |= NameBit(charClass);
  ForgetClasses();
}

std::uint16_t MkCharVerify::BasicClass(std::uint8_t& code) {
  std::uint32_t word = FlagsOf(code);
  if (word & kDigitBit) return kDigit;
  if (word & kLCLetterBit) return kLCLetter;
  if (word & kUCLetterBit) return kUCLetter;
  if (word & kSpecialBit) return kSpecial;
  // A code without a basic class answers with its function class, so the result need not be a
  // basic one.
  return FunctionClass(code);
}

std::uint16_t MkCharVerify::FunctionClass(std::uint8_t& code) {
  std::uint32_t word = FlagsOf(code);
  if (word & kDataCharBit) return kDataChar;
  if (word & kDelimCharBit) return kDelimChar;
  if (word & kSepCharBit) return kSepChar;
  if (word & kSpaceBit) return kSpace;
  if (word & kREBit) return kRE;
  if (word & kRSBit) return kRS;
  if (word & kMSICharBit) return kMSIChar;
  if (word & kMSOCharBit) return kMSOChar;
  if (word & kMSSCharBit) return kMSSChar;
  if (word & kFunCharBit) return kFunChar;
  return kNoClass;
}

std::uint16_t MkCharVerify::NameClass(std::uint8_t& code) {
  std::uint32_t word = FlagsOf(code);
  if (word & kLCNmCharBit) return kLCNmChar;
  if (word & kLCNmStrtBit) return kLCNmStrt;
  if (word & kUCNmCharBit) return kUCNmChar;
  if (word & kUCNmStrtBit) return kUCNmStrt;
  return kNoClass;
}

// For a '-' marked as a delimiter character the answer is kDelimChar when functionFirst is set and
// kLCNmChar when it is not.
std::uint16_t MkCharVerify::ClassOfResolved(std::uint8_t& code, std::int32_t functionFirst) {
  std::uint32_t word = FlagsOf(code);
  std::uint16_t result = kNoClass;
  // Once set here, the result is not replaced further down: non-SGML goes before an attached
  // object, and both before the other classes.
  if (word & kNonSGMLBit)
    result = kNonSGML;
  else if (word & kObjectBit)
    result = kAttachedObject;
  if (functionFirst && result == kNoClass) {
    std::uint16_t function = FunctionClass(code);
    if (function != kNoClass) {
      result = function;
      // kFunChar is the one function class that gives way to a name class.
      if (function == kFunChar) {
        std::uint16_t name = NameClass(code);
        if (name != kNoClass) result = name;
      }
    }
  }
  if (result == kNoClass) {
    result = NameClass(code);
    if (result == kNoClass) result = BasicClass(code);
  }
  // Shunned is the answer only when nothing else applies: after FillCommon code 1 gives kShunned,
  // while 13, also shunned, gives kRE with either order.
  if (result == kNoClass && (word & kShunnedBit)) result = kShunned;
  if (result == kNoClass) result = kNonSGML;
  return result;
}

// Adds nothing, so a table just cleared keeps its zero words, which classify as kNonSGML.
void MkCharVerify::FillDefaults() {}

void MkCharVerify::SetSetting(std::int32_t value) { m_setting = value; }

std::int32_t MkCharVerify::GetSetting() { return m_setting; }

std::uint32_t MkCharVerify::FunctionBit(std::uint16_t charClass) {
  switch (charClass) {
    case kDataChar: return kDataCharBit;
    case kDelimChar: return kDelimCharBit;
    case kRE: return kREBit;
    case kRS: return kRSBit;
    case kSpace: return kSpaceBit;
    case kSepChar: return kSepCharBit;
    case kFunChar: return kFunCharBit;
    case kMSIChar: return kMSICharBit;
    case kMSOChar: return kMSOCharBit;
    case kMSSChar: return kMSSCharBit;
    default: return 0;
  }
}

std::uint32_t MkCharVerify::NameBit(std::uint16_t charClass) {
  switch (charClass) {
    case kLCNmChar: return kLCNmCharBit;
    case kLCNmStrt: return kLCNmStrtBit;
    case kUCNmChar: return kUCNmCharBit;
    case kUCNmStrt: return kUCNmStrtBit;
    default: return 0;
  }
}

std::uint32_t MkCharVerify::BasicBit(std::uint16_t charClass) {
  switch (charClass) {
    case kDigit: return kDigitBit;
    case kLCLetter: return kLCLetterBit;
    case kSpecial: return kSpecialBit;
    case kUCLetter: return kUCLetterBit;
    default: return 0;
  }
}

// Null when the owner is no MkDocSyntax; callers then do without delimiters.
MkDelimiters* MkCharVerify::OwnerDelimiters() {
  auto* syntax = vcast<MkDocSyntax>(GetOwner());
  return syntax ? syntax->GetDelimiters() : nullptr;
}

MkCharVerify::Filled MkCharVerify::KeepFill() const {
  Filled filled;
  filled.flags = m_flags;
  filled.highest = m_highest;
  for (int c = 0; c < kCodes; ++c) {
    const Record& record = m_records[static_cast<std::size_t>(c)];
    // Filled has room for flags, names and the highest code only, so a table with objects or links
    // cannot be kept this way.
    VAREK_ASSERT(!record.object && record.link == 0);
    if (const std::string* name = record.name ? record.name->GetText() : nullptr)
      filled.names.emplace_back(static_cast<std::uint8_t>(c), *name);
  }
  return filled;
}

// Meant for a cleared table: names that the fill does not hold, links and objects are left as they
// are.
void MkCharVerify::TakeFill(const Filled& filled) {
  m_flags = filled.flags;
  m_highest = filled.highest;
  for (const auto& [code, name] : filled.names) m_records[code].name = MkMake<MkHandle>(std::string_view(name));
  ForgetClasses();
}

void MkCharVerify::FillCommon(bool xml) {
  // Clears codes 0 to 128 before the classes are added, so delimiter marks made on them earlier
  // are lost and MarkDelimiterChars has to come after this.
  for (int c = 0; c <= 128; ++c) SetFlags(static_cast<std::uint8_t>(c), 0);
  for (int c = '0'; c <= '9'; ++c) AddBasicClass(static_cast<std::uint8_t>(c), kDigit);
  for (int c = 'a'; c <= 'z'; ++c) AddBasicClass(static_cast<std::uint8_t>(c), kLCLetter);
  for (int c = 'A'; c <= 'Z'; ++c) AddBasicClass(static_cast<std::uint8_t>(c), kUCLetter);
  for (char c : std::string_view("'()+,-./:=?")) AddBasicClass(static_cast<std::uint8_t>(c), kSpecial);

  // Includes 9, 10 and 13, which get their function classes below and are then classed by those.
  for (int c = 0; c <= 31; ++c) SetShunned(static_cast<std::uint8_t>(c), 1);
  SetShunned(127, 1);
  SetShunned(128, 1);
  SetNonSGML(128);

  const MkHandle re("RE"), rs("RS"), space("SPACE"), tab("TAB");
  SetFunctionClass(13, kRE, &re);
  SetFunctionClass(10, kRS, &rs);
  SetFunctionClass(32, kSpace, &space);
  SetFunctionClass(9, kSepChar, &tab);

  for (std::uint8_t c : {std::uint8_t('-'), std::uint8_t('.')}) {
    AddNameClass(c, kLCNmChar);
    AddNameClass(c, kUCNmChar);
  }
  // Only in XML are ':' and '_' name starts; otherwise the loop below finds no name class on them
  // and makes them data characters.
  if (xml) {
    for (std::uint8_t c : {std::uint8_t(':'), std::uint8_t('_')}) {
      AddNameClass(c, kLCNmStrt);
      AddNameClass(c, kUCNmStrt);
    }
  }

  // Gives kDataChar to what is left: '<' and '(' get it, while 'a', '5', '-', the space and the
  // control codes are passed over. It must run last, since it depends on the classes set above.
  for (int c = 0; c <= 128; ++c) {
    auto code = static_cast<std::uint8_t>(c);
    std::uint8_t probe = code;
    std::uint16_t status;
    Resolve(code, status);
    std::uint16_t basic = BasicClass(probe);
    // The queries may overwrite their argument with a link's target, so probe is set back before
    // each one.
    probe = code;
    if (IsDelimiterChar(probe) || IsShunned(code)) continue;
    probe = code;
    if (NameClass(probe) != kNoClass) continue;
    probe = code;
    if (FunctionClass(probe) != kNoClass) continue;
    if (basic == kLCLetter || basic == kUCLetter || basic == kDigit || status == kNonSGMLStatus) continue;
    SetFunctionClass(code, kDataChar, nullptr);
  }
  // Code 255 is a character like the others above 128.
  for (int c = 129; c < kCodes; ++c) SetFunctionClass(static_cast<std::uint8_t>(c), kDataChar, nullptr);
}
