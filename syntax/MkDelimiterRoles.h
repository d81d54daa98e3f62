// The delimiter roles: 501-531 the general delimiter roles in the alphabetical order of their
// names, 532-535 four more; 500 is no delimiter.
#pragma once

#include <cstdint>

namespace MkDelimRole {
// Lies just below kFirst, so a range test from kFirst to kLast leaves it out. MkDelimiters::RoleAt
// answers 0, not this value, when a position holds no entry.
inline constexpr std::int16_t kNone = 500;
inline constexpr std::int16_t kAnd = 501;
inline constexpr std::int16_t kCom = 502;
inline constexpr std::int16_t kCro = 503;
inline constexpr std::int16_t kDsc = 504;
inline constexpr std::int16_t kDso = 505;
inline constexpr std::int16_t kDtgc = 506;
inline constexpr std::int16_t kDtgo = 507;
inline constexpr std::int16_t kEro = 508;
inline constexpr std::int16_t kEtago = 509;
inline constexpr std::int16_t kGrpc = 510;
inline constexpr std::int16_t kGrpo = 511;
inline constexpr std::int16_t kLit = 512;
inline constexpr std::int16_t kLita = 513;
inline constexpr std::int16_t kMdc = 514;
inline constexpr std::int16_t kMdo = 515;
inline constexpr std::int16_t kMinus = 516;
inline constexpr std::int16_t kMsc = 517;
inline constexpr std::int16_t kNet = 518;
inline constexpr std::int16_t kOpt = 519;
inline constexpr std::int16_t kOr = 520;
inline constexpr std::int16_t kPero = 521;
inline constexpr std::int16_t kPic = 522;
inline constexpr std::int16_t kPio = 523;
inline constexpr std::int16_t kPlus = 524;
inline constexpr std::int16_t kRefc = 525;
inline constexpr std::int16_t kRep = 526;
inline constexpr std::int16_t kRni = 527;
inline constexpr std::int16_t kSeq = 528;
inline constexpr std::int16_t kStago = 529;
inline constexpr std::int16_t kTagc = 530;
inline constexpr std::int16_t kVi = 531;
inline constexpr std::int16_t kMarkedSectionStart = 532;
// The PERO that opens a parameter entity name in an entity declaration.
inline constexpr std::int16_t kEntityPero = 533;
inline constexpr std::int16_t kCommentOpen = 534;
inline constexpr std::int16_t kCommentClose = 535;

// Both bounds are inclusive and the values between them have no gaps: 535 - 501 + 1 = 35 roles. A
// role minus kFirst therefore gives an index from 0 to 34, for example 531 - 501 = 30 for kVi.
inline constexpr std::int16_t kFirst = kAnd;
// Has to name the highest role: one added as 536 would fall outside the range until this is moved.
inline constexpr std::int16_t kLast = kCommentClose;
}  // namespace MkDelimRole
