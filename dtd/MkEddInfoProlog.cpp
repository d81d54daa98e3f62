// The prolog of generated markup: which pieces of the DTD writer each generation command gets,
// and the text that closes the document type declaration again.
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "dtd/MkDTDText.h"
#include "dtd/MkDocEntSet.h"
#include "dtd/MkEddInfo.h"
#include "dtd/MkEntity.h"
#include "dtd/MkEntitySet.h"
#include "dtd/MkWriteDTD.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "foundation/ports/MkOutputCodes.h"
#include "foundation/ports/MkShellQueries.h"
#include "syntax/MkCharClasses.h"
#include "syntax/MkDelimiterRoles.h"
#include "syntax/MkDocSyntaxXML.h"
#include "syntax/MkOutputEscapes.h"

namespace {
bool IsSGMLCommand(std::int32_t command) {
  return command == MkOutputCode::kSGML || command == MkOutputCode::kSGMLAlt;
}

bool EddInfoPrologHasText(MkHandle* text) {
  return text && text->IsNotEmpty();
}

// Appends the writer's piece and deletes it.
void AppendPiece(MkHandle& out, MkHandle* piece) {
  out.AppendHandle(piece);
  MkObject::Delete(piece);
}

// The delimiters and the record characters of the document syntax; a model without a syntax
// (or one that lacks the delimiter, as XML lacks MDC) writes the reference concrete syntax's.
void AppendDelimiter(MkEddInfo& model, MkHandle& out, std::int16_t role, std::string_view usual,
                     std::int32_t code = MkOutputCode::kSGML) {
  MkHandle* text = model.DelimiterStringFor(role, code);
  if (EddInfoPrologHasText(text))
    out.AppendHandle(text);
  else
    out.AppendText(usual);
}

std::string DelimiterText(MkEddInfo& model, std::int16_t role, std::string_view usual) {
  MkHandle out("");
  AppendDelimiter(model, out, role, usual);
  return *out.GetText();
}

// The text of a part without the closing delimiter it was read with: the internal subset
// is kept through its DSC and a declaration without one through its TAGC, while the writer
// closes both itself.
std::string_view WithoutClose(const MkHandle* part, std::string_view close) {
  std::string_view text = part && part->GetText() ? std::string_view(*part->GetText()) : std::string_view();
  if (!close.empty() && text.ends_with(close)) text.remove_suffix(close.size());
  return text;
}

// The syntax's record end and record start, CR and LF where it names none.
std::pair<char, char> LineEnd(MkEddInfo& model) {
  std::uint8_t re = model.FunctionCharacter(MkCharClass::kRE);
  std::uint8_t rs = model.FunctionCharacter(MkCharClass::kRS);
  return {static_cast<char>(re ? re : '\r'), static_cast<char>(rs ? rs : '\n')};
}

void AppendLineEnd(MkEddInfo& model, MkHandle& out) {
  const auto [re, rs] = LineEnd(model);
  out.AppendChar(re);
  out.AppendChar(rs);
}

// A stored text read from a file that this writer saved already ends with the line end it
// wrote: another would make each save one line longer than the last.
void AppendLineEndUnlessEnded(MkEddInfo& model, MkHandle& out) {
  const std::string* text = out.GetText();
  const auto [re, rs] = LineEnd(model);
  if (text && !text->empty() && (text->back() == re || text->back() == rs)) return;
  AppendLineEnd(model, out);
}
}  // namespace

