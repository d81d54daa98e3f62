/*
 * Runs one row of an attribute list: a name item and, beside it, a fixed text, an editable field
 * or a popup, chosen from the attribute's definition. Setup attaches the instance and builds the
 * items, and the value tag records which kind was made, so later methods find the right item. A
 * new value arrives by command or through AcceptValue, and both lead to CommitValue, which checks
 * it, stores it and tells the owner. The owner may delete the row in reply, so such calls come
 * last or are followed by locals only.
 */
#include "views/MkAttInstVC.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "dtd/MkAttDefinition.h"
#include "dtd/MkAttInst.h"
#include "dtd/MkAttributeCodes.h"
#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkMachineData.h"
#include "foundation/base/MkResourceLists.h"
#include "foundation/base/MkResourceLookup.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/managers/MkAttributeMgr.h"
#include "foundation/ports/MkDocumentServices.h"
#include "foundation/ports/MkShellQueries.h"
#include "kit/core/vcontainer.h"
#include "parser/MkSGMLErr.h"
#include "syntax/MkDocSyntaxMgr.h"
#include "syntax/MkQuantitySet.h"
#include "views/MkAttStatic.h"
#include "views/MkAttView.h"
#include "views/base/MkPopUp.h"

VK_DEFINE_CLASS(MkAttInstVC, MkVControl)

namespace {
// A missing handle and a handle without text both read as empty, so callers that must tell them
// apart test the handle themselves.
std::string AttInstVCTextOf(const MkHandle* handle) {
  return handle && handle->GetText() ? *handle->GetText() : std::string();
}

std::string AttInstVCEntry(std::int32_t entry) {
  return MkResourceLookup::String(MkResourceLists::kAttributes, entry);
}

bool AttInstVCIsPlural(std::int32_t declared) {
  using namespace MkDeclaredValue;
  return declared == kEntities || declared == kIdRefs || declared == kNames || declared == kNmTokens ||
         declared == kNumbers || declared == kNuTokens;
}

// A range test, so it depends on the order of the declared value codes between these two ends.
bool AttInstVCIsTyped(std::int32_t declared) {
  return declared >= MkDeclaredValue::kCData && declared <= MkDeclaredValue::kNuTokens;
}

bool AttInstVCIsChosen(std::int32_t declared) {
  return declared == MkDeclaredValue::kNotation || declared == MkDeclaredValue::kNameGroup;
}

// The error report's one argument: for the name-length error the document's limit.
constexpr std::int16_t kAttInstVCErrNameLength = 2;
}  // namespace

void MkAttInstVC::Init() {
  MkVControl::Init();
  m_manager = nullptr;
  m_value = nullptr;
  m_valueTag = kTagNone;
  m_top = 0;
  m_choices.reset();
}

void MkAttInstVC::Destroy() {
  // The popup reads the choices until it goes.
  DeleteItems();
  m_choices.reset();
  m_value = nullptr;
  MkVControl::Destroy();
}

void MkAttInstVC::Setup(MkManager* document, MkAttInst* instance, vcontainer* container, MkAttributeMgr* manager) {
  m_manager = manager;
  Attach(document, 0, instance, container, nullptr, manager, kKind);
  m_valueTag = kTagNone;
  m_value = instance ? instance->GetValue() : nullptr;
  BuildItems();
}

// The instance holds only an index; the definition is looked up through the manager, so without a
// manager there is none.
MkAttDefinition* MkAttInstVC::GetDefinition() {
  MkAttInst* instance = GetInstance();
  return m_manager && instance ? m_manager->AttributeByIndex(instance->GetIndex()) : nullptr;
}

bool MkAttInstVC::IsSystemControlled() {
  MkAttDefinition* definition = GetDefinition();
  MkShellQueries& shell = MkShellQueries::Installed();
  return definition && shell.ConfigMode() != MkShellQueries::kDefaultMode &&
         shell.IsConfigName(AttInstVCTextOf(definition->GetName()));
}

