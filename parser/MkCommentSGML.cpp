/*
 * Makes kCommentUnterminated the error for unterminated text once the base is initialised.
 */
#include "parser/MkCommentSGML.h"

#include "parser/MkParseCodes.h"

VK_DEFINE_CLASS(MkCommentSGML, MkComment)

void MkCommentSGML::Init() {
  MkComment::Init();
  SetUnterminatedError(static_cast<std::int16_t>(MkParseError::kCommentUnterminated));
}
