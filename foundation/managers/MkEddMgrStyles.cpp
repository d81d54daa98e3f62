// The element-definition manager's side of the styles: the document's style match table, which
// gives elements their own styles and keeps the diagram's orientation, the changes of styles the
// diagram follows, and the document's style output.
#include <utility>

#include "dtd/MkEddCommands.h"
#include "dtd/MkEddInfo.h"
#include "dtd/MkExceptionSet.h"
#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkResourceLists.h"
#include "foundation/document/MkDataDoc.h"
#include "foundation/document/MkStyleMatchTable.h"
#include "foundation/managers/MkAttributeMgr.h"
#include "foundation/managers/MkEddMgr.h"
#include "foundation/ports/MkStyleQueries.h"

void MkEddMgr::BindStyleMatchTable() {
  if (!m_document || !m_definitions || GetStyleMatchTable()) return;
  auto* table = vcast<MkStyleMatchTable>(m_document->GetStyleMatchTable());
  if (!table) {
    // A document that has none (or holds something else there) gets a new one, which it stores.
    auto made = MkMake<MkStyleMatchTable, MkEnd::DeleteTree>();
    made->SetOrientationFlag(MkStyleMatchTable::kNewOrientation);
    table = made.get();
    m_document->SetStyleMatchTable(MkOwner<MkBasicData, MkEnd::DeleteTree>(made.release()));
    table->ClearChanged();
  }
  m_styleTable = table;
  m_styleWatch = table->Watch();
  MkStyleQueries& styles = MkStyleQueries::Installed();
  MkExceptionSet* elements = m_definitions->GetElementSet();
  table->Attach(elements ? elements->GetList() : nullptr, styles.StyleIndex());
  if (table->DropPairsOfDeletedStyles() == 0)
    MkShowResourceMessage(MkResourceLists::kStyleEdit, kDroppedAtOpenEntry);
  table->AddClient(kControlKind, this);
  if (m_editMgr) table->AddClient(kEditMgrKind, m_editMgr.get());
  m_docStyleMgr = MkAdopt(styles.NewDocumentStyleMgr(table, GetId(), m_definitions));
  if (m_window) m_window->ShowFlip(GetFlip());
}

void MkEddMgr::LeaveStyleMatchTable() {
  EndLocalStyles();
  m_docStyleMgr.reset();
  MkStyleMatchTable* table = GetStyleMatchTable();
  m_styleTable = nullptr;
  m_styleWatch = MkLifeWatch();
  if (!table) return;
  table->RemoveClient(this);
  if (m_editMgr) table->RemoveClient(m_editMgr.get());
  if (m_attributeMgr) table->RemoveClient(m_attributeMgr.get());
}

void MkEddMgr::StyleChanged(std::int32_t) {
  if (GetDiagramRoot()) RefreshDiagram();
}

void MkEddMgr::ElementStyleChanged(std::int32_t) {
  if (GetDiagramRoot()) RefreshDiagram();
}

void MkEddMgr::KindStyleChanged(std::int32_t) {
  // The kind the style manager just gave another style: the views compare it with their node's.
  StyleChanged(MkStyleQueries::Installed().CurrentKindId());
}

void MkEddMgr::StyleMatchChanged(std::int32_t command) {
  if (MkStyleMatchTable* table = GetStyleMatchTable()) table->MarkChanged(command, nullptr);
  ElementStyleChanged(CurrentMatchElementId());
}

void MkEddMgr::DropPairsOfDeletedStyles(std::int32_t command) {
  MkStyleMatchTable* table = GetStyleMatchTable();
  if (table && table->DropPairsOfDeletedStyles() == 0)
    MkShowResourceMessage(MkResourceLists::kStyleEdit, kDroppedAtDeleteEntry);
  PassToLocalStyles(command);
}

void MkEddMgr::OpenFormatSet() {
  if (m_formatSet) {
    // Its own opening command: the dialog comes forward. (Given the local styles' command it
    // would pass that on and open the other dialog.)
    m_formatSet->Machine(MkEddCmd::kFormatSet);
    return;
  }
  if (!m_definitions) return;
  m_formatSet = MkAdopt(m_definitions->NewElementMatchControl(this));
  if (!m_formatSet) TellWindowNotBuilt(MkEddCmd::kFormatSet);
}

void MkEddMgr::OpenLocalStyles() {
  MkStyleMatchTable* table = GetStyleMatchTable();
  if (!table) {
    EndLocalStyles();
    return;
  }
  if (m_localStyles) {
    m_localStyles->Machine(MkEddCmd::kLocalStyle);
    return;
  }
  m_localStyles = MkAdopt(MkStyleQueries::Installed().NewLocalStyleControl(table, this));
  if (!m_localStyles) TellWindowNotBuilt(MkEddCmd::kLocalStyle);
}

void MkEddMgr::OpenFormatSetCommand(std::int32_t) { OpenFormatSet(); }

void MkEddMgr::OpenLocalStylesCommand(std::int32_t) { OpenLocalStyles(); }

void MkEddMgr::PassToLocalStyles(std::int32_t command) {
  if (!GetStyleMatchTable()) EndLocalStyles();
  if (m_localStyles) m_localStyles->Machine(command);
}

void MkEddMgr::EndLocalStyles() {
  if (!m_localStyles) return;
  if (GetStyleMatchTable()) {
    m_localStyles.reset();  // it leaves the table
    return;
  }
  // The document deleted its table first, which let go of its clients without telling them.
  m_localStyles.release()->ModelDeleted(nullptr);
}

void MkEddMgr::PassToDocStyleMgr(std::int32_t command) {
  // The output reads the table: none once the document let it go.
  if (m_docStyleMgr && GetStyleMatchTable()) m_docStyleMgr->Machine(command);
}
