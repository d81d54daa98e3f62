/*
 * Stores the text of the SGML declaration as part 0 of the model's DTD texts when both delimiters,
 * the texts and the reader are there, and releases the tokens in either case.
 */
#include "parser/MkXSGMLDecl.h"

#include "dtd/MkDTDText.h"
#include "dtd/MkEddInfo.h"
#include "foundation/base/MkHandle.h"
#include "parser/MkCharReader.h"
#include "parser/MkSGMLDataToken.h"
#include "syntax/MkDelimiterRoles.h"

VK_DEFINE_CLASS(MkXSGMLDecl, MkXxDecl)

void MkXSGMLDecl::DoXCheck() {
  // Between its delimiters, as the DTD writer puts it in front of the document again.
  MkSGMLDataToken* root = GetTokenTree();
  MkSGMLDataToken* open = ChildOfCode(root, MkDelimRole::kMdo);
  MkSGMLDataToken* close = ChildOfCode(root, MkDelimRole::kMdc);
  MkEddInfo* model = GetDefinitions();
  MkDTDText* texts = model ? model->GetDTDText() : nullptr;
  MkCharReader* reader = GetCharReader();
  if (open && close && texts && reader) {
    // With the opening delimiter at 1, 2 long, and the closing one at 20, 17 characters are copied
    // from position 3. An empty range leaves part 0 as it was.
    const std::int32_t from = open->GetStart() + open->GetLength();
    const std::int32_t to = close->GetStart();
    if (to > from) {
      auto* text = new MkHandle(std::string_view());
      reader->CopyText(text, from, to - from);
      texts->SetPart(text, 0);
    }
  }
  ReleaseTokens();
}
