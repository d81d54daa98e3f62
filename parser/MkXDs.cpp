#include "parser/MkXDs.h"

VK_DEFINE_CLASS(MkXDs, MkXxCheck)
