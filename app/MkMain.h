// The program's run, inside the kit application that main started: the
// application object made, started, equipped with its managers, given the
// command line, run until the final close, and deleted.
#pragma once

#include <functional>

class MkVAREKApp;

// Runs the editor; answers the process's exit status: 0 after a normal end,
// 1 when an exception reached this frame (it is reported on standard error
// and in a message box, and the application object is deleted first).
// `beforeLoop`, when given, runs once the application is up, right before
// the event loop (the screenshot, tests).
int MkRunProgram(int argc, char** argv, const std::function<void(MkVAREKApp&)>& beforeLoop = {});

// True when the version option stands among the options: before any "--",
// after which every argument is a file.
bool MkAsksForVersion(int argc, char** argv);
