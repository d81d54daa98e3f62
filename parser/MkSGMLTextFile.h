// A document file whose contents are markup text: reading it runs the parse, which builds
// the DTD model and the document tree into the file's document; saving writes the internal
// format, or markup text again when the user's preferences ask for that.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/base/MkOwner.h"
#include "foundation/files/MkEditorFile.h"

class MkParseMgrML;

class MkSGMLTextFile : public MkEditorFile {
  VK_DECLARE_CLASS(MkSGMLTextFile)
 public:
  // Why a read failed when the parse kept no fatal record that says so.
  static constexpr const char* kParseFailedText = "the parse of its markup failed";

  MkSGMLTextFile() = default;

  void Init() override;
  // A file read before completes at once (its document is parsed already); the first read
  // tells its outcome through the parse, a file read into a document's place once it is read.
  std::int32_t Load() override;
  std::string GetDefaultExtension() override;
  void AfterParse() override;
  // The parse of the whole text, run before this returns; raises when it failed.
  std::int32_t ReadContents(MkStream& stream) override;
  MkSaveResult Save(std::int32_t command, MkFileRef* ref, MkManager* doc) override;
  void WriteAsText(std::int32_t command, MkFileRef* ref, MkManager* doc) override;
  // The save target and what is written there: markup text under the file's own name while the
  // preferences ask for markup (WritesMarkup); otherwise the internal format, under a name of the
  // editor's own format that the first save asks for, and that replaces the markup file never.
  std::int32_t PrepareOutput(std::int32_t command, std::int32_t savedOnce, std::int32_t& keepOriginal,
                             std::int32_t& keepPath) override;
  // The preference to save markup as markup, unless the file has a name of the editor's own
  // format (it was saved in that format).
  bool WritesMarkup() override;
  // A new XML text file.
  MkMultiFile* NewFileOfSameKind() override;
  std::int32_t WasParsed() override { return m_parsed; }
  std::int32_t IsMarkupText() override { return 1; }

  // The parse manager of the file's language, and the syntax kind it reads.
  virtual MkOwner<MkParseMgrML> NewParseMgr();
  virtual std::int32_t GetSyntaxKind() const;
  // The generation command that writes the file's markup.
  virtual std::int32_t GetMarkupCommand() const;
  static bool SavesAsMarkup();

 private:
  std::int32_t m_parsed = 0;
  // The read of a fragment parsed: its success is told when the read is over.
  std::int32_t m_successPending = 0;
};
