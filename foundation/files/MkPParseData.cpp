/*
 * Holds the arguments of one parse request: the constructor first runs Init, which puts the fields
 * at their unset values, and then stores what it was given.
 */
#include "foundation/files/MkPParseData.h"

VK_DEFINE_CLASS(MkPParseData, vinstance)

MkPParseData::MkPParseData(MkEddInfo* definitions, MkEddData* target, std::int32_t entityValue,
                           std::int32_t mode, std::int32_t flag) {
  MkPParseData::Init();
  m_definitions = definitions;
  m_target = target;
  m_entityValue = entityValue;
  m_mode = mode;
  m_flag = flag;
}

void MkPParseData::Init() {
  vinstance::Init();
  m_definitions = nullptr;
  m_target = nullptr;
  m_entityValue = 0;
  m_mode = kMkUnset;
  m_flag = 0;
}
