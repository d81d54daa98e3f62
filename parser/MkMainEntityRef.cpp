/*
 * Clears the file pointer before the base Destroy, which then finds no file to act on.
 */
#include "parser/MkMainEntityRef.h"

VK_DEFINE_CLASS(MkMainEntityRef, MkFileRef)

void MkMainEntityRef::Destroy() {
  SetFileOnly(nullptr);
  MkFileRef::Destroy();
}
