/*
 * Evaluates a document type declaration: it settles the root element of the model, then stores the
 * declaration's comment and its source text there. DoXCheck finds the name and calls StoreComment
 * and StoreDeclarationText in that order; a missing name ends it before either. SourceText serves
 * the last step by copying text from the character reader and writing entity references back in
 * place of the text they brought in.
 */
#include "parser/MkXDocTypeDecl.h"

#include "dtd/MkDTDText.h"
#include "dtd/MkEddInfo.h"
#include "dtd/MkElement.h"
#include "dtd/MkElementSet.h"
#include "dtd/MkEntityEntry.h"
#include "dtd/MkEntityMgr.h"
#include "dtd/MkExceptionSet.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "parser/MkCharReader.h"
#include "parser/MkDeclErrors.h"
#include "parser/MkParseCodes.h"
#include "parser/MkReservedNameCodes.h"
#include "parser/MkSGMLDataToken.h"
#include "syntax/MkDelimiterRoles.h"
#include "syntax/MkDocSyntaxMgr.h"

VK_DEFINE_CLASS(MkXDocTypeDecl, MkXxDecl)

namespace {

// An element counts only with a name and a content type, so one that FindOrAddElement has just
// added for the document type name does not count as declared.
bool DocTypeDeclaresAnElement(MkEddInfo* model) {
  MkExceptionSet* elements = model ? model->GetElementSet() : nullptr;
  MkIList* list = elements ? elements->GetList() : nullptr;
  const std::int32_t count = list ? list->Count() : 0;
  for (std::int32_t p = 1; p <= count; ++p) {
    auto* element = static_cast<MkElement*>(list->ObjectAt(p));
    if (element && element->IsNamed() && element->GetContentType() != kMkUnset) return true;
  }
  return false;
}

}  // namespace

void MkXDocTypeDecl::DoXCheck() {
  MkSGMLDataToken* root = GetTokenTree();
  MkEddInfo* model = GetDefinitions();
  MkSGMLDataToken* nameToken = ChildOfCode(root, MkDeclProduction::kDocTypeName);
  MkSGMLDataToken* name = FindFirst(nameToken, MkDeclProduction::kName);
  if (!nameToken || !name) {
    ReportErrorWithArgs(MkDeclError::kMissingPart, root, MkSeverity::kFatal, {"document type name"});
    return;
  }
  FoldCase(name, kFoldGeneral);
  MkElement* element = model ? model->FindOrAddElement(name->Text()) : nullptr;
  // An unset content type means that the name was given but no content was declared for it. That
  // is an error only when other elements are declared.
  if (element && element->GetContentType() == kMkUnset) {
    if (DocTypeDeclaresAnElement(model)) {
      ReportErrorWithArgs(MkDeclError::kDocumentElementUndeclared, name, MkSeverity::kFatal,
                          {StringOf(name)});
    } else {
      // Only entities, notations or attribute lists: the document has no DTD.
      model->SetRootElementId(kMkUnset);
    }
  } else if (element) {
    model->SetRootElement(element);
  }
  // Reached after the report of an undeclared document element too, so the comment and the text
  // are still stored.
  StoreComment();
  StoreDeclarationText();
}

void MkXDocTypeDecl::StoreComment() {
  MkSGMLDataToken* root = GetTokenTree();
  MkEddInfo* model = GetDefinitions();
  if (!root || !model) return;
  MkSGMLDataToken* after = nullptr;
  // The comment is looked for right behind the last part before the internal subset: the external
  // subset if it follows the identifier, else the identifier, else the name.
  if (MkSGMLDataToken* identifier = ChildOfCode(root, MkDeclProduction::kExternalId)) {
    after = NextSibling(identifier, false);
    if (after && after->GetCode() == MkDeclProduction::kExternalSubset) after = NextSibling(after, false);
  } else if (MkSGMLDataToken* name = ChildOfCode(root, MkDeclProduction::kDocTypeName)) {
    after = NextSibling(name, false);
  }
  if (!after || after->GetCode() != kPs) return;
  if (MkOwner<MkHandle> text = TextOfRun(after)) model->SetDTDComment(std::move(text));
}

