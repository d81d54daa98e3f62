#include "parser/MkXElementContent.h"

VK_DEFINE_CLASS(MkXElementContent, MkXContent)
