// Helpers on kit strings.
#include "foundation/base/MkStringMethods.h"

#include "foundation/base/MkHandle.h"
#include "kit/core/vexception.h"
#include "kit/core/vnumber.h"

namespace MkStringMethods {

std::string FromInt(std::int32_t n) { return vnumberFormat(n); }

// The temporary string lives to the end of the full expression, so the view stays valid while the
// handle is made.
MkOwner<MkHandle> NewStringFromInt(std::int32_t n) { return MkMake<MkHandle>(std::string_view(FromInt(n))); }

std::string& AppendChar(std::string& text, char c) {
  text.push_back(c);
  return text;
}

std::string FromChar(char c) { return std::string(1, c); }

std::int32_t CountOccurrences(std::string_view pattern, std::string_view text) {
  // An empty pattern would match at every offset without advancing.
  if (pattern.empty()) return 0;
  std::int32_t count = 0;
  // The search resumes behind the whole match: "aa" in "aaaa" is found at 0 and 2, which gives 2.
  for (std::size_t at = text.find(pattern); at != std::string_view::npos;
       at = text.find(pattern, at + pattern.size()))
    ++count;
  return count;
}

std::string Substring(std::string_view text, std::size_t start, std::size_t count) {
  // substr throws for a start beyond the end, so that case is answered here. A count that is too
  // large is only cut: start 3, count 10 of "abcde" gives "de".
  if (start >= text.size()) return {};
  return std::string(text.substr(start, count));
}

std::string ReplaceAll(std::string_view from, std::string_view to, std::string_view text) {
  if (from.empty()) return std::string(text);
  std::string result;
  result.reserve(text.size());
  std::size_t done = 0;
  // Searching goes on in the source text from `done`, so inserted text is not searched again: "a"
  // to "aa" turns "aba" into "aabaa" and ends.
  for (std::size_t at = text.find(from); at != std::string_view::npos; at = text.find(from, done)) {
    result.append(text.substr(done, at - done));
    result.append(to);
    done = at + from.size();
  }
  // The rest after the last match, or the whole text when nothing matched.
  result.append(text.substr(done));
  return result;
}

std::string& ReplaceFirst(std::string_view from, std::string_view to, std::string& text) {
  if (from.empty()) return text;
  std::size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

void Destroy(std::string* text) {
  vframe([text] { delete text; });
}

}  // namespace MkStringMethods
