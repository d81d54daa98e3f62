/*
 * Writes an entity reference as markup, HTML or TeX and looks after the name object it holds.
 * Markup goes through WriteReference, which takes its delimiters from the model whose address is
 * the key. HTML and TeX first ask the document's entity list manager for the replacement text, and
 * fall back to the base class's output or to the plain text when it has no mapped form. A name is
 * held either uncounted, when its owner keeps it alive, or counted, when the references keep it
 * alive together; ShareName and ReleaseName keep that state and the use count in step.
 */
#include "foundation/document/MkRef.h"

#include <memory>
#include <string>

#include "dtd/MkDocEntSet.h"
#include "dtd/MkEddInfo.h"
#include "dtd/MkEntity.h"
#include "dtd/MkEntityListMgr.h"
#include "foundation/base/MkClassIds.h"
#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIListExt.h"
#include "foundation/base/MkObjectFactory.h"
#include "foundation/base/MkStream.h"
#include "foundation/base/MkVControl.h"
#include "foundation/ports/MkDataView.h"
#include "foundation/ports/MkDocumentServices.h"
#include "foundation/ports/MkOutputCodes.h"
#include "foundation/ports/MkTeXForms.h"
#include "syntax/MkDelimiterRoles.h"
#include "syntax/MkOutputEscapes.h"
#include "syntax/MkXMLDelimiterTable.h"

VK_DEFINE_CLASS(MkRef, MkSharedData)

static MkClassIdRegistrar s_idRef{MkClassId::kRef, &MkMakeObject<MkRef>};

namespace {
// Null and empty texts write nothing, so callers pass the result of a lookup on without checking
// it.
void WriteChars(MkStream& stream, const std::string* text) {
  if (text && !text->empty()) stream.WriteBytes(text->data(), static_cast<std::int32_t>(text->size()));
}

// XML itself defines these five names, so Generate asks no declaration for them.
bool IsPredefinedXMLEntity(const std::string& name) {
  return name == "lt" || name == "gt" || name == "amp" || name == "apos" || name == "quot";
}

// The text of a delimiter role in the model's syntax (XML's for XML output), or the XML default
// without a model.
const std::string* DelimiterText(MkEddInfo* model, std::int16_t role, std::int32_t code) {
  MkHandle* handle = model ? model->DelimiterStringFor(role, code) : MkXMLDelimiterTable::StringOf(role);
  return handle ? handle->GetText() : nullptr;
}
}  // namespace

// The name is held without a use, so its owner must outlive the reference unless HoldOwnName is
// called first.
MkRef::MkRef(MkBasicData* name, std::int32_t kind, MkSharedData* owner, std::intptr_t key)
    : MkSharedData(owner) {
  ShareName(name, false);
  m_key = key;
  m_kind = kind;
}

void MkRef::Init() {
  MkSharedData::Init();
  m_kind = kMkUnset;
  // The name is cleared here, not released, so Init belongs to an object that holds no counted
  // name yet.
  m_name = nullptr;
  m_nameCounted = false;
  m_key = 0;
}

void MkRef::Destroy() {
  ReleaseName();
  MkSharedData::Destroy();
}

std::int16_t MkRef::GetClassId() const { return MkClassId::kRef; }

MkRef* MkRef::Clone() { return CopyRef(); }

void MkRef::Read(MkStream& stream) {
  MkSharedData::Read(stream);
  // The name read belongs to no entity: the references that share it keep it alive. A name is
  // a handle; anything else a damaged stream holds there is dropped with all it holds.
  MkBasicData* name = stream.ReadObject();
  if (name && !vcast<MkHandle>(name)) {
    MkDropObject(name);
    name = nullptr;
  }
  // The use taken here lets the last reference to share the name delete it.
  ShareName(name, name != nullptr);
  m_kind = stream.ReadInt32();
}

void MkRef::Write(MkStream& stream) {
  // Read takes the parts in this same order. Whether the name is counted is not stored, because a
  // name that is read becomes counted there.
  MkSharedData::Write(stream);
  stream.WriteObject(m_name);
  stream.WriteInt32(m_kind);
}

