#include "app/MkMain.h"

#include <cstdio>
#include <exception>
#include <string>

#include "app/MkVAREKApp.h"
#include "foundation/base/MkGlobalMethods.h"
#include "kit/core/vassert.h"
#include "kit/gui/vapplication.h"

namespace {

// Deletes the application, its Destroy first; nothing it raises escapes.
void DeleteApplication(MkOwner<MkVAREKApp, MkEnd::Delete>& application) {
  if (!application) return;
  try {
    application.reset();
  } catch (...) {
    std::fprintf(stderr, "VAREK: the application could not be taken down cleanly.\n");
  }
  MkVAREKApp::SetInstance(nullptr);
}

void Report(const std::string& what) {
  std::fprintf(stderr, "VAREK: the editor stopped: %s\n", what.c_str());
  if (!vapplication::Current()) return;
  try {
    MkShowMessage("The editor stopped because of an error it could not handle:\n" + what);
  } catch (...) {
    // The report on standard error stands.
  }
}

}  // namespace

bool MkAsksForVersion(int argc, char** argv) {
  for (int i = 1; i < argc && argv[i]; ++i) {
    const std::string argument = argv[i];
    if (argument == MkVAREKApp::kEndOfOptions) return false;
    if (argument == MkVAREKApp::kVersionOption) return true;
  }
  return false;
}

int MkRunProgram(int argc, char** argv, const std::function<void(MkVAREKApp&)>& beforeLoop) {
  MkVAREKApp::SetInstance(nullptr);
  std::string failure;
  // Ended by delete, as the program always ended it, not as a control.
  MkOwner<MkVAREKApp, MkEnd::Delete> application;
  try {
    application = MkMake<MkVAREKApp, MkEnd::Delete>();
    MkVAREKApp::SetInstance(application.get());
    application->StartUp();
    application->CreateManagers();
    application->ProcessArguments(argc, argv);
    if (beforeLoop) beforeLoop(*application);
    application->GetKitApplication()->Run();
    DeleteApplication(application);
    return 0;
  } catch (const std::exception& error) {
    failure = error.what();
  } catch (...) {
    failure = "an unknown error";
  }
  // The application goes before the message: the message box must not run
  // a loop that delivers commands to a half-made application.
  DeleteApplication(application);
  VAREK_ASSERT(!MkVAREKApp::Instance());
  Report(failure);
  return 1;
}
