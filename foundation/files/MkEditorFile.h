// The file kind of the editor's own binary document format and the base of every document file
// kind: one document object and its entity set, read and written in the internal format, the
// save targets per command, and the writing of generated output and of DTD templates.
//
// The internal format (kept byte for byte: changing it breaks every stored document):
//   'P' (0x50), the document object (tag 33, class id 141, MkDataDoc's fields), then the entity
//   set (tag 33, class id 166) or, while the file manager's first save flag is 0, the null
//   object (22). A reader takes the first byte as the byte order: 'X' swaps 16- and 32-bit values.
#pragma once

#include <cstdint>

#include "foundation/files/MkMultiFile.h"

class MkDataDoc;
class MkEddInfo;
class MkEntitySet;
class MkFileWriteMgr;

class MkEditorFile : public MkMultiFile {
  VK_DECLARE_CLASS(MkEditorFile)
 public:
  // The first byte the editor writes; a reader that finds kSwappedMark swaps.
  static constexpr std::uint8_t kFileMark = 'P';
  static constexpr const char* kUntitledSetName = "Untitled";
  static constexpr const char* kGenerateFailureText = "MkEditorFile::GenerateSGMLViaTemp - write failure";
  static constexpr const char* kTemplateFailureText = "MkEditorFile::GenerateTemplateViaTemp - write failure";
  static constexpr const char* kAskXMLDTDText = "Generate XML DTD ?";
  // The first number a new document's DTD model is named with.
  static constexpr std::int32_t kFirstNewModelName = 10;

  MkEditorFile();

  // MkMultiFile's, then an entity set of this file named "Untitled", an empty document first
  // among the clients, and complete on load.
  void Init() override;
  // The entity set, then MkMultiFile's.
  void Destroy() override;

  // MkMultiFile's, then the entity set's change mark is cleared.
  void NotifySaved() override;
  // The save a leaving document needs first; then the first document's DTD model gives up one
  // use, MkMultiFile's detaching, and the object destroys itself when the last user left
  // (answers 1; the object is gone) or counts one user less. -1: the save was cancelled or
  // failed and nothing was detached.
  std::int32_t DetachClient(MkManager* doc, MkFileRef* ref, std::int32_t command) override;
  // MkMultiFile's; then, when complete on load, the file manager is told the read is complete
  // (1509): a document in the internal format needs no parse.
  std::int32_t Load() override;
  // ".vko".
  std::string GetDefaultExtension() override;
  // The first document's, made on first use; null without clients.
  MkPageLayoutData* GetPageLayout() override;
  // MkMultiFile's, or else whether the entity set changed.
  bool IsModified() override;
  // The internal format: the byte order, the document (which takes the first place among the
  // clients), the entity set unless the null object was stored. A stream that holds no
  // document object keeps the file's document and raises (777), so the file is never left
  // without one.
  std::int32_t ReadContents(MkStream& stream) override;
  // Every file reference in the first document's tree saves its own file.
  void PrepareSave(std::int32_t command, MkManager* doc) override;
  // SaveViaTemp.
  void WriteAsText(std::int32_t command, MkFileRef* ref, MkManager* doc) override;
  // A new DTD model with an XML document syntax, named with the first number from 10 up that
  // the file manager's DTD registry does not hold.
  void SetUpNewDocument() override;
  // The first document takes a copy.
  void SetPageLayout(MkPageLayoutData* layout) override;
  // The editor file's targets: Save As and 3022 a chosen file that the file becomes; the
  // generators and 3010 a chosen output beside the file; 3115 the chosen path when it names
  // the file, else the file itself; every other command the file itself. Answers 0.
  std::int32_t PrepareOutput(std::int32_t command, std::int32_t savedOnce, std::int32_t& keepOriginal,
                             std::int32_t& keepPath) override;
  // MkMultiFile's, and the entity set is taken over too.
  void CopyFrom(MkMultiFile* other) override;
  // The internal format, with the save flags in force; answers 1.
  std::int32_t WriteContents(MkStream& stream) override;
  // A new editor file.
  MkMultiFile* NewFileOfSameKind() override;

