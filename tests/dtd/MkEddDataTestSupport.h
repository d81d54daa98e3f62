// A DTD model's content-model tree over a small element set, for the element-definition
// node tests.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dtd/MkEddData.h"
#include "dtd/MkEddInfo.h"
#include "dtd/MkEddTree.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "tests/foundation/tree/MkDefinitionTreeSupport.h"

inline std::string TextOf(const MkHandle* handle) {
  return handle && handle->GetText() ? *handle->GetText() : std::string();
}

inline MkIList* Numbers(std::initializer_list<std::int32_t> numbers) {
  auto* list = new MkIList;
  list->Init();
  for (std::int32_t n : numbers) list->AppendNumber(n);
  return list;
}

// The numbers of a list, which is deleted (null gives none).
inline std::vector<std::int32_t> TakeNumbers(MkIList* list) {
  std::vector<std::int32_t> out;
  for (std::int32_t p = 1; list && p <= list->Count(); ++p) out.push_back(list->NumberAt(p));
  MkIList::DeleteList(list);
  return out;
}

// The tree goes first, then the model, then the element set.
class EddTest : public ::testing::Test {
 protected:
  EddTest() { info.Init(); }
  ~EddTest() override { delete tree; }

  MkEddData* Root(MkElement* element, std::int32_t deep = 0, MkEddInfo* dtd = nullptr) {
    delete tree;
    tree = new MkEddTree(nullptr, nullptr);
    tree->CreateRoot(element, model.Set(), dtd ? dtd : &info, deep);
    return vcast<MkEddData>(tree->GetRoot());
  }
  // The node at child indexes from the root.
  MkEddData* At(std::initializer_list<std::int32_t> path) {
    MkIList* list = Numbers(path);
    MkEddData* node = vcast<MkEddData>(tree->GetRoot())->NodeAtPath(list);
    MkIList::DeleteList(list);
    return node;
  }

  ElementModel model;
  MkEddInfo info;
  MkEddTree* tree = nullptr;
};
