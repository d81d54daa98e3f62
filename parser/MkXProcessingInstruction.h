// A processing instruction in XML: a target "xml" in any other case is reserved, and one of
// exactly "xml" is the XML declaration, which stands only at the very start of the document
// (or, as a text declaration, of an external entity) and has the form XML gives it. Its text
// holds no character XML never allows. The instruction itself leaves nothing in the tree.
#pragma once

#include <string>
#include <string_view>

#include "parser/MkParseMgr.h"

#include "parser/MkXxCheck.h"

class MkXProcessingInstruction : public MkXxCheck {
  VK_DECLARE_CLASS(MkXProcessingInstruction)
 public:
  MkXProcessingInstruction() = default;

  void DoXCheck() override;

  // What is wrong with the declaration's text after "<?xml", up to and with its "?>"; empty
  // when nothing is. A document's declaration must give the version; an external entity's
  // text declaration must give the encoding and may not give standalone.
  static std::string DeclarationFault(std::string_view rest, bool documentEntity,
                                      MkParseMgr::ReadAs readAs = MkParseMgr::ReadAs::kBytes);

 private:
  // Whether the instruction starting at the position starts the document or an external entity.
  bool AtEntityStart(std::int32_t start, bool& documentEntity);
};
