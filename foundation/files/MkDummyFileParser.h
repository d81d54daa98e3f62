// ".DFP" files: a DTD described as a list of tokens (the model's name, the root element, the
// element definitions with their content models, a second name), read into a DTD model and a
// document without a body. Saved, such a file becomes a new file in the internal format.
#pragma once

#include "foundation/files/MkEditorFile.h"

class MkEddInfo;
class MkElement;
class MkIList;

class MkDummyFileParser : public MkEditorFile {
  VK_DECLARE_CLASS(MkDummyFileParser)
 public:
  // Counts larger than this are refused: no DTD holds that many definitions or tokens, and a
  // damaged count must not make the reader loop on.
  static constexpr std::int32_t kMaxCount = 100000;

  MkDummyFileParser();

  // The editor file's, a new DTD model and an empty element list.
  void Init() override;
  // The element list with its entries (not the elements: they are the model's), the model
  // unless a document took it, then the editor file's.
  void Destroy() override;

  // The token format, from the file's read handle; the stream is not used. The document it
  // makes takes the DTD model and the first place among the clients. A file that ends before
  // its counts do, or holds a count that is not a number in 0..kMaxCount, raises (777) naming
  // the token, and the file keeps the document it had.
  std::int32_t ReadContents(MkStream& stream) override;
  // 3000 and 3001: a chosen file in the internal format that the file becomes (3021's
  // chooser); every other command as the editor file. Answers 1 for those two.
  std::int32_t PrepareOutput(std::int32_t command, std::int32_t savedOnce, std::int32_t& keepOriginal,
                             std::int32_t& keepPath) override;
  // The internal format; answers 1.
  std::int32_t WriteContents(MkStream& stream) override;
  MkMultiFile* NewFileOfSameKind() override;

  MkEddInfo* GetModel() const { return m_model; }
  MkIList* GetElementList() const { return m_elements.get(); }

 private:
  enum class TokenEnd { Separator, LineEnd, Data };
  // The bytes up to the next ',' or CR (a LF right after a CR is dropped), and what ended them.
  TokenEnd ReadRaw(std::string& token);
  void SkipLineFeed();
  TokenEnd SkipToLineEnd();
  // The next token with its blank; false at the end of the data.
  bool NextToken(std::string& token);
  // The next token, or a raise naming what was expected.
  std::string RequireToken(const char* what);
  std::int32_t RequireCount(const char* what);
  std::int32_t RequireInteger(const char* what);
  // A kind token (not used) and a name: the element of that name, made and listed when new.
  MkElement* ReadElementReference();
  // One byte from the read handle; false at the end of the data.
  bool NextByte(std::uint8_t& byte);

  MkEddInfo* m_model = nullptr;
  // The model until a document takes it.
  MkOwner<MkEddInfo> m_unclaimedModel;
  // The entries are the list's, the elements in them the model's.
  MkOwner<MkIList> m_elements;
  bool m_pendingByte = false;  // a byte read ahead that the next token starts with
  std::uint8_t m_pending = 0;
};
