/*
 * Announces the instance before the group is analysed, so the other controls are told before its
 * content is read.
 */
#include "parser/MkDocInstanceSetXML.h"

#include "parser/MkParseClassMgr.h"
#include "parser/MkParseCodes.h"
#include "parser/MkParseCoordinator.h"

VK_DEFINE_CLASS(MkDocInstanceSetXML, MkClause)

void MkDocInstanceSetXML::Analyse() {
  if (GetCoordinator()) GetCoordinator()->MachineToClients(this, MkParseCmd::kInstanceBegins);
  MkClause::Analyse();
}
