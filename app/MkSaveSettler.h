// What closing or quitting asks of a document before anything is torn
// down: save what must be saved now, asking as a close would. A document
// controller implements it; the application's CloseAll asks every document
// first and deletes none when one answers that the user cancelled.
#pragma once

class MkSaveSettler {
 public:
  virtual ~MkSaveSettler() = default;
  // True when every save of the document is settled (saved, or nothing to
  // save); false when the user cancelled, and the document stays as it was.
  virtual bool SettleSaves() = 0;
};
