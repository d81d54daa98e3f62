// VAREK_ASSERT: an invariant the code relies on, written where it relies on it. Checked in
// Debug, sanitizer and fuzzing builds (VAREK_ASSERTIONS set by the build), where a broken one
// names itself and where it was, then aborts; in release builds it costs nothing and its
// condition is not evaluated.
#pragma once

#if defined(VAREK_ASSERTIONS) && VAREK_ASSERTIONS
#define VAREK_ASSERT(condition) \
  ((condition) ? static_cast<void>(0) : ::vassertFailed(#condition, __FILE__, __LINE__))
#else
#define VAREK_ASSERT(condition) static_cast<void>(sizeof(!(condition)))
#endif

// Whether this build checks its asserts.
inline constexpr bool vassertsChecked =
#if defined(VAREK_ASSERTIONS) && VAREK_ASSERTIONS
    true;
#else
    false;
#endif

// Prints the broken invariant to standard error and aborts.
[[noreturn]] void vassertFailed(const char* condition, const char* file, int line) noexcept;
