// Helpers for the DTD model tests: objects through the object stream and back, element
// models defined in a DTD model's own element set, and token lists.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "dtd/MkEddInfo.h"
#include "dtd/MkElement.h"
#include "dtd/MkExceptionSet.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkList.h"
#include "foundation/base/MkPairInt.h"
#include "foundation/tree/MkContentCodes.h"
#include "tests/foundation/base/MkStreamTestSupport.h"

inline std::string Text(const MkHandle* handle) {
  return handle && handle->GetText() ? *handle->GetText() : std::string();
}

// The handle's text, the handle deleted; "(none)" for null.
inline std::string Taken(MkHandle* handle) {
  std::unique_ptr<MkHandle> owned(handle);
  return owned ? Text(owned.get()) : std::string("(none)");
}

// The bytes of the object as the object stream writes it.
// The object written and read back as a new object of class T (null when the stream gave
// something else); every byte must have been read.
template <class T>
std::unique_ptr<T> RoundTrip(MkBasicData* object) {
  MemoryStream stream(Stored(object));
  MkBasicData* read = stream.ReadObject();
  EXPECT_TRUE(stream.AtEnd()) << "bytes left after reading";
  T* typed = vcast<T>(read);
  if (!typed) delete read;
  return std::unique_ptr<T>(typed);
}

using TokenList = std::vector<std::pair<std::int32_t, std::int32_t>>;

inline TokenList TokensOf(const MkElement* element) {
  TokenList out;
  MkList* tokens = element ? element->GetContentTokens() : nullptr;
  for (std::int32_t i = 1; tokens && i <= tokens->Count(); ++i) {
    auto* token = static_cast<MkPairInt*>(tokens->GetAt(i));
    out.emplace_back(token->GetFirst(), token->GetSecond());
  }
  return out;
}

// Elements defined in the model's own element set.
inline MkElement* Declare(MkEddInfo& model, const char* name, std::int32_t type,
                          std::int32_t connector = MkConnector::kSingle,
                          std::initializer_list<MkElement*> tokens = {}) {
  MkHandle handle(name);
  MkElement* element = model.FindOrAddElement(&handle);
  element->SetGroupModel(connector, type);
  for (MkElement* token : tokens) element->AddContentToken(MkOccurrence::kOnce, token->GetElementId());
  return element;
}

inline MkElement* Element(MkEddInfo& model, const char* name) {
  MkHandle handle(name);
  return model.ElementByName(&handle);
}
