// The leaf unit (item) of the document tree: one data object and the item code that says what
// it is (the text of an element, a file or internal reference, a GIF picture, the marker of an
// EMPTY element, the place of an unsupported file). It makes the tree passes do their work on
// its data and answers the unit queries for its leaf.
#pragma once

#include <cstdint>

#include "foundation/base/MkOwner.h"
#include "foundation/base/MkSharedData.h"
#include "foundation/document/MkDataDSU.h"
#include "kit/core/vsentinel.h"

class MkDataText;

// The data is owned: its owner is the item, it is deleted with the item, and when it deletes
// itself the item lets go of it. Data handed to an item that it cannot take ends as data ends
// itself (DeleteSelf), in the call that refuses it. SetData replaces the data without deleting
// the object held before: that one is the caller's again. An item has no definition,
// attributes or children.
class MkDataItem : public MkDataDSU {
  VK_DECLARE_CLASS(MkDataItem)
 public:
  // For the factory, which then runs Init.
  MkDataItem() = default;
  // The unit part (kind, no definition, the parent; the caller places the item), then
  // SetupKind (parent, data, item code): the data passes to the item.
  MkDataItem(std::int16_t kind, MkDataDSU* parent, MkOwner<MkSharedData, MkEnd::DeleteSelf> data,
             std::int32_t itemCode);
  // No data, item code 777; a text item gets a new empty text.
  MkDataItem(std::int16_t kind, MkDataDSU* parent);

  // No data, item code 777.
  void Init() override;
  // Deletes the item's view controls and its data, then the unit's Destroy.
  void Destroy() override;
  void DeleteTree(std::intptr_t arg) override;
  std::int16_t GetClassId() const override;
  // After the unit's fields: the item code (int32), then the data as an object.
  void Read(MkStream& stream) override;
  void Write(MkStream& stream) override;
  // The data's text form.
  void WriteText(MkStream& stream) override;
  // A file reference passes it to its reference; the others have nothing to check.
  void CheckBeforeGenerate(std::int32_t command, MkManager* doc) override;
  void SaveReferenced(std::int32_t command, MkManager* doc) override;
  void ClearChanged() override;
  // A file reference's answer; 0 for the others.
  std::intptr_t TreeQuery() override;
  void ChildRemoved(MkSharedData* child) override;
  // The data's output; in plain text every non-empty text ends its line (CR LF).
  void Generate(std::intptr_t context, std::int32_t command, MkStream& stream, MkManager* doc) override;
  void DeleteClientsMatching(MkManager* id, std::intptr_t key) override;
  void Delete(std::intptr_t arg) override;
  void GenerateTeX(std::intptr_t context, std::int32_t command, MkStream& stream, MkManager* doc) override;

