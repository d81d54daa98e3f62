/*
 * Answers every database operation with kNotConnected and leaves the buffers untouched, so callers
 * find in them what they put there.
 */
#include "app/MkDocDatabase.h"

namespace MkDocDatabase {
std::int16_t CheckoutBatch(std::string&) { return kNotConnected; }
std::int16_t CheckinBatch(std::string&) { return kNotConnected; }
std::int16_t LoadBatch(std::string&) { return kNotConnected; }
std::int16_t CloseBatch(const std::string&) { return kNotConnected; }
std::int16_t SelectBatchEntry(const std::string&, std::string&) { return kNotConnected; }
std::int16_t LoadDoc(std::string&) { return kNotConnected; }
}  // namespace MkDocDatabase
