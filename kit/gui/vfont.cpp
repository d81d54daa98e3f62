// Font specifications, the shared font table and the two kinds of metrics.
#include "kit/gui/vfont.h"

#include <QFontMetricsF>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <unordered_map>

#include "kit/gui/qt/vqtFont.h"
#include "kit/gui/qt/vqtText.h"

namespace {

// Read at each measurement, so switching it also affects fonts already made.
bool g_fixed = false;

// The transparent comparison lets a string_view be looked up without building a string first.
std::map<std::string, std::unique_ptr<vfont>, std::less<>>& Table() {
  static std::map<std::string, std::unique_ptr<vfont>, std::less<>> table;
  return table;
}

bool Contains(const std::string& text, const char* word) { return text.find(word) != std::string::npos; }

std::string Lower(std::string text) {
  // The cast matters: tolower is undefined for the negative values a plain char can have with
  // UTF-8 bytes.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The parts of a specification split at each '-' that starts a new "key:".
std::map<std::string, std::string> Parts(std::string_view spec) {
  // For "family:Arial-face:medium italic-size:9" the result is family "Arial", face "medium
  // italic" and size "9". Keys are put in lower case, values are kept as written.
  std::map<std::string, std::string> parts;
  std::size_t at = 0;
  while (at < spec.size()) {
    std::size_t colon = spec.find(':', at);
    // Text without a further colon is dropped, so a specification with no colon at all yields no
    // parts and the font keeps its defaults.
    if (colon == std::string_view::npos) break;
    std::string key = Lower(std::string(spec.substr(at, colon - at)));
    std::size_t end = colon + 1;
    std::size_t next = spec.size();
    // A dash ends the value only when letters and a colon follow it. In "family:Noto-Sans-size:9"
    // the first dash is followed by "Sans-", so the family stays "Noto-Sans".
    for (std::size_t dash = spec.find('-', end); dash != std::string_view::npos; dash = spec.find('-', dash + 1)) {
      std::size_t keyEnd = dash + 1;
      while (keyEnd < spec.size() && std::isalpha(static_cast<unsigned char>(spec[keyEnd]))) ++keyEnd;
      if (keyEnd > dash + 1 && keyEnd < spec.size() && spec[keyEnd] == ':') {
        next = dash;
        break;
      }
    }
    // A key given twice keeps its last value.
    parts[key] = std::string(spec.substr(end, next - end));
    at = next == spec.size() ? next : next + 1;
  }
  return parts;
}

}  // namespace

// The constructor is private and make_unique cannot reach it; this friend can.
struct vfontAccess {
  static std::unique_ptr<vfont> Make(std::string spec) { return std::unique_ptr<vfont>(new vfont(std::move(spec))); }
};

// Parts that are missing or unusable leave the defaults set in the class.
vfont::vfont(std::string spec) : m_spec(std::move(spec)) {
  auto parts = Parts(m_spec);
  if (auto it = parts.find("family"); it != parts.end() && !it->second.empty()) m_family = it->second;
  if (auto it = parts.find("face"); it != parts.end()) m_face = it->second;
  if (auto it = parts.find("size"); it != parts.end()) {
    char* end = nullptr;
    double size = std::strtod(it->second.c_str(), &end);
    // strtod reads a leading number, so "12pt" gives 12. Text without a number, and sizes outside
    // the open range 0 to 1000, keep the default.
    if (end != it->second.c_str() && size > 0 && size < 1000) m_size = size;
  }
  // Weight and slant come from words anywhere in the face, in any case: "SemiBold Italic" is both
  // bold and italic.
  std::string face = Lower(m_face);
  m_bold = Contains(face, "bold") || Contains(face, "black") || Contains(face, "heavy");
  m_italic = Contains(face, "italic") || Contains(face, "oblique");
}

// The key is the exact text, so the same parts in another order make a separate font object.
const vfont* vfont::FindFromSpec(std::string_view spec) {
  auto& table = Table();
  auto it = table.find(spec);
  if (it != table.end()) return it->second.get();
  auto font = vfontAccess::Make(std::string(spec));
  // Taken before the move below empties the unique_ptr; the font itself stays at this address.
  const vfont* found = font.get();
  table.emplace(std::string(spec), std::move(font));
  return found;
}

const vfont* vfont::Default() {
  static const vfont* font = FindFromSpec("family:helvetica-size:10");
  return font;
}

void vfont::SetFixedMetrics(bool fixed) { g_fixed = fixed; }
bool vfont::IsFixedMetrics() { return g_fixed; }

std::string vfont::GetDisplayName() const {
  char size[32];
  // %g drops needless zeros: 12.0 shows as "12", 10.5 as "10.5".
  std::snprintf(size, sizeof size, "%g", m_size);
  return m_family + " " + size;
}

int vfont::GetAscent() const {
  if (g_fixed) return static_cast<int>(std::ceil(m_size));
  return static_cast<int>(std::ceil(vqtMetrics(this).ascent()));
}

int vfont::GetDescent() const {
  // Rounded up, so size 10 has a descent of 3.
  if (g_fixed) return static_cast<int>(std::ceil(m_size / 4));
  return static_cast<int>(std::ceil(vqtMetrics(this).descent()));
}

int vfont::TextWidth(std::string_view text) const {
  if (g_fixed) {
    long characters = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so a two-byte letter
    // counts as one character.
    for (unsigned char c : text) characters += (c & 0xC0) != 0x80;
    // At size 12 a character is round(7.2) = 7 wide, and "abc" is 21. The minimum of 1 keeps tiny
    // fonts from measuring zero.
    return static_cast<int>(characters * std::max(1L, std::lround(m_size * 0.6)));
  }
  return static_cast<int>(std::ceil(vqtMetrics(this).horizontalAdvance(vqtDecode(text))));
}

namespace {
struct QtFont {
  QFont font;
  QFontMetricsF metrics;
  explicit QtFont(const QFont& f) : font(f), metrics(f) {}
};

// Makes the Qt font once for each kit font and shares it between vqtFont and vqtMetrics. The
// address can serve as the key because kit fonts live until the program ends, and the references
// returned stay valid because each entry is allocated separately.
const QtFont& QtFontOf(const vfont* font) {
  // Never destroyed: a static table would destroy its Qt fonts after the
  // application object, when Qt's font caches are gone.
  static auto* made = new std::unordered_map<const vfont*, std::unique_ptr<QtFont>>();
  if (!font) font = vfont::Default();
  auto it = made->find(font);
  if (it != made->end()) return *it->second;
  QFont qt(QString::fromStdString(font->GetFamily()));
  // The size is above zero here, as the vfont constructor accepts no other.
  qt.setPointSizeF(font->GetSize());
  qt.setBold(font->IsBold());
  qt.setItalic(font->IsItalic());
  return *made->emplace(font, std::make_unique<QtFont>(qt)).first->second;
}
}  // namespace

const QFont& vqtFont(const vfont* font) { return QtFontOf(font).font; }
const QFontMetricsF& vqtMetrics(const vfont* font) { return QtFontOf(font).metrics; }
