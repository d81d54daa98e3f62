// The kit's exceptions: the argument error (code and text) that the system
// raises for failures, the abandon exception of a cancelled chooser or
// dialog, and file errors. A frame is a try/catch; vframe runs a callable in one.
#pragma once

#include <exception>

#include <memory>
#include <string>
#include <type_traits>

#include "kit/core/vsentinel.h"

class vexception : public std::exception {
 public:
  const char* what() const noexcept override { return "vexception"; }
};

class vargumentError : public vexception {
 public:
  vargumentError(int code, std::string text) : m_code(code), m_text(std::move(text)) {}
  int Code() const { return m_code; }
  const std::string& Text() const { return m_text; }
  const char* what() const noexcept override { return m_text.c_str(); }

 private:
  int m_code;
  std::string m_text;
};

// A cancelled chooser or dialog: no code, no text.
class vabandon : public vexception {
 public:
  const char* what() const noexcept override { return "abandoned"; }
};

class vfileError : public vexception {
 public:
  vfileError(std::string path, std::string reason)
      : m_path(std::move(path)), m_reason(std::move(reason)),
        m_what(m_path.empty() ? m_reason : m_path + ": " + m_reason) {}
  const std::string& Path() const { return m_path; }
  const std::string& Reason() const { return m_reason; }
  const char* what() const noexcept override { return m_what.c_str(); }

 private:
  std::string m_path;
  std::string m_reason;
  std::string m_what;
};

// Raises the system's failure: an argument error with code 777 and a text
// that names the class and operation, then the reason.
[[noreturn]] void vraise(const std::string& text, int code = kMkUnset);
[[noreturn]] void vraiseAbandon();

// What a frame stopped. `kind` is empty when nothing was raised.
struct vframeResult {
  bool raised = false;
  bool abandoned = false;
  int code = 0;
  std::string text;
  explicit operator bool() const { return !raised; }
};

// Runs `body` inside a frame that stops every kit exception and every
// standard exception; the result says what was stopped.
// A callable borrowed for the one call of a frame: unlike std::function it never copies the
// callable to the heap, so a frame costs nothing on a hot path.
class vframeBody {
 public:
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, vframeBody>>>
  vframeBody(F&& body)  // NOLINT: converts from any callable, as std::function does
      : m_body(const_cast<void*>(static_cast<const void*>(std::addressof(body)))),
        m_call([](void* b) { (*static_cast<std::remove_reference_t<F>*>(b))(); }) {}
  void operator()() const { m_call(m_body); }

 private:
  void* m_body;
  void (*m_call)(void*);
};

vframeResult vframe(vframeBody body);
