// The progress window of a long read: a message and the percentage done. It
// paints at once on every change, since the read holds the thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/MkDialogML.h"

class vtextitem;

// One per read: made with no owner and no target when the read starts.
class MkProgressDialog : public MkDialogML {
  VK_DECLARE_CLASS(MkProgressDialog)
 public:
  static constexpr const char* kMessageItem = "progText";
  static constexpr const char* kNumberItem = "progNum";

  MkProgressDialog() = default;
  void Init() override;

  // The layout "progDlog" and its two items.
  void Build(MkVControl* owner) override;

  std::int32_t GetCount() const { return m_count; }
  // Keeps the text as the pending message, then shows it.
  virtual void SetMessage(const std::string& text);
  virtual void SetCount(std::int32_t count);
  // A pending message goes into its item; a count other than 0 into its
  // item. Both at once repaint the whole window.
  virtual void Refresh(bool messageChanged, bool countChanged);

 private:
  std::unique_ptr<std::string> m_pending;
  std::int32_t m_count = 0;
  vtextitem* m_message = nullptr;  // the window's
  vtextitem* m_number = nullptr;   // the window's
};
