// Command data whose deletion the tests can see, and a manager that records
// the commands it receives.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "foundation/base/MkMachineData.h"
#include "foundation/base/MkManager.h"
#include "kit/core/vexception.h"

// Counts its deletions in its destructor (Destroy would run as
// MkMachineData's by then).
class CountedData : public MkMachineData {
 public:
  explicit CountedData(int* deletions) : m_deletions(deletions) { Init(); }
  ~CountedData() override { ++*m_deletions; }

 private:
  int* m_deletions;
};

// Records (command, had data) for each Machine; raises for `raiseOn`. Data
// it receives is deleted, as every receiver must.
class RecordingManager : public MkManager {
 public:
  RecordingManager() { Init(); }
  using MkManager::Machine;
  void Machine(std::int32_t command, MkOwner<MkMachineData> data) override {
    received.emplace_back(command, data != nullptr);
    if (command == raiseOn) vraise("RecordingManager::Machine - asked to fail");
  }
  void Machine(std::int32_t command) override {
    received.emplace_back(command, false);
    if (command == raiseOn) vraise("RecordingManager::Machine - asked to fail");
    if (command == repostOn) PostMachine(command + 1);
  }

  std::vector<std::pair<std::int32_t, bool>> received;
  std::int32_t raiseOn = -1;
  std::int32_t repostOn = -1;
};
