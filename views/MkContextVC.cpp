/*
 * Turns a position in the document or in the definitions into the bar's texts and indicator. The
 * Set methods compare what they are given with what was shown last, and write to the window's
 * items only on a difference or when forced. Both path builders climb from the given node to the
 * root and put each piece in front, so the outermost name comes first. Setup has to run before
 * texts can appear; without it the state is recorded and nothing is drawn.
 */
#include "views/MkContextVC.h"

#include "dtd/MkEddData.h"
#include "foundation/managers/MkEddMgr.h"
#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkHandle.h"
#include "kit/core/vassert.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/ports/MkUnitKinds.h"
#include "foundation/files/MkFileRef.h"
#include "kit/core/vcontainer.h"
#include "kit/core/vsentinel.h"
#include "kit/gui/vtextitem.h"
#include "views/MkClumpTags.h"
#include "views/MkEditMgrVCtrl.h"
#include "views/MkSpecialIndicatorX.h"

VK_DEFINE_CLASS(MkContextVC, MkVControl)

namespace {

std::string ContextNameOf(MkEddData* definition, bool aliases) {
  MkHandle* name = aliases ? definition->GetDisplayName() : definition->GetName();
  // A definition without a display name falls back to its plain name, so a missing alias leaves no
  // gap in the path.
  if (!name) name = definition->GetName();
  return name && name->GetText() ? *name->GetText() : std::string();
}

// The named piece goes in front, with the separator when something follows it.
void ContextPrependName(std::string& text, const std::string& name) {
  // With "PARA" in text and "CHAP" as the name the result is "CHAP > PARA"; an empty text becomes
  // the name alone, without a trailing separator.
  text = text.empty() ? name : name + MkContextVC::kSeparator + text;
}

}  // namespace

MkContextVC::MkContextVC() = default;

void MkContextVC::Init() {
  MkVControl::Init();
  m_kind = static_cast<std::int16_t>(kMkUnset);
  m_indicator = kMkNone;
  m_definition = nullptr;
  m_unit = nullptr;
  m_reference = nullptr;
  m_pathItem = nullptr;
  m_referenceItem = nullptr;
  m_icon.reset();
}

void MkContextVC::Setup(MkManager* document, std::intptr_t key, vcontainer* container, MkVControl* owner,
                        vtextitem* pathItem, vtextitem* referenceItem, vcontainer* iconPlace) {
  Attach(document, key, nullptr, container, nullptr, owner, kKind);
  m_pathItem = pathItem;
  m_referenceItem = referenceItem;
  if (!iconPlace) return;
  m_icon = std::make_unique<MkSpecialIndicatorX>(document, nullptr, kMkUnset, MkHolderKind::kEditingView);
  // The state is set before the size is computed, and the bounds then take that size.
  m_icon->SetDisplayState(MkClumpState::kShown);
  const vsize side = m_icon->ComputeSize();
  m_icon->SetBounds({kIconInset, kIconInset, side.width, side.height});
  iconPlace->AppendItem(m_icon.get());
}

void MkContextVC::Destroy() {
  if (m_icon) {
    // The place was handed a bare pointer in Setup, so the indicator is taken out before it is
    // deleted; otherwise the container would keep a dangling item.
    if (vcontainer* place = m_icon->GetContainer()) place->RemoveItem(m_icon.get());
    m_icon.reset();
  }
  m_pathItem = nullptr;
  m_referenceItem = nullptr;
  MkVControl::Destroy();
}

bool MkContextVC::AliasesShownBy(MkVControl* manager) {
  if (auto* editor = vcast<MkEditMgrVCtrl>(manager)) return editor->ShowsAliases();
  if (auto* definitions = vcast<MkEddMgr>(manager)) return definitions->GetAliasMode() != 0;
  return false;
}

