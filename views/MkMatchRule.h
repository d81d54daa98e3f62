// One rule of a CSS style sheet: an element's name as the selector, an optional enclosing rule
// that gives it context, and its properties in the order added.
#pragma once

#include <cstdint>

#include "foundation/base/MkHandle.h"
#include "foundation/base/MkOwner.h"
#include "foundation/base/MkPairList.h"
#include "foundation/base/MkSharedData.h"

class MkStyleText;

class MkMatchRule : public MkSharedData {
  VK_DECLARE_CLASS(MkMatchRule)
 public:
  MkMatchRule() = default;
  // The element's name and the four font properties of the style.
  MkMatchRule(const std::string& element, MkStyleText* style);

  void Init() override;
  void Destroy() override;
  std::int16_t GetClassId() const override;

  // "font-family", "font-style", "font-weight" and "font-size", always all four.
  virtual void SetFontProperties(const std::string& element, MkStyleText* style);
  virtual void AddProperty(const std::string& name, const std::string& value);
  virtual MkHandle* GetName() const { return m_name.get(); }
  // Not owned; none for every rule the editor makes.
  virtual MkMatchRule* GetOuter() const { return m_outer; }
  virtual MkPairList* GetProperties() const { return m_properties.get(); }
  void SetOuter(MkMatchRule* outer) { m_outer = outer; }

 private:
  MkOwner<MkHandle> m_name;
  MkMatchRule* m_outer = nullptr;
  MkOwner<MkPairList, MkEnd::WithObjects> m_properties;
};
