// What the readers of layouts and menus find wrong in the resource file: a
// field of the wrong kind, an item that cannot be made. Each problem is told
// through vinteract() at once, or, while a gathering is open (a window
// loading its layout and its menus), kept and told with the others in one
// message when the outermost gathering ends: a damaged file never stacks up
// a box per field.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "kit/core/vresource.h"

class vresourceReport {
 public:
  // The problems one message shows; the rest are counted.
  static constexpr std::size_t kShownProblems = 8;

  // `node`'s field `field` is not `expected` ("true or false").
  static void WrongField(const vresource& node, std::string_view field, std::string_view expected);
  // A problem in the reader's own words, a sentence; `node` says which file.
  static void Problem(const vresource& node, std::string text);

  class Gathering {
   public:
    Gathering();
    // Tells what was gathered when it is the outermost one, unless an
    // exception is passing: what stopped the reading is told by its catcher.
    ~Gathering();
    Gathering(const Gathering&) = delete;
    Gathering& operator=(const Gathering&) = delete;

   private:
    int m_uncaught;
  };
};
