// The export manager, the global one. Its HTML part: every HTML-specific piece that the document
// tree writes when HTML is generated, steered by the map file "HTMLMap.txt" (read once at
// start-up) and by the document type's name, which every caller passes in as the DTD model:
// - HTML-like (the model's IsHTMLDoctype): the document is HTML already; its elements keep
//   their names, and there is no frame and no map;
// - simple structured (IsZZTMLDoctype): the built-in tag table;
// - any other: the map, with default headings and paragraphs.
// Each piece is a new handle the caller owns, or null for nothing. Texts from the map are the
// map author's markup and go out as they stand; the manager escapes only what it takes from the
// document itself (link addresses); the walk escapes the text and the title before they come
// here. It also notes which cut or copy its clipboard store last saw, from which the paste that
// applies follows; it keeps the one find-and-replace dialog and the parse log of the last parse.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app/MkDFindReplace.h"
#include "app/MkGUIPage.h"
#include "app/MkMapTable.h"
#include "app/MkOtherCharDial.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkManager.h"
#include "foundation/base/MkOwner.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/document/MkRef.h"

class MkEddData;
class MkEddInfo;
class MkElement;
class MkFileRef;
class MkHandle;
class MkMachineData;

class MkExportMgr : public MkManager {
  VK_DECLARE_CLASS(MkExportMgr)
 public:
  // The map file, in the program's directory.
  static constexpr const char* kMapFileName = "HTMLMap.txt";
  // A map value that drops an element's tags and keeps its content.
  static constexpr std::string_view kNoTags = "...";
  // The unit kinds of a referenced document that make a file reference an image.
  static constexpr std::int16_t kImageKindData = 2004;
  static constexpr std::int16_t kImageKindUnsupported = 2014;

  enum class Mode { kHTMLLike, kSimple, kMapped };

  MkExportMgr() = default;
  // The manager's, then Reset.
  void Init() override;
  // Stops being the global one when it is.
  void Destroy() override;
  // Every map empty, then the map file read.
  virtual void Reset();

  static Mode ModeOf(MkEddInfo* model);

  // <!DOCTYPE HTML PUBLIC "-//IETF//DTD HTML//EN" >
  virtual MkHandle* HtmlDoctype();
  // The frame: null for an HTML-like document. The title is HTML text already.
  virtual MkHandle* HtmlHeaderWithTitle(std::int16_t unitKind, MkEddInfo* model, const MkHandle* title);
  virtual MkHandle* HtmlHeader(std::int16_t unitKind, MkEddInfo* model);
  virtual MkHandle* HtmlFooter(std::int16_t unitKind, MkEddInfo* model);
  // The tag of an element of the definition (a content-model node), by the mode; null for no
  // tag, an empty text for none while the content is written.
  virtual MkHandle* HtmlTagFor(MkEddData* definition, MkEddInfo* model);
  // The simple-structured table; an element the map names gets no tags.
  virtual MkHandle* BuiltInTagFor(MkEddData* definition);
  // The map: a tag by parent and name (611) before one by name (601).
  virtual MkHandle* MappedTagFor(MkEddData* definition);
  // The map's text after an element's start tag (610).
  virtual MkHandle* AfterStartText(MkEddData* definition, MkEddInfo* model);
  // The map's name for an element's attribute (602, "ELEMENT=ATTRIBUTE").
  virtual MkHandle* MapAttributeName(MkElement* element, const MkHandle* attributeName);
  // The map's HTML for an entity's text (604).
  virtual MkHandle* MapEntityText(const MkHandle* entityText, MkEddInfo* model);
  // Around a file reference's name: an image for a target of kind 2004 or 2014, else a link;
  // a line break first in an element of model-group content.
  virtual MkHandle* LinkStart(MkFileRef* reference, MkManager* doc, std::int16_t targetKind,
                              std::int16_t contentType);
  virtual MkHandle* LinkEnd(MkFileRef* reference, MkManager* doc, std::int16_t targetKind,
                            std::int16_t contentType);