MkHandle* MkEddInfo::WriteDTD(std::int32_t flag, std::int32_t command) {
  if (command == MkOutputCode::kHTML) {
    MkHandle* out = MkShellQueries::Installed().HTMLDoctypeLine();
    if (!out) out = new MkHandle("");
    AppendLineEnd(*this, *out);
    return out;
  }
  bool sgml = IsSGMLCommand(command);
  if (!sgml && command != MkOutputCode::kXML && command != MkOutputCode::kXMLAlt) return nullptr;

  auto owned = std::make_unique<MkHandle>("");
  MkHandle* out = owned.get();
  std::unique_ptr<MkWriteDTD, void (*)(MkWriteDTD*)> writer(new MkWriteDTD(this, command),
                                                            [](MkWriteDTD* w) { w->Release(); });
  if (!sgml) {
    AppendPiece(*out, writer->XMLHeader());
    if (command == MkOutputCode::kXMLAlt) return owned.release();
    AppendPiece(*out, writer->DoctypeOpen());
    AppendPiece(*out, writer->NotationDecls());
    AppendPiece(*out, writer->ElementDecls());
    AppendPiece(*out, writer->EntityDecls());
    return owned.release();
  }

  MkDTDText* texts = GetDTDText();
  MkHandle* declaration = texts ? texts->GetPart(0) : nullptr;
  MkHandle* stored = texts ? texts->GetPart(1) : nullptr;
  MkHandle* subset = texts ? texts->GetPart(2) : nullptr;
  // A stored SGML declaration comes first on both roads: a document type declaration after it
  // would otherwise be read in the wrong syntax.
  if (EddInfoPrologHasText(declaration)) {
    AppendDelimiter(*this, *out, MkDelimRole::kMdo, "<!");
    out->AppendHandle(declaration);
    AppendDelimiter(*this, *out, MkDelimRole::kMdc, ">");
  }
  if (!stored) {
    AppendPiece(*out, writer->DoctypeOpen());
    AppendPiece(*out, writer->ElementDecls());
    return owned.release();
  }
  AppendDelimiter(*this, *out, MkDelimRole::kMdo, "<!");
  out->AppendText(WithoutClose(stored, subset ? "" : DelimiterText(*this, MkDelimRole::kMdc, ">")));
  AppendLineEndUnlessEnded(*this, *out);
  if (subset || flag) {
    AppendDelimiter(*this, *out, MkDelimRole::kDso, "[");
    out->AppendText(WithoutClose(subset, DelimiterText(*this, MkDelimRole::kDsc, "]")));
    AppendLineEndUnlessEnded(*this, *out);
  }
  return owned.release();
}

bool MkEddInfo::WasReadWithDoctype(std::int32_t command) {
  MkDTDText* texts = GetDTDText();
  return command == MkOutputCode::kXML && vcast<MkDocSyntaxXML>(GetDocSyntax()) && texts &&
         EddInfoPrologHasText(texts->GetPart(1));
}

bool MkEddInfo::NamesExternalSubset() {
  if (!WasReadWithDoctype(MkOutputCode::kXML)) return false;
  const MkHandle* text = GetDTDText()->GetPart(1);
  const std::string_view read = text && text->GetText() ? std::string_view(*text->GetText()) : std::string_view();
  // The keyword of an external identifier, after the document type's name.
  for (std::string_view keyword : {"SYSTEM", "PUBLIC"})
    for (std::size_t at = read.find(keyword); at != std::string_view::npos; at = read.find(keyword, at + 1)) {
      const bool before = at > 0 && (read[at - 1] == ' ' || read[at - 1] == '\t' || read[at - 1] == '\r' || read[at - 1] == '\n');
      const std::size_t end = at + keyword.size();
      const bool after = end < read.size() && std::string_view(" \t\r\n'\"").find(read[end]) != std::string_view::npos;
      if (before && after) return true;
    }
  return false;
}

