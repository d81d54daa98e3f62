/*
 * Builds, refills and compares the records of the keyed lists. The short constructors and Reset
 * forms fill the fields they lack with null or 0 and pass on to the four-field form, so storing is
 * done in one place for each group. The object is only pointed to, while the name is held through
 * a unique_ptr.
 */
#include "foundation/base/MkItem.h"

#include <utility>

VK_DEFINE_CLASS(MkItem, MkBasicData)

MkItem::MkItem(std::unique_ptr<std::string> name) : MkItem(std::move(name), 0, 0, nullptr) {}
MkItem::MkItem(std::int32_t number) : MkItem(nullptr, number, 0, nullptr) {}
// Chosen by the argument's type: a plain int goes to the number constructor, so a flag must be
// passed as std::uint8_t.
MkItem::MkItem(std::uint8_t flag) : MkItem(nullptr, 0, flag, nullptr) {}
MkItem::MkItem(vinstance* object) : MkItem(nullptr, 0, 0, object) {}
MkItem::MkItem(std::unique_ptr<std::string> name, std::int32_t number, vinstance* object)
    : MkItem(std::move(name), number, 0, object) {}
MkItem::MkItem(std::int32_t number, vinstance* object) : MkItem(nullptr, number, 0, object) {}
MkItem::MkItem(std::unique_ptr<std::string> name, vinstance* object) : MkItem(std::move(name), 0, 0, object) {}

MkItem::MkItem(std::unique_ptr<std::string> name, std::int32_t number, std::uint8_t flag, vinstance* object) {
  // Must precede the stores, since Init clears all four fields.
  Init();
  m_name = std::move(name);
  m_number = number;
  m_flag = flag;
  m_object = object;
}

void MkItem::Init() {
  MkBasicData::Init();
  Clear();
}

void MkItem::Destroy() {
  // Leaves the name null, so a repeated Destroy has nothing left to free.
  m_name.reset();
  MkBasicData::Destroy();
}

// The clone points to the same object. A missing name stays missing and does not become an empty
// one.
MkItem* MkItem::Clone() {
  return new MkItem(m_name ? std::make_unique<std::string>(*m_name) : nullptr, m_number, m_flag, m_object);
}

void MkItem::Reset() { Clear(); }
void MkItem::Reset(std::unique_ptr<std::string> name) { Reset(std::move(name), 0, 0, nullptr); }
void MkItem::Reset(std::int32_t number) { Reset(nullptr, number, 0, nullptr); }
void MkItem::Reset(std::uint8_t flag) { Reset(nullptr, 0, flag, nullptr); }
void MkItem::Reset(vinstance* object) { Reset(nullptr, 0, 0, object); }
void MkItem::Reset(std::int32_t number, vinstance* object) { Reset(nullptr, number, 0, object); }
void MkItem::Reset(std::unique_ptr<std::string> name, vinstance* object) {
  Reset(std::move(name), 0, 0, object);
}
void MkItem::Reset(std::unique_ptr<std::string> name, std::int32_t number, vinstance* object) {
  Reset(std::move(name), number, 0, object);
}

void MkItem::Reset(std::unique_ptr<std::string> name, std::int32_t number, std::uint8_t flag, vinstance* object) {
  // Lets go of the old name first; otherwise the assignment below would free it.
  Clear();
  m_name = std::move(name);
  m_number = number;
  m_flag = flag;
  m_object = object;
}

void MkItem::SetName(std::unique_ptr<std::string> name) {
  // Without this test, assigning a pointer the entry already holds would free the string and keep
  // the dangling pointer.
  if (name == m_name) {
    (void)name.release();  // the entry already holds it, once
    return;
  }
  m_name = std::move(name);
}

void MkItem::Clear() {
  (void)m_name.release();
  m_number = 0;
  m_flag = 0;
  m_object = nullptr;
}

// "ab" against "abc" gives -1: at index 2 the ended text counts as 0, below 'c'. A text cut by a
// zero byte equals its shorter form.
int MkItem::CompareNames(std::string_view a, std::string_view b) {
  // As unsigned bytes, up to a terminating zero or the end of the text.
  std::size_t i = 0;
  for (;; ++i) {
    // The cast keeps bytes from 128 up above ASCII; as signed chars they would be negative and
    // sort first.
    int ca = i < a.size() ? static_cast<unsigned char>(a[i]) : 0;
    int cb = i < b.size() ? static_cast<unsigned char>(b[i]) : 0;
    if (ca != cb) return ca < cb ? -1 : 1;
    if (ca == 0) return 0;
  }
}