void MkAttInstVC::BuildItems() {
  MkAttDefinition* definition = GetDefinition();
  if (!definition) return;
  const std::string value = AttInstVCTextOf(m_value);
  const bool listed = IsSystemControlled();
  // Such an attribute gets no items at all. The value tag stays at none, so the item getters
  // return null and PlaceItems reports no height.
  if (listed && MkShellQueries::Installed().ConfigMode() != MkShellQueries::kModeShowFixed) return;
  vcontainer* container = GetContainer();
  MkManager* document = GetId();
  AddItem(kTagName, MkMake<MkAttView>(document, container, this, definition));
  const std::int32_t declared = definition->GetDeclaredValue();
  // A choice under system control is shown as fixed text instead of a popup, so it cannot be
  // changed here.
  if (AttInstVCIsTyped(declared) || (AttInstVCIsChosen(declared) && listed)) {
    const bool fixed = listed || definition->GetDefaultKind() == MkDefaultKind::kFixed;
    m_valueTag = fixed ? kTagFixed : kTagEditable;
    AddItem(m_valueTag, MkMake<MkAttStatic>(document, container, this, definition, value, m_valueTag));
  } else if (AttInstVCIsChosen(declared)) {
    MkIList* choices = definition->GetAllowedValues();
    // Without a list of allowed values the popup gets a list of one, the current value. The row
    // owns that list and keeps it for as long as the popup lives.
    if (!choices) {
      m_choices = MkMake<MkIList>();
      m_choices->AppendName(std::make_unique<std::string>(value));
      choices = m_choices.get();
    }
    auto popup = MkMake<MkPopUp>(container, this, choices, choices->PositionOfName(value), kCmdMoveOn);
    popup->SetBorder(true);
    m_valueTag = kTagChoice;
    AddItem(m_valueTag, std::move(popup));
  }
}

MkAttInst* MkAttInstVC::GetInstance() const {
  return vcast<MkAttInst>(GetModel());
}

MkAttView* MkAttInstVC::GetNameItem() const {
  return vcast<MkAttView>(ItemForNumber(kTagName));
}

MkAttStatic* MkAttInstVC::GetValueItem() const {
  return m_valueTag == kTagFixed || m_valueTag == kTagEditable ? vcast<MkAttStatic>(ItemForNumber(m_valueTag))
                                                                 : nullptr;
}

MkPopUp* MkAttInstVC::GetChoiceItem() const {
  return m_valueTag == kTagChoice ? vcast<MkPopUp>(ItemForNumber(kTagChoice)) : nullptr;
}

// Lays the items side by side; positions count from 1. Items of 100 by 20 and 150 by 24 give a
// width of 250 and a height of 24 plus the gap. A row without items takes no height, not even the
// gap.
vsize MkAttInstVC::PlaceItems(std::int32_t x, std::int32_t y) {
  m_top = y;
  std::int32_t width = 0;
  std::int32_t height = 0;
  for (std::int32_t p = 1; p <= ItemCount(); ++p) {
    vsize size{};
    if (auto* clump = vcast<MkVClump>(ItemAt(p)))
      size = clump->PlaceAt(x + width, y + kGap);
    else if (auto* popup = vcast<MkPopUp>(ItemAt(p)))
      size = popup->Place(x + width, y + kGap);
    width += size.width;
    height = std::max(height, size.height);
  }
  return {width, height > 0 ? height + kGap : 0};
}

void MkAttInstVC::ApplyHook(std::int32_t height) {
  for (std::int32_t p = 1; p <= ItemCount(); ++p) {
    if (auto* clump = vcast<MkVClump>(ItemAt(p)))
      clump->PlaceInView(height);
    else if (auto* popup = vcast<MkPopUp>(ItemAt(p)))
      popup->Relayout(height);
  }
}

// The name is copied into a new handle before the data is released. Without a name the data is
// dropped and the plain command runs, which for a move-on only tells the owner.
void MkAttInstVC::Machine(std::int32_t command, MkOwner<MkMachineData> data) {
  if (command == kCmdMoveOn && data && data->GetName()) {
    auto text = MkMake<MkHandle>(std::string_view{*data->GetName()});
    data.reset();
    CommitValue(std::move(text));
    return;
  }
  data.reset();
  Machine(command);
}

