/*
 * Splits a byte stream into tokens at commas and line ends and builds a DTD model from them in one
 * forward pass. Bytes go through a one-byte read-ahead into raw tokens; NextToken drops empty ones
 * and comments, and the Require methods turn a missing or malformed token into a raise.
 * ReadContents drives this in the fixed order of the format, so a token read too many or too few
 * would shift the meaning of those after it. Init must have made the model and the element list
 * first, and one object reads successfully only once, because the document then takes the model.
 */
#include "foundation/files/MkDummyFileParser.h"

#include "dtd/MkDocEntSet.h"
#include "dtd/MkEddInfo.h"
#include "dtd/MkElement.h"
#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkItem.h"
#include "foundation/base/MkList.h"
#include "foundation/document/MkDataDoc.h"
#include "foundation/ports/MkFileCommands.h"
#include "kit/core/vexception.h"
#include "syntax/MkDocSyntax.h"

VK_DEFINE_CLASS(MkDummyFileParser, MkEditorFile)

namespace {
constexpr std::uint8_t kDummyFileParserCR = 13;
constexpr std::uint8_t kDummyFileParserLF = 10;
constexpr char kSeparator = ',';
constexpr char kCommentMark = '*';
}  // namespace

// Out of line: the owners of the model and the list need the whole classes.
MkDummyFileParser::MkDummyFileParser() = default;

void MkDummyFileParser::Init() {
  MkEditorFile::Init();
  m_unclaimedModel = MkMake<MkEddInfo>();
  m_model = m_unclaimedModel.get();
  m_elements = MkMake<MkIList>();
  m_pendingByte = false;
}

// The list goes before the model because its entries point at the model's elements. m_model is
// only a second pointer to the model and is cleared, not deleted.
void MkDummyFileParser::Destroy() {
  m_elements.reset();  // the entries go, the elements are the model's
  m_unclaimedModel.reset();
  m_model = nullptr;
  MkEditorFile::Destroy();
}

bool MkDummyFileParser::NextByte(std::uint8_t& byte) {
  if (m_pendingByte) {
    m_pendingByte = false;
    byte = m_pending;
    return true;
  }
  return ReadBytes(&byte, 1) == 1;
}

MkDummyFileParser::TokenEnd MkDummyFileParser::ReadRaw(std::string& token) {
  token.clear();
  std::uint8_t byte = 0;
  while (NextByte(byte)) {
    if (byte == kSeparator) return TokenEnd::Separator;
    if (byte == kDummyFileParserCR) {
      SkipLineFeed();
      return TokenEnd::LineEnd;
    }
    token.push_back(static_cast<char>(byte));
  }
  // The bytes gathered so far stay in the token, so the last one needs no comma or CR: "A,B" gives
  // B here, and the next call gives an empty token.
  return TokenEnd::Data;
}

void MkDummyFileParser::SkipLineFeed() {
  std::uint8_t next = 0;
  if (!NextByte(next) || next == kDummyFileParserLF) return;
  // A lone CR also ends a line, so the byte after it belongs to the next token and is kept for
  // NextByte.
  m_pending = next;
  m_pendingByte = true;
}

MkDummyFileParser::TokenEnd MkDummyFileParser::SkipToLineEnd() {
  std::uint8_t byte = 0;
  while (NextByte(byte)) {
    if (byte != kDummyFileParserCR) continue;
    SkipLineFeed();
    return TokenEnd::LineEnd;
  }
  return TokenEnd::Data;
}

// Empty tokens are skipped, so blank lines and doubled commas carry no value. With "A,,*x,y", CR,
// LF, "B" the calls give "A " and "B ", then false.
bool MkDummyFileParser::NextToken(std::string& token) {
  for (;;) {
    TokenEnd end = ReadRaw(token);
    if (!token.empty() && token.front() == kCommentMark) {
      // A comment runs to the end of its line, separators and all.
      if (end == TokenEnd::Separator) end = SkipToLineEnd();
      token.clear();
    }
    if (!token.empty()) {
      token.push_back(' ');
      return true;
    }
    if (end == TokenEnd::Data) return false;
  }
}

std::string MkDummyFileParser::RequireToken(const char* what) {
  std::string token;
  if (!NextToken(token))
    vraise(std::string("MkDummyFileParser::ReadContents - the file ends before ") + what);
  return token;
}