std::string MkContextVC::ElementPath(MkDataDSU* unit, bool aliases) {
  std::string text;
  // A reference item in PARA inside CHAP starts as " &", then becomes "PARA >  &" and "CHAP > PARA
  // >  &". A joined container or partial root puts "&& >" directly in front, and units of other
  // kinds, text items among them, add nothing.
  for (MkDataDSU* at = unit; at; at = vcast<MkDataDSU>(at->GetParent())) {
    switch (at->GetKind()) {
      case MkUnitKind::kElement:
      case MkUnitKind::kIncludedElement:
        if (MkEddData* definition = at->GetDefinition(); definition && definition->IsNamed())
          ContextPrependName(text, ContextNameOf(definition, aliases));
        break;
      case MkUnitKind::kFileRefItem:
      case MkUnitKind::kRefItem:
        text = kReferencePiece + text;
        break;
      case MkUnitKind::kJoinedContainer:
      case MkUnitKind::kPartialRoot:
        text = kContainerPiece + text;
        break;
      default:
        break;
    }
  }
  return text;
}

std::string MkContextVC::DefinitionPath(MkEddData* definition, bool aliases) {
  std::string text;
  // Unnamed groups and exception groups are stepped over but still climbed through, so the names
  // above them appear.
  for (MkEddData* at = definition; at; at = vcast<MkEddData>(at->GetParent()))
    if (at->IsNamed() && !at->IsExceptionGroup()) ContextPrependName(text, ContextNameOf(at, aliases));
  return text;
}

void MkContextVC::ShowText(const std::string& text) {
  if (m_pathItem) m_pathItem->SetText(text);
}

void MkContextVC::ShowPath() { ShowText(ElementPath(m_unit, AliasesShownBy(GetOwner()))); }

void MkContextVC::ShowDefinitionPath() { ShowText(DefinitionPath(m_definition, AliasesShownBy(GetOwner()))); }

std::int32_t MkContextVC::SetDefinition(MkEddData* definition, bool force) {
  if (!force && definition == m_definition) return 0;
  m_definition = definition;
  ShowDefinitionPath();
  return 1;
}

std::int32_t MkContextVC::SetPosition(MkDataDSU* unit, bool force) {
  VAREK_ASSERT(unit);
  const std::int16_t kind = unit->GetKind();
  const bool element = kind == MkUnitKind::kElement || kind == MkUnitKind::kIncludedElement;
  auto* parent = vcast<MkDataDSU>(unit->GetParent());
  // A unit that is no element counts with its parent's definition; with no parent either, the
  // definition is null.
  MkEddData* definition = element ? unit->GetDefinition() : parent ? parent->GetDefinition() : nullptr;
  // The unit is recorded before the early return: ShowPath called later must start from the newest
  // unit even when this call shows nothing.
  m_unit = unit;
  if (!force && definition == m_definition && kind == m_kind) return 0;
  m_definition = definition;
  m_kind = kind;
  ShowPath();
  return 1;
}

std::int32_t MkContextVC::SetReference(MkFileRef* reference, bool force) {
  if (!force && reference == m_reference) return 0;
  m_reference = reference;
  if (m_referenceItem) {
    // The title handle is adopted here and released at the end of the block; a null reference
    // gives an empty title.
    MkOwner<MkHandle> title = MkAdopt(reference ? reference->GetTitle() : nullptr);
    m_referenceItem->SetText(title && title->GetText() ? *title->GetText() : std::string());
  }
  return 1;
}

std::int32_t MkContextVC::SetIndicator(MkEddData* definition, bool force) {
  // A null definition leaves the old indicator standing, even when forced.
  if (!definition) return 0;
  const auto code = static_cast<std::int16_t>(MkFlagToCode(static_cast<std::int16_t>(definition->GetExpandState())));
  if (!force && code == m_indicator) return 0;
  if (m_icon) m_icon->SetTag(code);
  m_indicator = code;
  return 1;
}

std::string MkContextVC::GetText() const { return m_pathItem ? m_pathItem->GetText() : std::string(); }

std::string MkContextVC::GetReferenceText() const {
  return m_referenceItem ? m_referenceItem->GetText() : std::string();
}
