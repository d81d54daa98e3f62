#include "parser/MkParseMgrML.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string_view>
#include <utility>

#include "dtd/MkAttListSet.h"
#include "dtd/MkAttributeMgr.h"
#include "dtd/MkNotationSet.h"
#include "dtd/MkDocEntSet.h"
#include "dtd/MkEddInfo.h"
#include "dtd/MkEntity.h"
#include "dtd/MkEntityListMgr.h"
#include "dtd/MkEntityMgr.h"
#include "dtd/MkExceptionSet.h"
#include "dtd/MkNotationMgr.h"
#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkMachineData.h"
#include "foundation/document/MkRef.h"
#include "foundation/files/MkEditorFile.h"
#include "parser/MkMainEntityRef.h"
#include "foundation/base/MkStream.h"
#include "kit/core/vsentinel.h"
#include "parser/MkCharReader.h"
#include "parser/MkDocParseContext.h"
#include "parser/MkParseClassMgr.h"
#include "parser/MkParseCodes.h"
#include "parser/MkXEndTag.h"
#include "syntax/MkCharClasses.h"

VK_DEFINE_CLASS(MkParseMgrML, MkParseMgr)

namespace {
// A UTF-8 byte-order mark marks the encoding; it is no character of the document.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

void AppendUTF8(std::string& out, std::uint32_t code) {
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (code >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

// The text of a file: UTF-8 as the tree holds it. A UTF-16 byte-order mark says the bytes are
// UTF-16, in the order it gives; the mark itself is no character. A surrogate without its pair
// keeps its own code, which the parse reports as a character XML does not allow; a last odd
// byte is kept as it is, for the same reason.
MkParseMgr::ReadAs TakeEncoding(std::string& text) {
  if (std::string_view(text).substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    text.erase(0, kByteOrderMark.size());
    return MkParseMgr::ReadAs::kUTF8Mark;
  }
  if (text.size() < 2) return MkParseMgr::ReadAs::kBytes;
  const auto b0 = static_cast<std::uint8_t>(text[0]);
  const auto b1 = static_cast<std::uint8_t>(text[1]);
  const bool little = b0 == 0xFF && b1 == 0xFE;
  if (!little && !(b0 == 0xFE && b1 == 0xFF)) return MkParseMgr::ReadAs::kBytes;
  std::string out;
  out.reserve(text.size());
  auto unit = [&](std::size_t at) {
    const auto lo = static_cast<std::uint8_t>(text[at + (little ? 0 : 1)]);
    const auto hi = static_cast<std::uint8_t>(text[at + (little ? 1 : 0)]);
    return static_cast<std::uint32_t>(hi << 8 | lo);
  };
  std::size_t at = 2;
  for (; at + 1 < text.size(); at += 2) {
    std::uint32_t code = unit(at);
    if (code >= 0xD800 && code <= 0xDBFF && at + 3 < text.size()) {
      const std::uint32_t low = unit(at + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        at += 2;
      }
    }
    AppendUTF8(out, code);
  }
  if (at < text.size()) out.push_back(text[at]);
  text = std::move(out);
  return MkParseMgr::ReadAs::kUTF16Mark;
}
}  // namespace

void MkParseMgrML::Init() {
  MkParseMgr::Init();
  m_entityList = nullptr;
  m_entityName.reset();
  m_context.reset();
}

void MkParseMgrML::Destroy() {
  // The modes of an SGML parse hold the context: they go with the parse's controls first.
  MkParseMgr::Destroy();
  m_context.reset();
  m_entityList = nullptr;
  m_entityName.reset();
}

void MkParseMgrML::Machine(std::int32_t command) {
  if (command == MkParseCmd::kInstanceBegins) {
    BeginInstance();
    return;
  }
  MkParseMgr::Machine(command);
}

void MkParseMgrML::CreateControls() {
  MkParseMgr::CreateControls();
  Register(MkMake<MkParseClassMgr>(this, GetCoordinator()));
  Register(MkMake<MkCharReader>(GetCoordinator(), this));
}

void MkParseMgrML::CreateDefinitions() {
  MkParseMgr::CreateDefinitions();
  MkEddInfo* definitions = GetDefinitions();
  auto entities = MkMake<MkEntityListMgr>(nullptr, definitions ? definitions->GetDocEntSet() : nullptr,
                                          static_cast<MkEntitySet*>(nullptr));
  GetAdministrator()->AddClient(MkParseControl::kEntityListMgr, entities.get());
  m_entityList = Register(std::move(entities));
  // References the entity stack opens resolve through the parse's entity sets.
  if (MkEntityMgr* stack = GetEntityMgr()) stack->SetEntityListMgr(m_entityList);
  CreateLanguageManagers();
}

void MkParseMgrML::SetUpTextEntity(std::string_view text) {
  MkEntityMgr* stack = GetEntityMgr();
  if (!stack) return;
  std::string bytes(text);
  NoteReadAs(TakeEncoding(bytes));
  MkHandle handle{std::string_view(bytes)};
  m_entityName.reset(new MkHandle(kTextEntityName));
  stack->PushEntry(&handle, MkAdopt(new MkRef(m_entityName.get(), MkEntity::kKindGeneral, nullptr, 0)), nullptr, 1);
  SetTotal(static_cast<std::int32_t>(bytes.size()));
}

void MkParseMgrML::SetUpMainEntity(MkMultiFile* file, MkStream* stream) {
  MkEntityMgr* stack = GetEntityMgr();
  if (!stack) return;
  auto text = std::make_unique<std::string>();
  if (stream) {
    // Sized from the stream, the bytes are read once into their place: a large file is
    // neither regrown nor copied on its way to the entity text.
    constexpr std::int64_t kChunk = std::int64_t{1} << 16;
    constexpr std::int64_t kLargestRead = std::numeric_limits<std::int32_t>::max();
    const std::int64_t left = stream->BytesLeft();
    // One byte over, so that the read which finds the end needs no more room.
    if (left > 0 && left < kLargestRead) text->reserve(static_cast<std::size_t>(left) + 1);
    for (;;) {
      const std::size_t at = text->size();
      const auto room = static_cast<std::int64_t>(text->capacity() - at);
      const auto wanted = static_cast<std::int32_t>(room > 0 ? std::min(room, kLargestRead) : kChunk);
      text->resize(at + static_cast<std::size_t>(wanted));
      const std::int32_t n = stream->ReadBytes(text->data() + at, wanted);
      text->resize(at + static_cast<std::size_t>(std::max(n, 0)));
      if (n <= 0) break;
    }
  }
  NoteReadAs(TakeEncoding(*text));
  const auto length = static_cast<std::int32_t>(text->size());
  auto handle = MkMake<MkHandle>(std::move(text));
  m_entityName.reset(new MkHandle(kMainEntityName));
  auto reference = MkAdopt<MkFileRef>(new MkMainEntityRef(file));
  reference->SetEntityName(m_entityName.get());
  reference->SetKind(MkEntity::kKindGeneral);
  stack->PushEntryTaking(std::move(handle), std::move(reference), 1);
  SetTotal(length);
  // What the read adds to no declared set (the entities it supplies, the links) is the file's:
  // the file keeps and saves it, and a file read into another document brings it along.
  if (auto* editor = vcast<MkEditorFile>(file); editor && m_entityList)
    if (MkEntitySet* set = editor->GetEntitySet()) m_entityList->SetCurrentEntitySet(set);
}

void MkParseMgrML::SetUp(MkMultiFile* file, MkStream* stream, std::int32_t syntaxKind) {
  SetDocumentName(file ? file->GetFileNamePart() : std::string());
  SetUpCoordination();
  SetSyntaxKind(syntaxKind);
  CreateControls();
  CreateDefinitions();
  SetUpMainEntity(file, stream);
  NotifySetUp();
}

void MkParseMgrML::SetUpFromText(std::string_view text, std::int32_t syntaxKind) {
  SetUpCoordination();
  SetSyntaxKind(syntaxKind);
  CreateControls();
  CreateDefinitions();
  SetUpTextEntity(text);
  NotifySetUp();
}

void MkParseMgrML::BeginInstance() {
  m_context = MkMake<MkDocParseContext>(this);
  m_context->SetDefinition(GetStartDefinition(), this);
}

bool MkParseMgrML::InputConsumed() {
  MkEntityMgr* stack = GetEntityMgr();
  if (!stack || !stack->IsAtRoot()) return false;
  if (stack->AtEndOfCurrent()) return true;
  auto* reader = vcast<MkCharReader>(FindParseControl(MkParseControl::kCharReader));
  if (!reader) return false;
  const std::uint16_t separators[] = {MkCharClass::kSpace, MkCharClass::kSepChar, MkCharClass::kRS,
                                      MkCharClass::kRE};
  std::int32_t n = 0;
  return reader->CountInClassList(n, separators, 4) == MkCharReader::kInputEnd;
}

void MkParseMgrML::CheckParseResult(MkMachineData* result) {
  std::int32_t flag = 0;
  const std::int32_t base = MkClause::SplitResultFlags(result ? result->GetNumber() : 0, flag);
  const bool matched = base == MkClauseResult::kMatched || base == MkClauseResult::kComplete ||
                       base == MkClauseResult::kMatchedOnce;
  if (matched && InputConsumed()) {
    MkEddInfo* definitions = GetDefinitions();
    MkExceptionSet* elements = definitions ? definitions->GetElementSet() : nullptr;
    const std::int32_t root = elements ? elements->GetRootElementId() : kMkUnset;
    // A declared document element is not the element itself: an input cut short in its
    // prolog, or whose instance a literal ran away with, holds none and must not open empty.
    const bool hasInstance = IsFragment() || TopUnitCount() > 0;
    if (root != kMkUnset && root != 0 && hasInstance) {
      CloseOpenElements();
      CompleteParse(static_cast<std::int16_t>(base));
    }
    MkShowMessage(kNoContentText);
  }
  MkNode* node = nullptr;
  std::int32_t position = 0;
  GetFurthest(node, position);
  FailParse(MkMake<MkSGMLErr>(MkSeverity::kFatal, MkReportType::kSyntaxFault, MkParseError::kSyntaxFault, node,
                              position, this));
}

MkOwner<MkXEndTag> MkParseMgrML::NewEndTagCheck() {
  return MkMake<MkXEndTag>();
}

void MkParseMgrML::CloseOpenElements() {
  if (IsFragment() || !GetDocParseContext()) return;
  MkOwner<MkXEndTag> check = NewEndTagCheck();
  check->Setup(nullptr, GetCoordinator(), GetRootClause());
  check->CloseAtDocumentEnd();
}

void MkParseMgrML::CreateAttributeAndNotationMgrs(MkDocSyntaxMgr* syntax) {
  MkEddInfo* definitions = GetDefinitions();
  MkEntityListMgr* entities = GetEntityListMgr();
  auto attributes = IsFragment() && definitions
                        ? MkMake<MkAttributeMgr>(definitions->GetAttListSet(), syntax, entities)
                        : MkMake<MkAttributeMgr>(syntax, entities);
  GetAdministrator()->AddClient(MkParseControl::kAttributeMgr, attributes.get());
  // A new document's definitions keep the sets the managers fill; the managers work on.
  if (!IsFragment() && definitions) definitions->SetAttListSet(MkAdopt(attributes->TakeAttListSet()));
  Register(std::move(attributes));
  auto notations = IsFragment() && definitions ? MkMake<MkNotationMgr>(definitions->GetNotationSet())
                                               : MkMake<MkNotationMgr>();
  GetAdministrator()->AddClient(MkParseControl::kNotationMgr, notations.get());
  if (!IsFragment() && definitions) definitions->SetNotationSet(notations->TakeNotations());
  Register(std::move(notations));
  if (definitions && entities && definitions->GetDocEntSet())
    entities->SetCurrentEntitySet(definitions->GetDocEntSet()->SetAt(1));
}
