#include "parser/MkAdministrator.h"

VK_DEFINE_CLASS(MkAdministrator, MkSharedData)

MkAdministrator::MkAdministrator(MkManager* parseManager) : MkSharedData(nullptr) {
  m_parseManager = parseManager;
}

void MkAdministrator::Init() {
  MkSharedData::Init();
  m_parseManager = nullptr;
}
