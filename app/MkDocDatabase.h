// The document database the six database commands talk to. Each operation
// answers a 16-bit status, 100 for success; no database is built in, so
// every operation answers 102 and does nothing else.
#pragma once

#include <cstdint>
#include <string>

namespace MkDocDatabase {
inline constexpr std::int16_t kSuccess = 100;
inline constexpr std::int16_t kNotConnected = 102;

// `buffer` is filled by a successful operation (a batch name or a path).
std::int16_t CheckoutBatch(std::string& buffer);
std::int16_t CheckinBatch(std::string& buffer);
std::int16_t LoadBatch(std::string& buffer);
std::int16_t CloseBatch(const std::string& batch);
std::int16_t SelectBatchEntry(const std::string& batch, std::string& buffer);
std::int16_t LoadDoc(std::string& buffer);
}  // namespace MkDocDatabase
