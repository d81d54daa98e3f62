// Test helpers for the document tree's leaf data: a DTD model with the record end and record
// start of the reference syntax, a view control that records what it is told, and an owner that
// records the change reports that reach it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "dtd/MkEddInfo.h"
#include "foundation/base/MkMachineData.h"
#include "foundation/base/MkSharedData.h"
#include "foundation/base/MkVControl.h"
#include "syntax/MkCharClasses.h"

inline constexpr char kRE = '\r';
inline constexpr char kRS = '\n';

// Answers CR for the record end and LF for the record start, as both syntaxes do.
class TestModel : public MkEddInfo {
 public:
  TestModel() { Init(); }
  ~TestModel() override { DestroyIfInitialised(); }
  std::uint8_t FunctionCharacter(std::int32_t charClass) override {
    if (charClass == MkCharClass::kRE) return kRE;
    if (charClass == MkCharClass::kRS) return kRS;
    return 0;
  }
  std::intptr_t Key() { return reinterpret_cast<std::intptr_t>(static_cast<vinstance*>(this)); }
};

// Records each command it receives (and whether the data named its model); counts its deaths.
class RecordingView : public MkVControl {
 public:
  RecordingView(MkSharedData* model, std::int32_t kind, int* deaths = nullptr, MkVControl* owner = nullptr)
      : MkVControl(nullptr, 0, model, nullptr, nullptr, owner, kind), m_deaths(deaths) {}
  ~RecordingView() override {
    if (m_deaths) ++*m_deaths;
  }
  using MkVControl::Machine;
  void Machine(std::int32_t command, MkOwner<MkMachineData> data) override {
    received.push_back(command);
    if (data && data->GetObject() == GetModel()) ++aboutModel;
  }
  void Machine(std::int32_t command) override { received.push_back(command); }
  int Count(std::int32_t command) const {
    int n = 0;
    for (std::int32_t c : received) n += c == command;
    return n;
  }

  std::vector<std::int32_t> received;
  int aboutModel = 0;

 private:
  int* m_deaths;
};

// An owner that records the change reports its data send it, and passes them on as a tree node
// would.
class ReportingOwner : public MkSharedData {
 public:
  explicit ReportingOwner(MkSharedData* owner = nullptr) : MkSharedData(owner) {}
  ~ReportingOwner() override { DestroyIfInitialised(); }
  void MarkChanged(std::int32_t code, MkBasicData* source) override {
    reports.emplace_back(code, source);
    MkSharedData::MarkChanged(code, source);
  }
  std::vector<std::pair<std::int32_t, MkBasicData*>> reports;
};