void MkAttInstVC::Machine(std::int32_t command) {
  switch (command) {
    case kCmdMoveOn:
      // The row passes itself along so that the owner knows which one to move on from.
      if (MkVControl* owner = GetOwner()) owner->Machine(kCmdMoveOn, MkMake<MkMachineData>(static_cast<vinstance*>(this)));
      return;
    case kCmdFocus:
    case kCmdClicked:
      if (MkPopUp* popup = GetChoiceItem()) {
        popup->TakeFocus();
      } else if (MkAttStatic* field = GetValueItem()) {
        field->ScrollIntoView();
        field->TakeFocus();
        // The whole value is selected, so typing replaces it.
        field->SelectRange(0, field->TextLength());
      }
      return;
    case kCmdInfo:
      ShowInfo();
      return;
    default:
      return;
  }
}

// Without a manager nothing can be checked and the text counts as valid; CommitValue has already
// returned in that case, for lack of a definition.
std::int16_t MkAttInstVC::CheckValue(MkHandle* text) {
  MkAttDefinition* definition = GetDefinition();
  return m_manager ? m_manager->CheckValueForDefinition(text, definition) : MkAttributeMgr::kValid;
}

// Takes the text straight from the item on show. A row with neither item commits nothing.
void MkAttInstVC::AcceptValue() {
  if (MkPopUp* popup = GetChoiceItem())
    CommitValue(MkMake<MkHandle>(std::string_view{popup->GetText()}));
  else if (MkAttStatic* field = GetValueItem())
    CommitValue(MkMake<MkHandle>(std::string_view{field->GetText()}));
}

// There are three outcomes: a valid text is stored, an invalid change is rejected, and an invalid
// text that was already stored is replaced by the default. If "red" is stored and an invalid
// "blue" arrives, the instance keeps "red", ShowValue puts "red" back in the item, and the report
// is about "blue".
void MkAttInstVC::CommitValue(MkOwner<MkHandle> text) {
  MkAttInst* instance = GetInstance();
  MkAttDefinition* definition = GetDefinition();
  if (!instance || !definition || !text) return;  // the instance went under the row
  const bool same = AttInstVCTextOf(m_value) == AttInstVCTextOf(text.get());
  // Equal texts alone do not prove the attribute was left out, since a missing value compares
  // equal to an empty one. A stored empty string therefore goes on to the check.
  if (same && (!m_value || !m_value->GetText())) {
    // An attribute the tag left out, left empty: it stays out, and nothing stands in for it.
    if (MkVControl* owner = GetOwner()) owner->Machine(kCmdMoveOn, MkMake<MkMachineData>(static_cast<vinstance*>(this)));
    return;
  }
  const std::int16_t result = CheckValue(text.get());
  if (result == MkAttributeMgr::kValid) {
    // Copied now because the link test below runs after the owner's first command, when the row
    // and its members may no longer exist.
    const std::string name = AttInstVCTextOf(definition->GetName());
    // Confirming an unchanged value still stores it, so a value that came from the default is
    // marked as specified from now on. The pointer is read again because the instance now holds a
    // different handle.
    instance->SetValue(std::move(text), MkAttInst::kStateSpecified);
    m_value = instance->GetValue();
    // The owner may build the rows again and so delete this one: nothing of it is used after.
    MkVControl* owner = GetOwner();
    if (!owner) return;
    // An unchanged value only moves on; a changed one is announced as stored. The link command
    // follows in both cases.
    owner->Machine(same ? kCmdMoveOn : kCmdValueStored, MkMake<MkMachineData>(static_cast<vinstance*>(this)));
    if (name == kLinkTitle || name == kLinkHref) owner->Machine(kCmdLinkValue);
    return;
  }
  if (same) {
    // Confirmed unchanged but invalid: the initial value takes its place, a change to the
    // document like any other, and the start tag shows it.
    instance->SetValue(MkAdopt(definition->GetDefaultText()), MkAttInst::kStateDefaulted);
    m_value = instance->GetValue();
    // Here the row marks the unit and notifies its clients itself, because the owner is sent no
    // command on this path.
    if (MkDataDSU* unit = m_manager ? m_manager->GetCurrentUnit() : nullptr) {
      unit->MarkChanged(kCmdValueStored, nullptr);
      unit->MachineToClients(m_manager, kCmdValueStored);
    }
  }
  // Both invalid cases end here. The text was not moved on this path, so the report can still read
  // it.
  ShowValue();
  ReportInvalid(text.get(), result);
}