void MkRef::WriteText(MkStream& stream) { WriteReference(stream, MkOutputCode::kSGML); }

void MkRef::WriteReference(MkStream& stream, std::int32_t code) {
  const auto* name = vcast<MkHandle>(m_name);
  // Without a name text not even the delimiters are written.
  if (!name || !name->GetText()) return;
  // The name is checked before the first byte goes out, so a refusal leaves no half reference in
  // the stream.
  if ((code == MkOutputCode::kXML || code == MkOutputCode::kXMLAlt) && !MkOutputEscapes::IsXMLName(*name->GetText()))
    throw MkOutputEscapes::Unwritable("a reference to the entity \"" + *name->GetText() + "\", whose name is no XML name");
  // The key is an address kept as an integer, so the model must still exist here. When the cast
  // gives no model, DelimiterText takes the XML defaults.
  MkEddInfo* model = vcast<MkEddInfo>(reinterpret_cast<vinstance*>(m_key));
  // The entity reference open delimiter: the AND connector has the same text in the SGML
  // reference syntax, but XML has no such connector and would lose the "&".
  WriteChars(stream, DelimiterText(model, MkDelimRole::kEro, code));
  WriteChars(stream, name->GetText());
  WriteChars(stream, DelimiterText(model, MkDelimRole::kRefc, code));
}

void MkRef::Generate(std::intptr_t context, std::int32_t command, MkStream& stream, MkManager* doc) {
  if (command == MkOutputCode::kHTML) {
    MkEddInfo* model = vcast<MkEddInfo>(reinterpret_cast<vinstance*>(m_key));
    // The entity text stays the entity's own, while the mapped HTML is a new object that the
    // unique_ptr frees. Without a model nothing could map the text, so it is not looked up.
    MkHandle* text = model ? GetEntityText(doc) : nullptr;
    std::unique_ptr<MkHandle> html(text ? model->HTMLMapText(text) : nullptr);
    if (html) {
      WriteChars(stream, html->GetText());
      return;
    }
  }
  if (command == MkOutputCode::kXML || command == MkOutputCode::kXMLAlt) {
    // XML declares an entity before its reference, unless an external subset may declare it.
    // (A file reference's entity is the file's own, which its prolog declares.)
    const auto* name = vcast<MkHandle>(m_name);
    MkEddInfo* model = vcast<MkEddInfo>(reinterpret_cast<vinstance*>(m_key));
    // A reference to "amp", or any reference in a document that names an external subset, goes
    // straight to the output; so does one without a model, where there is nothing to check
    // against.
    if (name && name->GetText() && model && !IsPredefinedXMLEntity(*name->GetText()) && !model->NamesExternalSubset()) {
      // The file's own set counts too: entities made in the editor and those the read supplied
      // stand there, and the file's declarations are written with the document's.
      MkDocEntSet* sets = model->GetDocEntSet();
      MkDocumentServices* services = MkDocumentServices::Of(doc);
      MkEntityListMgr* entities = services ? services->GetEntityListMgr() : nullptr;
      // The manager's answer decides when there is one; the model's own set is asked only without
      // it.
      const bool declared = entities ? entities->Find(name, MkEntity::kKindGeneral) != nullptr
                                     : sets && sets->FindEntity(name, MkEntity::kKindGeneral);
      if (!declared)
        throw MkOutputEscapes::Unwritable("a reference to the entity \"" + *name->GetText() +
                                          "\", which is declared nowhere");
    }
    WriteReference(stream, command);
    return;
  }
  MkSharedData::Generate(context, command, stream, doc);
}

void MkRef::GenerateTeX(std::intptr_t, std::int32_t, MkStream& stream, MkManager* doc) {
  MkHandle* text = GetEntityText(doc);
  const std::string* chars = text ? text->GetText() : nullptr;
  // A null form means the text has none, and then the entity text goes out unchanged.
  std::unique_ptr<MkHandle> tex(chars ? MkTeXForms::Installed().TeXForm(*chars) : nullptr);
  if (tex) {
    WriteChars(stream, tex->GetText());
    return;
  }
  WriteChars(stream, chars);
}

