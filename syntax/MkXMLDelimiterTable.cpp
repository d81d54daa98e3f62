/*
 * Holds the XML delimiter texts in one constant table sorted by role and serves them as a span, as
 * C strings or as shared handles. The text and handle lookups go through IndexOf, so they agree on
 * which roles exist.
 */
#include "syntax/MkXMLDelimiterTable.h"

#include <array>
#include <cstddef>

#include "foundation/base/MkHandle.h"
#include "kit/core/vassert.h"
#include "syntax/MkDelimiterRoles.h"

namespace {

namespace R = MkDelimRole;

// A new entry must go in at its role's place and the array size must grow with it.
constexpr std::array<MkXMLDelimiterTable::Entry, 29> kDefaults{{
    {R::kCro, "&#"},  {R::kDsc, "]"},    {R::kDso, "["},    {R::kEro, "&"},
    {R::kEtago, "</"}, {R::kGrpc, ")"},  {R::kGrpo, "("},   {R::kLit, "\""},
    {R::kLita, "'"},  {R::kMdo, "<!"},   {R::kMinus, "-"},  {R::kMsc, "]]>"},
    {R::kNet, "/>"},  {R::kOpt, "?"},    {R::kOr, "|"},     {R::kPero, "%"},
    {R::kPic, "?>"},  {R::kPio, "<?"},   {R::kPlus, "+"},   {R::kRefc, ";"},
    {R::kRep, "*"},   {R::kRni, "#"},    {R::kSeq, ","},    {R::kStago, "<"},
    {R::kTagc, ">"},  {R::kVi, "="},     {R::kMarkedSectionStart, "<!["},
    {R::kCommentOpen, "<!--"}, {R::kCommentClose, "-->"},
}};

// Compares neighbours with >=, so a role listed twice fails as well as one out of order.
constexpr bool InRoleOrder() {
  for (std::size_t i = 1; i < kDefaults.size(); ++i)
    if (kDefaults[i - 1].role >= kDefaults[i].role) return false;
  return true;
}
static_assert(InRoleOrder(), "the XML delimiter set fills its slots in this order");

// The -1 for an unknown role is why the result is signed; callers must test it before using it as
// an index.
std::ptrdiff_t IndexOf(std::int32_t role) {
  for (std::size_t i = 0; i < kDefaults.size(); ++i)
    if (kDefaults[i].role == role) return static_cast<std::ptrdiff_t>(i);
  return -1;
}
}  // namespace

std::span<const MkXMLDelimiterTable::Entry> MkXMLDelimiterTable::Defaults() { return kDefaults; }

const char* MkXMLDelimiterTable::DefaultText(std::int32_t role) {
  std::ptrdiff_t i = IndexOf(role);
  return i < 0 ? nullptr : kDefaults[static_cast<std::size_t>(i)].text;
}

// One handle per table slot, found by the same index as the text, so repeated calls for a role
// return the same pointer.
MkHandle* MkXMLDelimiterTable::StringOf(std::int32_t role) {
  // Made on first use and kept for the program's life: callers only append the texts.
  static std::array<MkHandle*, kDefaults.size()> handles{};
  std::ptrdiff_t i = IndexOf(role);
  if (i < 0) return nullptr;
  // A reference to the slot, so the handle made below is stored in the array for the next call.
  MkHandle*& handle = handles[static_cast<std::size_t>(i)];
  if (!handle) handle = new MkHandle(kDefaults[static_cast<std::size_t>(i)].text);
  // Shared by every caller: one that changed it would change the others' texts.
  VAREK_ASSERT(handle->GetText() && *handle->GetText() == kDefaults[static_cast<std::size_t>(i)].text);
  return handle;
}
