// The printed page layout of a document: a header and a footer, each a title with a page
// number and a date flag, and the four page margins in points. The document object makes it on
// first use and stores it with itself; the page layout dialog edits it and printing reads it.
#pragma once

#include <cstdint>
#include <string_view>

#include "foundation/base/MkBasicData.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkOwner.h"

class MkStream;

// The flags are stored as one byte each, so a flag reads back as its low
// byte (any byte but 0 counts as on).
class MkPageLayoutData : public MkBasicData {
  VK_DECLARE_CLASS(MkPageLayoutData)
 public:
  static constexpr std::int32_t kDefaultMargin = 30;

  // For the factory, which then runs Init.
  MkPageLayoutData() = default;

  // Empty titles, flags 0, every margin 30.
  void Init() override;
  void Destroy() override;
  std::int16_t GetClassId() const override;
  // A copy of the titles, the flags and the margins.
  MkPageLayoutData* Clone() override;
  // Each title as a text object (its text, empty for an empty title), the four flags as one
  // byte each (header page number and date, footer page number and date), then the margins as
  // int32: top, left, bottom, right.
  void Read(MkStream& stream) override;
  void Write(MkStream& stream) override;

  // The titles themselves.
  MkHandle* GetHeaderTitle() const { return m_headerTitle.get(); }
  MkHandle* GetFooterTitle() const { return m_footerTitle.get(); }
  std::int32_t GetHeaderPageNo() const { return m_headerPageNo; }
  std::int32_t GetHeaderDate() const { return m_headerDate; }
  std::int32_t GetFooterPageNo() const { return m_footerPageNo; }
  std::int32_t GetFooterDate() const { return m_footerDate; }
  // Top, left, bottom, right.
  void GetMargins(std::int32_t out[4]) const;

  // The title takes a copy of the text.
  void SetHeaderTitle(std::string_view text);
  void SetFooterTitle(std::string_view text);
  void SetHeaderPageNo(std::int32_t flag) { m_headerPageNo = flag; }
  void SetHeaderDate(std::int32_t flag) { m_headerDate = flag; }
  void SetFooterPageNo(std::int32_t flag) { m_footerPageNo = flag; }
  void SetFooterDate(std::int32_t flag) { m_footerDate = flag; }
  void SetMargins(std::int32_t top, std::int32_t left, std::int32_t bottom, std::int32_t right);

 private:
  MkOwner<MkHandle> m_headerTitle;
  std::int32_t m_headerPageNo = 0;
  std::int32_t m_headerDate = 0;
  MkOwner<MkHandle> m_footerTitle;
  std::int32_t m_footerPageNo = 0;
  std::int32_t m_footerDate = 0;
  std::int32_t m_top = kDefaultMargin;
  std::int32_t m_left = kDefaultMargin;
  std::int32_t m_bottom = kDefaultMargin;
  std::int32_t m_right = kDefaultMargin;
};
