/*
 * Sets the value back to 0 whenever the object is initialised.
 */
#include "parser/MkSGMLAnalyser.h"

VK_DEFINE_CLASS(MkSGMLAnalyser, MkVControl)

void MkSGMLAnalyser::Init() {
  MkVControl::Init();
  m_value = 0;
}
