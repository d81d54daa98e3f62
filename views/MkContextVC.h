// The context bar: where the edit position stands. In the editing window it shows the path of
// elements from the top of the document down to the current unit, the title of the file that
// holds the position and the indicator of the current unit's definition; in the definition
// window the path of definitions above the shown one. It owns no data and shows only what its
// manager hands it; a call that would show what is shown already does nothing unless forced.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/base/MkVControl.h"

class MkDataDSU;
class MkEddData;
class MkFileRef;
class MkSpecialIndicatorX;
class vtextitem;

class MkContextVC : public MkVControl {
  VK_DECLARE_CLASS(MkContextVC)
 public:
  static constexpr std::int32_t kKind = 41;
  static constexpr const char* kSeparator = " > ";
  // The pieces of a reference item and of a container above the top element.
  static constexpr const char* kReferencePiece = " &";
  static constexpr const char* kContainerPiece = "&& >";
  // Where the indicator stands inside the item that holds it.
  static constexpr std::int32_t kIconInset = 2;

  MkContextVC();
  void Init() override;
  // Takes the indicator out of its place before the control's part goes.
  void Destroy() override;
  // Shows the path in `pathItem`, the file title in `referenceItem` and the indicator in one of
  // its own inside `iconPlace` (the window's items, not owned; the last two may be null). The
  // owner is the manager it serves, which it asks whether aliases are shown.
  void Setup(MkManager* document, std::intptr_t key, vcontainer* container, MkVControl* owner, vtextitem* pathItem,
             vtextitem* referenceItem = nullptr, vcontainer* iconPlace = nullptr);

  // Each answers 1 when it showed something, 0 when nothing changed.
  // The path of definitions above the definition.
  virtual std::int32_t SetDefinition(MkEddData* definition, bool force);
  virtual void ShowPath();
  virtual void ShowDefinitionPath();
  // The definition's indicator by its code; 0 without a definition.
  virtual std::int32_t SetIndicator(MkEddData* definition, bool force);
  // The element path of the unit (never null).
  virtual std::int32_t SetPosition(MkDataDSU* unit, bool force);
  // The title of the reference's file.
  virtual std::int32_t SetReference(MkFileRef* reference, bool force);

  // The element path of a unit as the bar shows it, names or aliases.
  static std::string ElementPath(MkDataDSU* unit, bool aliases);
  // The path of definitions above a definition, itself included.
  static std::string DefinitionPath(MkEddData* definition, bool aliases);
  // Whether the manager shows element aliases: an edit manager's or a definition manager's mode.
  static bool AliasesShownBy(MkVControl* manager);

  MkEddData* GetShownDefinition() const { return m_definition; }
  MkDataDSU* GetShownUnit() const { return m_unit; }
  MkFileRef* GetShownReference() const { return m_reference; }
  std::int16_t GetShownKind() const { return m_kind; }
  std::int16_t GetShownIndicator() const { return m_indicator; }
  MkSpecialIndicatorX* GetIconItem() const { return m_icon.get(); }
  std::string GetText() const;
  std::string GetReferenceText() const;

 private:
  void ShowText(const std::string& text);

  std::int16_t m_kind = 0;
  std::int16_t m_indicator = 0;
  MkEddData* m_definition = nullptr;  // the definitions'
  MkDataDSU* m_unit = nullptr;        // the document's
  MkFileRef* m_reference = nullptr;   // the document's
  vtextitem* m_pathItem = nullptr;    // the window's
  vtextitem* m_referenceItem = nullptr;
  std::unique_ptr<MkSpecialIndicatorX> m_icon;  // inside the window's place for it
};
