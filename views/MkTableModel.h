// A table model: the rule a table style lays an element's children out by. It judges the list of
// child positions a table style passes: whether it takes the table's columns, and which cell
// code (201 plain, 202 body, 203 head) the path gets.
#pragma once

#include <cstdint>
#include <vector>

#include "views/MkStyle.h"

class MkTableModel : public MkStyle {
  VK_DECLARE_CLASS(MkTableModel)
 public:
  using Path = std::vector<std::int32_t>;

  MkTableModel() = default;
  MkTableModel(std::int32_t id, MkOwner<MkHandle> name, std::int32_t kind);

  void Init() override;
  std::int16_t GetClassId() const override;

  virtual bool Accepts(const Path& path) const;
  virtual bool AcceptsPattern(const Path& path) const;
  virtual bool AcceptsOne(const Path& path) const;
  virtual bool AcceptsTwo(const Path& path) const;
  virtual std::int16_t Classify(const Path& path) const;
  virtual std::int16_t ClassifyPattern(const Path& path) const;
  virtual std::int16_t ClassifyNone(const Path& path) const;
  virtual std::int16_t ClassifyOne(const Path& path) const;
};
