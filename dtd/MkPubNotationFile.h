// The public notation file "Notations" in the program's directory: the public notations of the
// DTDs read, each linked to the application that opens data of that notation, and the list of
// those applications. Binary, little-endian, no header: the indexed part (int32 n, n entry
// objects of class 202), then int32 m and m string objects with the applications' paths. An
// empty file is eight zero bytes.
#pragma once

#include <cstdint>
#include <string>

#include "dtd/MkIndexedDataFile.h"

class MkPubNotationEntry;

// The application list's items: name = the last part of the path, object = an MkHandle with the
// full path, owned by the list. An application is the same as one listed when its full path is,
// so choosing a program links that program even when one of the same name is listed.
class MkPubNotationFile : public MkIndexedDataFile {
  VK_DECLARE_CLASS(MkPubNotationFile)
 public:
  // The chooser's title.
  static constexpr const char* kSelectApplicationTitle = "Select Application : ";

  MkPubNotationFile() = default;

  // The indexed file's initialisation, then an empty application list.
  void Init() override;
  // The applications, then the indexed file's destruction.
  void Destroy() override;
  // The indexed part, then the applications. A path that reads as no string, or one listed
  // already, is dropped. A damaged count raises.
  std::int32_t ReadContents(MkStream& stream) override;
  std::int32_t WriteContents(MkStream& stream) override;
  std::string LocatedName() const override;

  // The first entry whose key equals the identifier byte for byte; null when none.
  MkPubNotationEntry* FindEntry(const MkHandle* identifier) const;
  MkPubNotationEntry* NotationEntryAt(std::int32_t position) const;
  MkIList* GetApplications() const { return m_applications.get(); }
  // The path of the application at a 1-based position, the list's; null outside.
  MkHandle* ApplicationAt(std::int32_t position) const;
  // Asks the user for an application (an open chooser titled "Select Application : ") and
  // lists it unless it is listed already; answers its 1-based position. A cancel raises the
  // kit's abandon exception.
  std::int32_t AddApplication();
  // Lists the application at `path` unless it is listed already; its 1-based position.
  std::int32_t AddApplicationPath(const std::string& path);

 private:
  std::int32_t PositionOfPath(const std::string& path) const;
  // Lists the path under its last part; the list takes it over.
  void Append(MkHandle* path);

  MkOwner<MkIList, MkEnd::WithObjects> m_applications;
};