// Covers the positions from "from" up to but not including "to"; an empty range gives an empty
// string.
std::string MkXDocTypeDecl::SourceText(std::int32_t from, std::int32_t to) {
  MkEntityMgr* entities = GetEntityMgr();
  MkCharReader* reader = GetCharReader();
  std::string out;
  if (!entities || !reader || to <= from) return out;
  auto copy = [&](std::int32_t start, std::int32_t end) {
    if (end <= start) return;
    MkHandle piece{std::string_view()};
    reader->CopyText(&piece, start, end - start);
    if (piece.GetText()) out += *piece.GetText();
  };
  MkEntityEntry* document = entities->GetRootEntry();
  std::int32_t at = from;
  // The early break relies on the child entries standing in the order of their starts. A child
  // that begins before the range is passed over.
  for (std::int32_t p = 1, n = document ? document->ChildEntryCount() : 0; p <= n; ++p) {
    MkEntityEntry* child = document->ChildEntry(p);
    if (!child || child->GetStart() < from) continue;
    if (child->GetStart() >= to) break;
    copy(at, child->GetStart());
    // The external subset is read in where the declaration ends; no reference of the text
    // stands for it.
    if (child->GetReferenceLength() == 0) {
      at = child->GetStart() + child->GetLength();
      continue;
    }
    MkHandle* name = child->GetEntityName();
    out += "%";
    if (name && name->GetText()) out += *name->GetText();
    out += ";";
    // Positions count the text an entity brought in, so the copy resumes behind it. From 100 to
    // 200, with an entity "ents" at 120 of length 30, the result is 100 to 119, then "%ents;",
    // then 150 to 199.
    at = child->GetStart() + child->GetLength();
  }
  copy(at, to);
  return out;
}

void MkXDocTypeDecl::StoreDeclarationText() {
  MkSGMLDataToken* root = GetTokenTree();
  MkEddInfo* model = GetDefinitions();
  MkDTDText* texts = model ? model->GetDTDText() : nullptr;
  MkEntityMgr* entities = GetEntityMgr();
  if (!root || !texts || !entities) return;
  // Kept here and put back at the end, so the parse goes on from the same place whatever
  // SourceText reads. The return below needs no restoring, since nothing has been read by then.
  const std::int32_t position = entities->GetPosition();
  MkSGMLDataToken* keyword = ChildOfCode(root, MkReservedName::kDoctype);
  if (!keyword) {
    ReportErrorWithArgs(MkDeclError::kMissingPart, root, MkSeverity::kFatal, {"DOCTYPE"});
    return;
  }
  const std::int32_t start = keyword->GetStart();
  MkSGMLDataToken* open = ChildOfCode(root, MkDelimRole::kDso);
  if (open) {
    MkSGMLDataToken* close = ChildOfCode(root, MkDelimRole::kDsc);
    // With the opening delimiter at 30 and the closing one at 80, part 1 stops at 29 and part 2
    // runs from 31 to 80. The opening delimiter is in neither part, the closing one is in part 2,
    // and adding 1 counts on delimiters one character long.
    texts->SetPart(new MkHandle(std::string_view(SourceText(start, open->GetStart()))), 1);
    if (close)
      texts->SetPart(new MkHandle(std::string_view(SourceText(open->GetStart() + 1, close->GetStart() + 1))),
                     2);
  } else if (MkSGMLDataToken* close = ChildOfCode(root, ClosingRole())) {
    // Without an internal subset there is only part 1, which includes the closing delimiter of the
    // declaration.
    texts->SetPart(new MkHandle(std::string_view(SourceText(start, close->GetStart() + 1))), 1);
  }
  entities->SetPosition(position);
}
