// Test helpers for the lists and data classes: an object that counts its
// deletions.
#pragma once

#include "kit/core/vinstance.h"

// Counts how many of its kind were deleted; `alive` says whether this one is.
class Counted : public vinstance {
 public:
  explicit Counted(int* deaths = nullptr) : m_deaths(deaths) {}
  ~Counted() override {
    if (m_deaths) ++*m_deaths;
  }

 private:
  int* m_deaths;
};