MkRef* MkRef::CopyRef() {
  // The constructor would hold the name uncounted, so the copy starts without one and ShareName
  // repeats the counted state. A counted name gains one use for the copy.
  auto* copy = new MkRef(nullptr, m_kind, nullptr, m_key);
  copy->ShareName(m_name, m_nameCounted);
  return copy;
}

void MkRef::Discard(vinstance* object, std::intptr_t) { MkObject::Delete(object); }

std::int32_t MkRef::GetKind() const { return m_kind; }

MkBasicData* MkRef::GetEntityName() const { return m_name; }

std::int32_t MkRef::GetNameLength() const {
  const auto* name = vcast<MkHandle>(m_name);
  return name ? name->Length() : 0;
}

// The text is looked up at each call and not kept here, so a later output asks the manager afresh.
MkHandle* MkRef::GetEntityText(MkManager* doc) {
  MkDocumentServices* services = MkDocumentServices::Of(doc);
  MkEntityListMgr* entities = services ? services->GetEntityListMgr() : nullptr;
  const auto* name = vcast<MkHandle>(m_name);
  if (!entities || !name) return nullptr;
  return entities->GetEntText(name, m_kind);
}

MkStream* MkRef::OpenStream(std::intptr_t) { return nullptr; }

MkHandle* MkRef::GetTitle() { return nullptr; }

MkVControl* MkRef::FindViewForEditor(MkVControl* editManager) {
  MkIListExt* clients = GetClients();
  // List positions run from 1 to Count, and a missing client list ends the search at once.
  for (std::int32_t p = 1; clients && p <= clients->Count(); ++p) {
    auto* view = static_cast<MkVControl*>(clients->ObjectAt(p));
    if (view && view->GetOwner() == editManager) return view;
  }
  return nullptr;
}

MkVControl* MkRef::FindViewByTarget(vinstance* object) {
  MkIListExt* clients = GetClients();
  for (std::int32_t p = 1; clients && p <= clients->Count(); ++p) {
    auto* view = static_cast<MkVControl*>(clients->ObjectAt(p));
    if (view && MkViewTargetOf(view) == object) return view;
  }
  return nullptr;
}

void MkRef::SetKind(std::int32_t kind) { m_kind = kind; }

void MkRef::SetEntityName(MkBasicData* name) {
  // Giving the name already held leaves its counting as it is but still marks a change.
  if (name != m_name) ShareName(name, false);
  MarkChanged(0, nullptr);
}

void MkRef::WriteEntityText(MkStream& stream, MkManager* doc) {
  MkHandle* text = GetEntityText(doc);
  WriteChars(stream, text ? text->GetText() : nullptr);
}

void MkRef::HoldOwnName() {
  // A counted name already lives as long as its references, so only an uncounted one needs a copy.
  // Copies of this reference made afterwards share that copy and count their use of it.
  if (!m_name || m_nameCounted) return;
  MkBasicData* own = m_name->Clone();
  ShareName(own, true);
}

void MkRef::ShareName(MkBasicData* name, bool counted) {
  // The name held stays as it is held.
  if (name == m_name) return;
  // The new name's use is taken before the old name goes. The early return above matters too:
  // releasing the very object being set could delete it.
  if (name && counted) name->AddUse();
  ReleaseName();
  m_name = name;
  m_nameCounted = name && counted;
}

// The members are cleared before the delete, so nothing run by the deletion finds the old name
// here, and a second call has nothing to release. An uncounted name is only forgotten.
void MkRef::ReleaseName() {
  MkBasicData* name = m_name;
  const bool counted = m_nameCounted;
  m_name = nullptr;
  m_nameCounted = false;
  if (name && counted && name->ReleaseUse() == 0) delete name;
}