  // A record of the map file: codes 601, 602, 604, 610 and 611 go to their map, any other is
  // ignored.
  virtual void AddMapEntry(std::int32_t code, std::int32_t codeAgain, std::string keyName,
                           std::int32_t keyNumber, std::string valueText, std::int32_t valueNumber);
  // Reads "HTMLMap.txt" in the program's directory when there is one.
  virtual void LoadHtmlMap();
  // The same from a file given by its path (tests).
  void LoadHtmlMapFrom(const std::string& path);

  // A cut or copy of a unit (1920, 1922), a reference (1925, 1927) or text
  // (1931, 1932); any other command is not kept.
  virtual void NoteClipboardCommand(std::int32_t command);
  // The paste the last cut or copy calls for: 1921 a unit, 1926 a
  // reference, 1935 text; 1000 after none.
  virtual std::int32_t PasteCommand() const;
  // The store (MkExportMgrClipboard.cpp). What a unit or reference cut or copy took replaces
  // what was kept, a unit with its subtree; null empties that side. Paste takes copies, so one
  // cut pastes many times.
  virtual void SetClipUnit(MkOwner<MkDataDSU> unit);
  // The same for a unit bound to the definitions of `model` (the document's DTD model).
  virtual void SetClipUnit(MkOwner<MkDataDSU> unit, const MkEddInfo* model);
  virtual void SetClipRef(MkOwner<MkRef, MkEnd::DeleteSelf> reference);
  // The same for a reference of a document of `model`: it names an entity of that model's.
  virtual void SetClipRef(MkOwner<MkRef, MkEnd::DeleteSelf> reference, const MkEddInfo* model);
  // A deep copy of the kept unit (a copy of the kept reference), or null.
  virtual MkOwner<MkDataDSU> GetClipUnitCopy() const;
  // A deep copy of the kept unit for a document of `model`; null unless the unit was kept from
  // that same model, which is still there: a unit names its definitions, which another model does
  // not hold and which go with their own.
  virtual MkOwner<MkDataDSU> GetClipUnitCopyFor(const MkEddInfo* model) const;
  virtual MkOwner<MkRef, MkEnd::DeleteSelf> GetClipRefCopy() const;
  // A copy of the kept reference for a document of `model`; null unless it was kept from that
  // same model, which is still there: the reference shares its entity's name, which goes with
  // the model's entities.
  virtual MkOwner<MkRef, MkEnd::DeleteSelf> GetClipRefCopyFor(const MkEddInfo* model) const;
  // 1 while a unit or a reference is kept.
  virtual std::int32_t HasClipboard() const;
  MkDataDSU* GetClipUnit() const { return m_clipUnit.get(); }
  MkRef* GetClipRef() const { return m_clipRef.get(); }

  static MkExportMgr* Instance();
  static void SetInstance(MkExportMgr* manager);

  // ---- the find-and-replace dialog and the parse log (MkExportMgrDialogs.cpp) ----
  // The dialogs' commands: 1372 opens the find dialog without a target, its buttons' numbers go
  // to it, 1838 hides it; the other-character dialog's go to that one, 1815 with its data; 1462,
  // 1505 and 1509 bring the parse log to the front; 1461 is Command1461. A command for a dialog
  // never opened is ignored.
  void Machine(std::int32_t command) override;
  void Machine(std::int32_t command, MkOwner<MkMachineData> data) override;
  // The text of 1461 when the resource file gives none (list 1096 has no dictionary).
  static constexpr const char* kNotAvailableText = "This command is not available.";
  // 1461: nothing answers yes to Command1461Query, so the user is told the command is not
  // available (list 1096, entry 10) in a message box.
  virtual void Command1461();
  // Whether 1461 can be carried out: never.
  virtual std::int32_t Command1461Query();
  // The mode every opening of the find dialog gives.
  static constexpr std::uint16_t kFindMode = 21;
  // Made on the first request and kept: retargeted, shown and raised.
  virtual void OpenFindDialog(MkManager* target, std::uint16_t mode);
  // While the dialog exists: the target (mode 21); no target when it was that one.
  virtual void SetFindTarget(MkManager* target);
  virtual void ForgetFindTarget(MkManager* target);
  // The dialog's two fields, new handles the caller owns; null while the dialog was never opened.
  virtual MkHandle* GetFindText();
  virtual MkHandle* GetReplaceText();
  MkDFindReplace* GetFindDialog() const { return m_findDialog.get(); }