  // The first document's root unit becomes the unit.
  virtual void SetRootUnit(MkDataDSU* unit);
  // Writes generated output to a chosen file (SGML, XML, HTML, text, TeX, Mathematica). A
  // cancelled chooser raises the abandon exception; a write that fails tells the user, leaves
  // any file the chosen path named as it was, and raises on (777).
  virtual void Generate(std::int32_t command, MkManager* doc, MkFileRef* ref);
  virtual MkEntitySet* GetEntitySet();
  // Whether the contents came from a parse; 0 here.
  virtual std::int32_t WasParsed();
  // 0 here; markup text files answer 1.
  virtual std::int32_t IsMarkupText();
  // The first document generates itself into the stream; with a document controller one
  // record end (the syntax's character of code 263) follows, in plain text as CR LF when the
  // record end is a CR, since there every line ends with CR LF. An output is written beside the
  // document: no modified or change mark is touched, so unsaved changes are still saved.
  virtual void GenerateDocument(std::intptr_t context, std::int32_t command, MkStream& stream,
                                MkManager* doc);
  // The first document's text form; answers 1.
  virtual std::int32_t WriteDocumentText(MkStream& stream);

  // The first document's DTD model; null without clients.
  MkEddInfo* GetDTDModel() const;
  void SetDTDModel(MkEddInfo* model);
  // The old set is deleted; the new one is the file's.
  void ReplaceEntitySet(MkOwner<MkEntitySet, MkEnd::Delete> set);
  // The first document's root unit stores its definitions as paths again.
  void UnbindDefinitions();
  // The start of every generation: the document's edit manager lets the views of external
  // references register their reads with the write manager (3111), the starting request ends
  // (3113), and unless the write manager saw a failure the file manager keeps the generation
  // (3102 with the command and the reference) until the reads are done.
  void StartGenerate(std::int32_t command, MkFileWriteMgr* writeMgr, MkManager* doc, MkFileRef* ref);
  // The DTD templates: 3010 the document without its root unit, 3011 with the entity set, 3012
  // the whole document, to a chosen file. The save flags are set back afterwards in every case
  // and the document's modified marks do not change. Raises as Generate does.
  void OutputDTD(std::int32_t command, MkManager* doc, MkFileRef* ref);
  // The first client document; null without one.
  MkDataDoc* GetFirstDocument() const;

 protected:
  // The markup and text writer of Generate: the declarations when the command asks for them,
  // then the document.
  void GenerateSGMLViaTemp(std::int32_t command, MkManager* doc);
  // Whether the document's DTD model has a syntax of SGML, not XML.
  bool ReadUnderSGML() const;
  // Whether XML written from the document must carry a DTD of its own: the document type
  // declaration it was read with holds what XML can not hold, or the entities the reader
  // supplied (for references to entities declared nowhere) need declaring where no external
  // subset may declare them.
  bool MustDeclareInXML() const;
  // The document type declaration's opening, the entity declarations when the entity set
  // holds any to declare, and its closing.
  void WriteDeclarations(std::int32_t command, MkStream& stream, MkManager* doc);
  // XML without a DTD of its own: the document type declaration the document was read with.
  void WriteDoctypeAsRead(std::int32_t command, MkStream& stream, MkManager* doc);
  // The internal format to the target, with the save flags a template output set.
  void GenerateTemplateViaTemp();
  // Whether Load tells the file manager that the read is complete; kinds whose read ends in a
  // parse clear it.
  void SetCompleteOnLoad(std::int32_t flag) { m_completeOnLoad = flag; }
  std::int32_t GetCompleteOnLoad() const { return m_completeOnLoad; }
  // The place a generation or template went: the reference records the output's path, then
  // the target is forgotten. A replace (keep-original 0) puts the file back in its place.
  void FinishOutput(MkFileRef* ref, std::int32_t keepOriginal);

 private:
  // Ended by a plain delete, not as a tree.
  MkOwner<MkEntitySet, MkEnd::Delete> m_entitySet;
  std::int32_t m_completeOnLoad = 0;
};
