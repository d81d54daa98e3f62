/*
 * Drops the nodes below this clause's node as it advances, first moving a furthest failure
 * recorded among them up to the node itself.
 */
#include "parser/MkMajorDTDPart.h"

#include "foundation/tree/MkNode.h"
#include "parser/MkParseMgr.h"
#include "parser/MkTreeTrimmer.h"

VK_DEFINE_CLASS(MkMajorDTDPart, MkClause)

void MkMajorDTDPart::AdvanceByStatus(std::int32_t flag) {
  if (MkNode* node = GetNode()) {
    // The furthest failure must not name a node that goes.
    if (MkParseMgr* context = GetContext()) {
      MkNode* furthest = nullptr;
      std::int32_t position = 0;
      // Asked before the trimming, while the recorded node still exists to be looked up.
      context->GetFurthest(furthest, position);
      if (MkTreeTrimmer::IsBelow(furthest, node)) context->NoteFurthest(node, 1, position);
    }
    auto trimmer = MkMake<MkTreeTrimmer>(static_cast<MkData*>(node));
    trimmer->DeleteChildren(node);
  }
  MkClause::AdvanceByStatus(flag);
}