  // The other item's text is appended to this one's; the other item and its text are deleted.
  MkDataDSU* MergeFrom(MkDataDSU* other) override;
  // This item when it holds text.
  MkDataDSU* FirstTextItem() override;
  MkDataDSU* LastTextItem() override;
  // A copy of the data under the same kind and code; no clients, no parent.
  MkDataDSU* CloneUnit() override;
  void JoinAdjacentText() override;
  bool HasContent() override;
  // The data's key becomes the manager's DTD model: an item has no definition to bind.
  void BindDefinitions(MkDefinitionLookup* manager) override;
  void BindOwnDefinition(MkDefinitionLookup* manager) override;
  void PrefetchForBinding() override {
    if (m_data) __builtin_prefetch(m_data.get());
  }
  std::int32_t CountContentItems() override;
  bool HasContentItems() override;
  // An item makes no element children.
  MkDataDSU* NewElementChildAtIndex(std::int32_t position, MkEddData* definition, std::int32_t fill) override;
  MkDataDSU* NewIncludedElementAtIndex(std::int32_t position, MkEddData* definition,
                                       std::int32_t fill) override;
  // The view made for the owner and key before, else a new item view controller.
  MkVControl* CreateViewController(std::intptr_t id, std::intptr_t key, vinstance* container,
                                   MkVControl* parent, MkVControl* owner) override;
  // A file reference answers for the content it refers to.
  bool IsPlainElement() override;
  bool IsElementOf(MkEddData* definition) override;
  MkSearchResult NoPosition(MkHandle* text, std::int32_t intoReferences, std::intptr_t tag,
                            std::intptr_t fourth) override;
  MkSearchResult FindText(MkHandle* text, std::int32_t intoReferences, std::intptr_t tag,
                          std::intptr_t fourth) override;
  void FillRequiredChildren() override;
  void FillAndGroup() override;
  MkEddData* GetDefinition() override;
  MkHandle* GetElementName() override;
  // A file reference asks the content it refers to, with the reference as the tag; every other
  // item has neither an ID nor attributes: no hit.
  MkSearchResult FindByIdValue(const MkHandle* value, std::intptr_t tag) override;
  MkSearchResult CheckIdrefsDeep(MkAttributeChecker* checker, std::intptr_t tag, MkHandle* reporter) override;
  MkSearchResult CheckEntityAttributesDeep(MkAttributeChecker* checker, std::intptr_t tag,
                                           MkHandle* reporter) override;
  // Code 91: the text; else null.
  MkDataText* FirstTextData() override;
  MkEddData* GetElementDefinition(std::int32_t argument) override;
  // Codes 92, 96 and 97: the reference.
  MkSharedData* FirstRefData() override;
  // Code 95: the data.
  MkSharedData* Kind2004Data() override;
  MkDataText* LastTextData() override;
  MkEddData* GetModelDefinition(std::int32_t flag) override;
  bool IsItem() override;
  // 1 for references, kind-2004 data and a marker in its second state; for a text, 1 when it is
  // not blank.
  std::int32_t FirstItemContent() override;
  // A text drops a record end at its start and at its end where it stands next to an element
  // unit or at the edge of its parent.
  void TrimTextPass() override;
  void TrimTextBetween(MkDataDSU* before, MkDataDSU* after) override;
  // A reference (codes 92 and 96) of an entity named `oldName` takes `newName`, which it shares
  // (the entity's own name): 1; else 0.
  std::int32_t RenameEntityReferences(MkHandle* oldName, MkHandle* newName) override;
  // A text replaces every occurrence; a file reference, with `third` set, passes the call to the
  // content it refers to.
  std::int32_t ReplaceAllText(MkHandle* find, MkHandle* replacement, std::intptr_t third,
                              std::intptr_t fourth) override;
  // An item keeps no pending path.
  void UnbindDefinitions() override;
  void ReturnTextPieces() override;

  // The slots the item adds, in this order.
  virtual void SetPictureData(MkOwner<MkSharedData, MkEnd::DeleteSelf> data);
  // The code and the data (which passes to the item); the change is counted.
  virtual void SetData(std::int32_t itemCode, MkOwner<MkSharedData, MkEnd::DeleteSelf> data);
  // Takes no data: what it is given ends here.
  virtual void SetKind2004Data(MkOwner<MkSharedData, MkEnd::DeleteSelf> data);
  virtual void SetRefData(std::int32_t itemCode, MkOwner<MkSharedData, MkEnd::DeleteSelf> data);
  virtual void SetTextData(MkOwner<MkDataText, MkEnd::DeleteSelf> text);
  // A hit in the item's text from `start` on (the parent, this item, the position, the tag); a
  // file reference, with `intoReferences` set, searches the content it refers to.
  virtual MkSearchResult FindTextInItem(MkHandle* text, std::int32_t start, std::int32_t intoReferences,
                                        std::intptr_t tag, std::intptr_t fifth);
  virtual MkSearchResult FindTextInItemAt(MkHandle* text, std::int32_t start, std::int32_t intoReferences,
                                          std::intptr_t tag, std::intptr_t fifth);
  virtual MkSharedData* GetPictureData();
  virtual MkSharedData* GetData();
  virtual std::int32_t GetItemCode();
  // Gives the data to the item by its kind: references under the code given, a text under 91 (a
  // new empty one when none is given), a picture under 90; the markers and the unsupported file
  // set their own codes. Any other kind keeps the code unset, and data it is given ends here.
  virtual void SetupKind(MkDataDSU* parent, MkOwner<MkSharedData, MkEnd::DeleteSelf> data,
                         std::int32_t itemCode);
  // A marker between its two states: on turns code 89 (kind 2017) into 98 (kind 2013), off
  // turns it back. Nothing else changes, and no change is reported.
  virtual void SwitchMarkerState(std::int32_t on);
  // The text from the position to the end replaces the other item's text and leaves this one.
  virtual void MoveTextTailTo(MkDataItem* other, std::int32_t position);
  virtual std::int32_t ReservedItem();

 private:
  // The unit a file reference refers to (its principal), or null.
  MkDataDSU* ReferencedContent();

  std::int32_t m_itemCode = kMkUnset;
  MkOwner<MkSharedData> m_data;
};
