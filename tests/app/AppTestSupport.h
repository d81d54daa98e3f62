// A started application for the shell's tests: made, started and equipped
// as the program does, with the configuration read from a file of the
// test's own (none by default), and taken down at the end.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/MkApplWindow.h"
#include "app/MkSaveSettler.h"
#include "app/MkVAREKApp.h"
#include "foundation/base/MkVControl.h"
#include "kit/core/vevent.h"
#include "kit/core/vname.h"
#include "kit/gui/vmenu.h"
#include "kit/gui/vmenubar.h"
#include "kit/gui/vmenuItem.h"

// The configuration file a test gives the application instead of the one
// in the program's directory.
class TestApp : public MkVAREKApp {
 public:
  void ReadConfiguration() override { ReadConfigurationFrom(configPath); }
  // The loop is never run here: the final close is counted instead, so no
  // stop request is left for a later run of the kit's loop.
  void StopEventLoop() override { ++stops; }
  // With a log: the commands that reach the application, and the documents
  // that leave it, as "app:<number>" and "app:remove".
  using MkVAREKApp::Machine;
  void Machine(std::int32_t command) override {
    if (log) log->push_back("app:" + std::to_string(command));
    MkVAREKApp::Machine(command);
  }
  void RemoveDocument(MkVControl* document) override {
    if (log) log->push_back("app:remove");
    MkVAREKApp::RemoveDocument(document);
  }
  std::string configPath;  // empty: no file
  int stops = 0;
  std::vector<std::string>* log = nullptr;
};

// A temporary file with the given content, removed with the object.
class TempFile {
 public:
  explicit TempFile(const std::string& content, const std::string& suffix = ".txt") {
    static std::atomic<int> counter{0};
    m_path = std::filesystem::temp_directory_path() /
             ("varek-app-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + suffix);
    std::ofstream(m_path, std::ios::binary) << content;
  }
  ~TempFile() {
    std::error_code ignored;
    std::filesystem::remove(m_path, ignored);
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  std::string Path() const { return m_path.string(); }

 private:
  std::filesystem::path m_path;
};

// The application as the program's entry leaves it before the loop.
class StartedApp {
 public:
  explicit StartedApp(std::string configPath = {}) {
    app = new TestApp();
    app->configPath = std::move(configPath);
    app->Init();
    MkVAREKApp::SetInstance(app);
    app->StartUp();
    app->CreateManagers();
  }
  ~StartedApp() {
    delete app;
    MkVAREKApp::SetInstance(nullptr);
  }
  StartedApp(const StartedApp&) = delete;
  StartedApp& operator=(const StartedApp&) = delete;
  TestApp* operator->() const { return app; }
  TestApp* app;
};

// A document stand-in: a sub-control of the application that settles its
// saves as told, and counts what happened to it.
class StandInDocument : public MkVControl, public MkSaveSettler {
 public:
  explicit StandInDocument(MkVAREKApp* application, bool settles, int* deletions = nullptr)
      : m_settles(settles), m_deletions(deletions) {
    Init();
    SetParentControl(application);
    application->AppendSubControl(this);
  }
  ~StandInDocument() override {
    if (m_deletions) ++*m_deletions;
  }
  bool SettleSaves() override {
    ++settleCalls;
    return m_settles;
  }
  void SetSettles(bool settles) { m_settles = settles; }
  int settleCalls = 0;

 private:
  bool m_settles;
  int* m_deletions;
};

// The item of the main window's menu bar that issues the command, in any of its menus.
inline vmenuItem* MenuItem(MkVAREKApp* app, const char* command) {
  vmenubar* bar = app->GetMainWindow()->GetMenuBar();
  for (int i = 0; bar && i < bar->GetMenuCount(); ++i)
    if (vmenuItem* item = bar->GetMenuAt(i)->FindItem(vnameIntern(command))) return item;
  return nullptr;
}

// Delivers everything posted so far, and what that posts, a few rounds.
inline void DrainPosted() {
  for (int i = 0; i < 5 && !veventQueue::Main().IsEmpty(); ++i) veventQueue::Main().Drain();
}
