#include "parser/MkXSGMLDecl.h"

VK_DEFINE_CLASS(MkXSGMLDecl, MkXxDecl)
