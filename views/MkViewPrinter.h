// What prints an editing view: the application's print manager installs
// itself, so the edit manager reaches it without knowing the application.
#pragma once

class MkEditMgrVCtrl;

class MkViewPrinter {
 public:
  virtual void PrintView(MkEditMgrVCtrl& editor) = 0;
  // Null when nothing prints.
  static MkViewPrinter* Installed();
  static void Install(MkViewPrinter* printer);

 protected:
  ~MkViewPrinter() = default;
};
