/*
 * Reports a broken invariant on standard error, flushing it before abort ends the process.
 */
#include "kit/core/vassert.h"

#include <cstdio>
#include <cstdlib>

void vassertFailed(const char* condition, const char* file, int line) noexcept {
  std::fprintf(stderr, "%s:%d: invariant broken: %s\n", file, line, condition);
  std::fflush(stderr);
  std::abort();
}
