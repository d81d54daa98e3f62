#include "parser/MkXCommentDecl.h"

VK_DEFINE_CLASS(MkXCommentDecl, MkXxCheck)
