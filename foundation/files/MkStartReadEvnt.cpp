/*
 * Bundles up to three object pointers as request data with a base number of 0; the two-argument
 * form leaves the third null.
 */
#include "foundation/files/MkStartReadEvnt.h"

VK_DEFINE_CLASS(MkStartReadEvnt, MkMachineData)

MkStartReadEvnt::MkStartReadEvnt(vinstance* first, vinstance* second)
    : MkStartReadEvnt(first, second, nullptr) {}

MkStartReadEvnt::MkStartReadEvnt(vinstance* first, vinstance* second, vinstance* third)
    : MkMachineData(static_cast<std::int32_t>(0)), m_first(first), m_second(second), m_third(third) {}