  // The other-character dialog, made on the first request and kept, over the document's named
  // characters (the names stay here while the dialog shows them).
  virtual void OpenOtherCharDialog(MkManager* target, MkOwner<MkIList, MkEnd::WithObjects> names);
  // No target when it was that one: an edit manager that goes is never the dialog's.
  virtual void ForgetOtherCharTarget(MkManager* target);
  MkOtherCharDial* GetOtherCharDialog() const { return m_otherCharDialog.get(); }

  // The error list and the page of the last parse go (a parse is set up).
  virtual void ClearParseLog();
  // The parse's error list (entries: severity, the error) becomes the log; its reports are
  // appended to the page, made when there is none.
  virtual void ShowParseLog(MkOwner<MkIList, MkEnd::WithObjects> errors);
  // The reports of the kept list joined without separator, a new handle; empty without a list.
  virtual MkHandle* ParseLogText();
  virtual void ShowParseLogPage();
  // Shown and raised when there is a page, else nothing.
  virtual void RaiseParseLog();
  // The file the next parse reports on, by its name: the page is titled after it.
  void NameParseLog(const std::string& document) { m_parseLogDocument = document; }
  const std::string& GetParseLogDocument() const { return m_parseLogDocument; }
  // RaiseParseLog when the kept log is the one of the file at the path (a read of it failed);
  // else nothing: a log of another file would say nothing about this one.
  void RaiseParseLogOf(const std::string& path);
  MkGUIPage* GetParseLogPage() const { return m_parseLogPage.get(); }
  MkIList* GetParseErrors() const { return m_parseErrors.get(); }

 private:
  // The page goes, and with it its entry in the Windows menu.
  void ForgetParseLogPage();
  // The link address of a file reference, as an attribute value.
  static std::string LinkAddress(MkFileRef* reference, MkManager* doc);
  static bool IsImage(std::int16_t targetKind) {
    return targetKind == kImageKindData || targetKind == kImageKindUnsupported;
  }

  MkMapTable m_tagMap;         // 601: element name to tag
  MkMapTable m_attributeMap;   // 602: "ELEMENT=ATTRIBUTE" to attribute name
  MkMapTable m_entityMap;      // 604: entity text to HTML
  MkMapTable m_extraMap;       // 610: element name to text after the start tag
  MkMapTable m_contextTagMap;  // 611: "PARENT>ELEMENT" to tag

  std::int32_t m_clipboardCommand = 0;  // the last cut or copy noted
  MkOwner<MkDataDSU> m_clipUnit;
  const MkEddInfo* m_clipModel = nullptr;
  MkLifeWatch m_clipModelLife;
  MkOwner<MkRef, MkEnd::DeleteSelf> m_clipRef;
  const MkEddInfo* m_clipRefModel = nullptr;
  MkLifeWatch m_clipRefModelLife;

  MkOwner<MkDFindReplace> m_findDialog;
  MkOwner<MkOtherCharDial> m_otherCharDialog;
  MkOwner<MkIList, MkEnd::WithObjects> m_otherCharNames;  // what the dialog's popup lists
  MkOwner<MkGUIPage> m_parseLogPage;  // listed in the Windows menu while it exists
  MkOwner<MkIList, MkEnd::WithObjects> m_parseErrors;
  std::string m_parseLogDocument;
};
