// What the attribute manager asks of its model, the document's active context: the data unit at
// the editing window's current position and the definition node there. The active context (of
// the parser's subsystem) implements it; a model that does not answers no position.
#pragma once

class MkDataDSU;
class MkEddData;

class MkCurrentPosition {
 public:
  virtual ~MkCurrentPosition() = default;
  virtual MkDataDSU* GetCurrentUnit() = 0;
  // Null when the position has no definition node.
  virtual MkEddData* GetCurrentDefinition() = 0;
};
