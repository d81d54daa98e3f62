// The application's answers to the model's HTML questions: the export manager's pieces; and the
// parse log, which the export manager keeps.
#include <utility>

#include "app/MkExportMgr.h"
#include "app/MkVAREKApp.h"
#include "foundation/base/MkHandle.h"

// The manager is looked up afresh on each call, here and in the methods below, because Instance
// may answer null; the base answer then stands in.
MkHandle* MkVAREKApp::MapHTMLAttribute(MkElement* element, const MkHandle* attribute) {
  MkExportMgr* exports = MkExportMgr::Instance();
  // The qualifier is needed: a plain MapHTMLAttribute would name this same method and recurse
  // without end while there is no manager.
  return exports ? exports->MapAttributeName(element, attribute)
                 : MkShellQueries::MapHTMLAttribute(element, attribute);
}

MkHandle* MkVAREKApp::HTMLTagForNode(MkEddData* node, MkEddInfo* model) {
  MkExportMgr* exports = MkExportMgr::Instance();
  return exports ? exports->HtmlTagFor(node, model) : MkShellQueries::HTMLTagForNode(node, model);
}

// With a manager the answer is what AfterStartText gives for the node, not a mapped name.
MkHandle* MkVAREKApp::MapElementName(MkEddData* node, MkEddInfo* model) {
  MkExportMgr* exports = MkExportMgr::Instance();
  return exports ? exports->AfterStartText(node, model) : MkShellQueries::MapElementName(node, model);
}

MkHandle* MkVAREKApp::MapText(const MkHandle* text, MkEddInfo* model) {
  MkExportMgr* exports = MkExportMgr::Instance();
  return exports ? exports->MapEntityText(text, model) : MkShellQueries::MapText(text, model);
}

MkHandle* MkVAREKApp::HTMLHeader(std::int16_t kind, MkEddInfo* model, const MkHandle* title) {
  MkExportMgr* exports = MkExportMgr::Instance();
  // The base gets the title as it came, null or empty included.
  if (!exports) return MkShellQueries::HTMLHeader(kind, model, title);
  // A null title and an empty one both end at the plain HtmlHeader; the null test comes first
  // because IsNotEmpty is called through the pointer.
  if (title && title->IsNotEmpty()) return exports->HtmlHeaderWithTitle(kind, model, title);
  return exports->HtmlHeader(kind, model);
}

MkHandle* MkVAREKApp::HTMLFooter(std::int16_t kind, MkEddInfo* model) {
  MkExportMgr* exports = MkExportMgr::Instance();
  return exports ? exports->HtmlFooter(kind, model) : MkShellQueries::HTMLFooter(kind, model);
}

MkHandle* MkVAREKApp::HTMLDoctypeLine() {
  MkExportMgr* exports = MkExportMgr::Instance();
  return exports ? exports->HtmlDoctype() : MkShellQueries::HTMLDoctypeLine();
}

MkHandle* MkVAREKApp::HTMLLinkOpen(MkFileRef* ref, MkManager* doc, std::int16_t unitKind,
                                   std::int32_t contentType) {
  MkExportMgr* exports = MkExportMgr::Instance();
  if (!exports) return MkShellQueries::HTMLLinkOpen(ref, doc, unitKind, contentType);
  // The content type is narrowed to 16 bits for the manager, so only -32768 to 32767 pass
  // unchanged; the base call keeps all 32.
  return exports->LinkStart(ref, doc, unitKind, static_cast<std::int16_t>(contentType));
}

MkHandle* MkVAREKApp::HTMLLinkClose(MkFileRef* ref, MkManager* doc, std::int16_t unitKind,
                                    std::int32_t contentType) {
  MkExportMgr* exports = MkExportMgr::Instance();
  if (!exports) return MkShellQueries::HTMLLinkClose(ref, doc, unitKind, contentType);
  return exports->LinkEnd(ref, doc, unitKind, static_cast<std::int16_t>(contentType));
}

void MkVAREKApp::DropParseLog() {
  if (MkExportMgr* exports = MkExportMgr::Instance()) exports->ClearParseLog();
}

void MkVAREKApp::NameParseLog(const std::string& document) {
  if (MkExportMgr* exports = MkExportMgr::Instance()) exports->NameParseLog(document);
}

// The list is taken by value and moved on, so the caller gives it up either way; with no manager
// it ends with the parameter and nothing is shown.
void MkVAREKApp::TakeParseLog(MkOwner<MkIList, MkEnd::WithObjects> errors) {
  // The reports are made now, while the parse that found the errors is still there.
  if (MkExportMgr* exports = MkExportMgr::Instance()) exports->ShowParseLog(std::move(errors));
}