// Brings the item back to the stored value, dropping whatever was typed or chosen.
void MkAttInstVC::ShowValue() {
  if (MkPopUp* popup = GetChoiceItem()) {
    popup->SetText(AttInstVCTextOf(m_value));
    popup->Invalidate();
  } else if (MkAttStatic* field = GetValueItem()) {
    field->SetTextFrom(m_value, true);
  }
}

std::string MkAttInstVC::InvalidText(MkHandle* text, std::int16_t error) {
  MkAttDefinition* definition = GetDefinition();
  if (!definition) return {};
  std::string argument = AttInstVCTextOf(text);
  // This error is about a limit, so the report's argument becomes the document's own name length
  // instead of the rejected text. If the syntax manager cannot be reached, the text stays as the
  // argument.
  if (error == kAttInstVCErrNameLength) {
    MkDocumentServices* document = MkDocumentServices::Of(GetId());
    MkDocSyntaxMgr* syntax = document ? document->GetDocSyntaxMgr() : nullptr;
    if (syntax) argument = std::to_string(syntax->GetQuantity(MkQuantitySet::kNAMELEN));
  }
  MkSGMLErr report(error, std::vector<std::string>{argument});
  const std::int32_t declared = definition->GetDeclaredValue();
  // The message joins the attribute's name, the words for its declared value and the parser's
  // report. The entry number is the code less its base, so the resource list must keep the order
  // of the codes.
  std::string message = AttInstVCTextOf(definition->GetName()) + kReportSeparator +
                        AttInstVCEntry(declared - kDeclaredValueBase) + kReportSeparator +
                        AttInstVCTextOf(report.GetReport());
  // The advice on lists is left off for a fixed attribute, whose value cannot be edited.
  if (definition->GetDefaultKind() != MkDefaultKind::kFixed && AttInstVCIsPlural(declared))
    message += kReportSeparator + AttInstVCEntry(kTextList);
  return message;
}

void MkAttInstVC::ReportInvalid(MkHandle* text, std::int16_t error) {
  MkShowMessage(InvalidText(text, error));
}

// Builds the parts in a set order: name, declared value, default kind, how the value is given,
// then the optional notes. An implied attribute that takes a list of names gets the typed wording,
// the list note and the note that it may be left out.
std::string MkAttInstVC::InfoText() {
  MkAttDefinition* definition = GetDefinition();
  if (!definition) return {};
  const std::int32_t declared = definition->GetDeclaredValue();
  const std::int32_t kind = definition->GetDefaultKind();
  // In this mode the system's wording replaces the default kind, and the value is described as
  // fixed whatever the definition declares.
  const bool systemControlled =
      IsSystemControlled() && MkShellQueries::Installed().ConfigMode() == MkShellQueries::kModeShowFixed;
  std::string text = AttInstVCTextOf(definition->GetName()) + kInfoSeparator +
                     AttInstVCEntry(declared - kDeclaredValueBase) + kInfoSeparator +
                     (systemControlled ? std::string(kSystemControlled) : AttInstVCEntry(kind - kDefaultKindBase)) +
                     kInfoSeparator;
  std::int32_t valueKind = kTextTyped;
  if (kind == MkDefaultKind::kFixed || systemControlled)
    valueKind = kTextFixed;
  else if (AttInstVCIsChosen(declared))
    valueKind = kTextChosen;
  text += AttInstVCEntry(valueKind) + kInfoSeparator;
  if (kind != MkDefaultKind::kFixed && AttInstVCIsPlural(declared))
    text += AttInstVCEntry(kTextList) + kInfoSeparator;
  if (kind == MkDefaultKind::kCurrent || kind == MkDefaultKind::kConref || kind == MkDefaultKind::kImplied)
    text += AttInstVCEntry(kTextMayBeLeftOut);
  return text;
}

void MkAttInstVC::ShowInfo() {
  MkShowMessage(InfoText());
}
