// An information page: one read-only text in a window of its own, showing
// an element's comment, an element's attributes, the document type's
// comment, or the application's parse log.
#pragma once

#include <cstdint>
#include <string>

#include "app/MkDialogML.h"

class MkEddData;
class MkElement;
class vtextview;

class MkGUIPage : public MkDialogML {
  VK_DECLARE_CLASS(MkGUIPage)
 public:
  // The page kinds.
  static constexpr std::int32_t kElementComment = 201;
  static constexpr std::int32_t kAttributeInfo = 202;
  static constexpr std::int32_t kDoctypeComment = 203;
  static constexpr std::int32_t kParseLog = 204;
  static constexpr const char* kTextItem = "guiPageText";
  // The parse log's title, after nothing: it belongs to no document.
  static constexpr const char* kParseLogSuffix = ": Parse Log";

  MkGUIPage() = default;
  void Init() override;

  // Builds the page of the kind over the value (201 and 202: an element's
  // node) and titles it after the owner's title; the parse log (204) is led
  // by the main window.
  void Open(MkVControl* owner, MkManager* target, MkEddData* value, std::int32_t kind);
  // The layout "guiPage"; the value given to Open is then shown.
  void Build(MkVControl* owner) override;
  // A page takes no commands, activation included.
  void Notify(std::int32_t command) override;
  // The title's text followed by the kind's suffix (the suffix alone without
  // a title). The handle is the document's own: it is neither changed nor
  // deleted.
  void SetTitle(MkHandle* title) override;

  // A null text changes nothing.
  virtual void AppendText(const std::string* text, bool redraw);
  // The element's name, then a line for each of its attributes that the
  // configuration does not hide (the target, the attribute manager, lists
  // them), or the text that says there are none.
  virtual void ListAttributes(MkElement* element);
  virtual void Redraw();
  // Another node than the one shown: kind 201 shows its element's comment,
  // 202 its element's attributes; the other kinds show nothing here.
  virtual void ShowObject(MkEddData* object);
  // The handle's text, or an empty text for none.
  virtual void SetTextFromHandle(const MkHandle* handle);
  // Null gives an empty text.
  virtual void SetText(const std::string* text, bool redraw);

  std::int32_t GetKind() const { return m_kind; }
  MkEddData* GetShownObject() const { return m_shown; }
  // The text shown.
  std::string GetPageText() const;

 private:
  std::int32_t m_kind = 0;
  vtextview* m_text = nullptr;  // the window's
  MkEddData* m_shown = nullptr;  // not owned: the DTD model's
};
