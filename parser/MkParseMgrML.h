// The parse manager of a markup language: it names the main entity, makes the serving controls
// and the managers that build the definitions, begins the document instance and judges the
// end of the parse.
#pragma once

#include <cstdint>
#include <string_view>

#include "foundation/base/MkHandle.h"
#include "foundation/base/MkOwner.h"
#include "parser/MkDocParseContext.h"
#include "parser/MkParseMgr.h"

class MkDocSyntaxMgr;
class MkMultiFile;
class MkStream;

class MkEntityListMgr;
class MkXEndTag;

class MkParseMgrML : public MkParseMgr {
  VK_DECLARE_CLASS(MkParseMgrML)
 public:
  static constexpr const char* kMainEntityName = "##MainEntity##";
  static constexpr const char* kTextEntityName = "#####";
  static constexpr const char* kNoContentText = "No ML content in file";

  MkParseMgrML() = default;

  void Init() override;
  // The parse's controls first: the main entity's reference names it by this manager's name.
  void Destroy() override;
  using MkParseMgr::Machine;
  // 1510 begins the document instance; the rest is the parse manager's.
  void Machine(std::int32_t command) override;
  // A match read to the end of the document (trailing separators allowed) completes the
  // parse; anything else fails it with the syntax fault at the furthest point.
  void CheckParseResult(MkMachineData* result) override;
  std::int16_t GetStartProduction() const override { return IsFragment() ? 12 : 1; }
  // The parse-class manager and the character reader join the parse's controls.
  void CreateControls() override;
  // The entity list manager joins the document's; the language's managers follow.
  void CreateDefinitions() override;

  // The text is the document entity; nothing is read from a file.
  virtual void SetUpTextEntity(std::string_view text);
  // The stream's text is the document entity, the main entity a reference to the file.
  virtual void SetUpMainEntity(MkMultiFile* file, MkStream* stream);
  virtual void BeginInstance();
  // The end of a document that read to its end closes the elements still open, by the rules of
  // the language's end tags; a fatal report ends the parse there. A fragment is no document,
  // and closes nothing.
  virtual void CloseOpenElements();
  // The whole set-up over a text: coordination, grammar, controls, definitions, the entity,
  // and the announcement.
  void SetUpFromText(std::string_view text, std::int32_t syntaxKind);
  // The same over a file's contents, read from the stream: what a markup text file's read
  // runs.
  using MkParseMgr::SetUp;
  void SetUp(MkMultiFile* file, MkStream* stream, std::int32_t syntaxKind);

  MkEntityListMgr* GetEntityListMgr() const { return m_entityList; }
  // None before the document instance begins.
  MkDocParseContext* GetDocParseContext() const { return m_context.get(); }

 protected:
  // The language's managers of the definitions (syntax, attributes, notations).
  virtual void CreateLanguageManagers() {}
  // What both languages make after their syntax manager: the attribute and notation managers
  // (a fragment's over the definitions' sets), and the document's entity set made current.
  void CreateAttributeAndNotationMgrs(MkDocSyntaxMgr* syntax);
  // Whether the input was read to the end of the document entity, separators aside.
  bool InputConsumed();
  // An end tag check of the language, for what the end of the document closes: one that omits
  // no end tag here.
  virtual MkOwner<MkXEndTag> NewEndTagCheck();

 private:
  MkEntityListMgr* m_entityList = nullptr;  // the administrator's client
  MkOwner<MkHandle> m_entityName;
  MkOwner<MkDocParseContext> m_context;
};
