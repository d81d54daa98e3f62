/*
 * Initialises the base first, then selects kCommentUnterminated as the unterminated-text error.
 */
#include "parser/MkCommentXML.h"

#include "parser/MkParseCodes.h"

VK_DEFINE_CLASS(MkCommentXML, MkComment)

void MkCommentXML::Init() {
  MkComment::Init();
  SetUnterminatedError(static_cast<std::int16_t>(MkParseError::kCommentUnterminated));
}
