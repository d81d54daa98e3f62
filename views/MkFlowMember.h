// What the content views of mixed content (texts and references) answer to the unit view that
// groups them into runs: a run of neighbouring content is one flow led by a text view.
#pragma once

#include <vector>

class MkVControl;

class MkFlowMember {
 public:
  virtual ~MkFlowMember() = default;

  // Joins the flow the leader leads, or stands alone (null).
  virtual void SetFlow(MkVControl* leader) = 0;
  // The leader of the flow the view belongs to; the view itself while it stands alone.
  virtual MkVControl* FlowLeader() = 0;
  // A view that breaks a run (a reference shown by itself).
  virtual bool BreaksFlow() const { return false; }
  // Only a text view leads: it takes the run (itself first) as its flow.
  virtual bool CanLead() const { return false; }
  virtual void LeadFlow(const std::vector<MkVControl*>& members) { (void)members; }
  // A member leaves the flow this view leads (it stands alone now, or it goes).
  virtual void DropMember(MkVControl* member) { (void)member; }
};
