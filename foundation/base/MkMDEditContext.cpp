/*
 * Passes the number to the base data and stores two further values.
 */
#include "foundation/base/MkMDEditContext.h"

VK_DEFINE_CLASS(MkMDEditContext, MkMachineData)

MkMDEditContext::MkMDEditContext(std::int32_t number, std::int32_t first, std::int32_t second)
    : MkMachineData(number), m_first(first), m_second(second) {}
