// Whether an object that a request names is still alive when the request comes back. An object
// that may be named by a posted request or a registration keeps a token and ends it when it is
// destroyed; the holder of the request keeps a watch and asks it before it calls the object.
#pragma once

#include <memory>

class MkLifeWatch {
 public:
  // Watches nothing: never gone.
  MkLifeWatch() = default;

  // True once the watched token has ended.
  bool IsGone() const { return m_watching && m_alive.expired(); }

 private:
  friend class MkLifeToken;
  explicit MkLifeWatch(const std::shared_ptr<char>& alive) : m_alive(alive), m_watching(true) {}

  std::weak_ptr<char> m_alive;
  bool m_watching = false;
};

// A copy is a new token: the watches of the original stay with the original.
class MkLifeToken {
 public:
  MkLifeToken() = default;
  MkLifeToken(const MkLifeToken&) {}
  MkLifeToken& operator=(const MkLifeToken&) { return *this; }

  MkLifeWatch Watch() const {
    // Made on the first watch: most objects are never watched, and the parse makes and ends
    // many of them.
    if (!m_alive && !m_ended) m_alive = std::make_shared<char>(0);
    return MkLifeWatch(m_alive);
  }
  // Every watch taken so far reports the object gone; later watches do too.
  void End() {
    m_alive.reset();
    m_ended = true;
  }

 private:
  mutable std::shared_ptr<char> m_alive;
  bool m_ended = false;
};
