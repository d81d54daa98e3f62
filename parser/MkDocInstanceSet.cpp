/*
 * Drops the prolog's expanded nodes, announces the instance and then analyses it as an ordinary
 * group. Without a node or a prolog the first step is skipped, but the announcement still precedes
 * the analysis.
 */
#include "parser/MkDocInstanceSet.h"

#include "foundation/tree/MkNode.h"
#include "parser/MkParseCodes.h"
#include "parser/MkParseCoordinator.h"
#include "parser/MkParseMgr.h"
#include "parser/MkTreeTrimmer.h"

VK_DEFINE_CLASS(MkDocInstanceSet, MkClause)

namespace {
constexpr std::int32_t kInstancePrologProduction = 7;
}  // namespace

void MkDocInstanceSet::Analyse() {
  if (MkNode* node = GetNode()) {
    auto trimmer = MkMake<MkTreeTrimmer>(static_cast<MkData*>(node));
    if (MkData* prolog = trimmer->FindProduction(kInstancePrologProduction)) {
      // The furthest failure must not name a node that goes.
      if (MkParseMgr* context = GetContext()) {
        MkNode* furthest = nullptr;
        std::int32_t position = 0;
        context->GetFurthest(furthest, position);
        // The prolog node itself stays and only its children are deleted, so it can stand in for
        // the lost node at the same position.
        if (MkTreeTrimmer::IsBelow(furthest, prolog))
          context->NoteFurthest(vcast<MkNode>(prolog), 1, position);
      }
      trimmer->DeleteChildren(prolog);
    }
  }
  if (GetCoordinator()) GetCoordinator()->MachineToClients(this, MkParseCmd::kInstanceBegins);
  MkClause::Analyse();
}