bool MkEddInfo::SubsetAsReadDeclaresEveryEntity() {
  MkDTDText* texts = GetDTDText();
  const MkHandle* subset = texts ? texts->GetPart(2) : nullptr;
  const std::string_view read = subset && subset->GetText() ? std::string_view(*subset->GetText()) : std::string_view();
  MkDocEntSet* sets = GetDocEntSet();
  MkEntitySet* set = sets ? sets->SetAt(1) : nullptr;
  if (!set) return true;
  const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  // "ENTITY", white space, the name, then white space: a declaration of the name in the text.
  const auto declared = [&](std::string_view name) {
    for (std::size_t at = read.find("ENTITY"); at != std::string_view::npos; at = read.find("ENTITY", at + 1)) {
      std::size_t from = at + 6;
      if (from >= read.size() || !isSpace(read[from])) continue;
      while (from < read.size() && isSpace(read[from])) ++from;
      if (read.compare(from, name.size(), name) == 0 && from + name.size() < read.size() &&
          isSpace(read[from + name.size()]))
        return true;
    }
    return false;
  };
  for (std::int32_t type : {MkEntity::kTypeShorthand, MkEntity::kTypeExternal}) {
    MkIList* list = set->ListForType(type);
    for (std::int32_t p = 1, n = list ? list->Count() : 0; p <= n; ++p) {
      auto* entity = vcast<MkEntity>(list->ObjectAt(p));
      const MkHandle* name = entity && entity->GetKind() == MkEntity::kKindGeneral ? entity->GetName() : nullptr;
      if (!name || !name->GetText()) continue;
      const std::string& text = *name->GetText();
      // XML's own five need no declaration.
      if (text == "lt" || text == "gt" || text == "amp" || text == "apos" || text == "quot") continue;
      if (!declared(text)) return false;
    }
  }
  return true;
}

bool MkEddInfo::HasDoctypeAsRead(std::int32_t command) {
  if (!WasReadWithDoctype(command)) return false;
  // A text XML can not hold (a byte that is no UTF-8, a control character) is not written again
  // as it was read.
  MkDTDText* texts = GetDTDText();
  for (std::int32_t part : {1, 2}) {
    const MkHandle* text = texts->GetPart(part);
    if (text && text->GetText() && !MkOutputEscapes::IsXMLCharacters(*text->GetText())) return false;
  }
  return true;
}

MkHandle* MkEddInfo::WriteDoctypeAsRead(std::int32_t flag, std::int32_t command) {
  if (!HasDoctypeAsRead(command)) return nullptr;
  MkDTDText* texts = GetDTDText();
  MkHandle* subset = texts->GetPart(2);
  std::unique_ptr<MkWriteDTD, void (*)(MkWriteDTD*)> writer(new MkWriteDTD(this, command),
                                                            [](MkWriteDTD* w) { w->Release(); });
  auto* out = writer->XMLHeader();
  // The stored text runs from the keyword up to the internal subset, or through the closing
  // delimiter when there is none.
  AppendDelimiter(*this, *out, MkDelimRole::kMdo, "<!");
  out->AppendText(WithoutClose(texts->GetPart(1), subset ? "" : DelimiterText(*this, MkDelimRole::kTagc, ">")));
  if (subset || flag) {
    AppendDelimiter(*this, *out, MkDelimRole::kDso, "[");
    out->AppendText(WithoutClose(subset, DelimiterText(*this, MkDelimRole::kDsc, "]")));
  }
  return out;
}

MkHandle* MkEddInfo::WriteDoctypeAsReadTrailer(std::int32_t flag, std::int32_t command) {
  if (!HasDoctypeAsRead(command)) return nullptr;
  auto* out = new MkHandle("");
  if (flag || GetDTDText()->GetPart(2)) AppendDelimiter(*this, *out, MkDelimRole::kDsc, "]");
  AppendDelimiter(*this, *out, MkDelimRole::kTagc, ">");
  // The document element's start tag begins a line of its own.
  return out;
}

MkHandle* MkEddInfo::WriteDTDTrailer(std::int32_t flag, std::int32_t command) {
  bool sgml = IsSGMLCommand(command);
  if (!sgml && command != MkOutputCode::kXML) return nullptr;
  MkDTDText* texts = GetDTDText();
  bool stored = texts && texts->GetPart(1);
  bool subset = texts && texts->GetPart(2);
  auto* out = new MkHandle("");
  // The XML prolog always opens the internal subset, so it always closes it.
  if (!sgml || flag || subset || !stored) AppendDelimiter(*this, *out, MkDelimRole::kDsc, "]", command);
  if (sgml)
    AppendDelimiter(*this, *out, MkDelimRole::kMdc, ">");
  else
    AppendDelimiter(*this, *out, MkDelimRole::kTagc, ">", command);
  AppendLineEnd(*this, *out);
  return out;
}
