#include "views/MkAttStatic.h"

VK_DEFINE_CLASS(MkAttStatic, vdialogLabelItem)