std::int32_t MkDummyFileParser::RequireInteger(const char* what) {
  std::string token = RequireToken(what);
  token.pop_back();  // the blank every token carries
  std::int32_t value = MkStringToInt(token);
  if (value == kMkBadNumber)
    vraise(std::string("MkDummyFileParser::ReadContents - not a number for ") + what + ": \"" + token + "\"");
  return value;
}

std::int32_t MkDummyFileParser::RequireCount(const char* what) {
  std::int32_t count = RequireInteger(what);
  if (count < 0 || count > kMaxCount)
    vraise(std::string("MkDummyFileParser::ReadContents - ") + what +
           " out of range: " + std::to_string(count));
  return count;
}

// The kind must be consumed although it is unused, or the name would be read from the wrong place.
// A name seen before is answered from the list, so repeated references share one element.
MkElement* MkDummyFileParser::ReadElementReference() {
  RequireToken("an element reference");  // its kind, which the reader does not use
  std::string name = RequireToken("an element name");
  if (MkItem* entry = m_elements->ItemForName(name)) return static_cast<MkElement*>(entry->GetObject());
  MkHandle handle{std::string_view(name)};
  MkElement* element = m_model->FindOrAddElement(&handle);
  if (element) m_elements->AddNameNumberObject(std::make_unique<std::string>(name), element->GetElementId(), element);
  return element;
}

std::int32_t MkDummyFileParser::ReadContents(MkStream&) {
  if (!m_unclaimedModel) vraise("MkDummyFileParser::ReadContents - the file was read already");
  m_pendingByte = false;
  m_model->SetDoctypeName(MkMake<MkHandle>(std::string_view(RequireToken("the model's name"))));
  std::string rootName = RequireToken("the root element's name");
  std::int32_t definitions = RequireCount("the number of definitions");
  for (std::int32_t i = 0; i < definitions; ++i) {
    MkElement* element = ReadElementReference();
    std::int32_t connector = RequireInteger("a connector");
    std::int32_t type = RequireInteger("a content type");
    // Without an element the content tokens below are still read, which keeps the next definition
    // aligned.
    if (element)
      element->SetGroupModel(static_cast<std::int16_t>(connector), static_cast<std::int16_t>(type));
    std::int32_t tokens = RequireCount("the number of content tokens");
    for (std::int32_t j = 0; j < tokens; ++j) {
      auto occurrence = static_cast<std::int16_t>(RequireInteger("an occurrence"));
      MkElement* token = ReadElementReference();
      if (element && token) element->AddContentToken(occurrence, token->GetElementId());
    }
  }
  // The root's name carries the same trailing blank as the element names, so the two can match. A
  // root that was never defined or referenced is not added, and the model's root is then left
  // unset.
  MkHandle root{std::string_view(rootName)};
  if (MkElement* element = m_model->ElementByName(&root)) m_model->SetRootElement(element);
  m_model->SetDocEntSet(nullptr);
  m_model->SetDocSyntax(nullptr);
  m_model->SetSecondName(MkMake<MkHandle>(std::string_view(RequireToken("the second name"))));
  m_model->BuildTree();

  auto doc = MkMake<MkDataDoc>();
  doc->SetDTDModel(m_model);
  static_cast<void>(m_unclaimedModel.release());  // the document ends it with its tree
  // The empty document Init made gives its place to this one.
  if (auto* old = static_cast<MkBasicData*>(GetClients()->RemoveFirst())) old->DeleteTree(0);
  // First place matters: the editor file's GetFirstDocument, and with it writing, looks only
  // there.
  GetClients()->Prepend(doc.release());
  return 1;
}

std::int32_t MkDummyFileParser::PrepareOutput(std::int32_t command, std::int32_t savedOnce,
                                              std::int32_t& keepOriginal, std::int32_t& keepPath) {
  if (command != MkFileCmd::kSaveAll && command != MkFileCmd::kSave)
    return MkEditorFile::PrepareOutput(command, savedOnce, keepOriginal, keepPath);
  // The editor file would replace a named file through a temporary one; here the token text is
  // left alone and the flags are those of its Save As.
  SetTargetSpec(ChooseOutputFile(MkFileCmd::kSaveInternal, nullptr));
  SetFileType(kTypeInternal);
  keepOriginal = 1;
  keepPath = 0;
  return 1;
}

std::int32_t MkDummyFileParser::WriteContents(MkStream& stream) {
  MkEditorFile::WriteContents(stream);
  return 1;
}

MkMultiFile* MkDummyFileParser::NewFileOfSameKind() {
  return MkMake<MkDummyFileParser>().release();
}
