#include "kit/gui/qt/vlayoutBuilder.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QWidget>
#include <nlohmann/json.hpp>

#include "kit/core/vclass.h"
#include "kit/core/vinteraction.h"
#include "kit/gui/qt/vdialogWindow.h"
#include "kit/gui/qt/vitemHost.h"
#include "kit/gui/qt/vqtText.h"
#include "kit/gui/qt/vwidgetPeer.h"
#include "kit/gui/qt/vwindowRoad.h"
#include "kit/gui/vbutton.h"
#include "kit/gui/vcomboPopdown.h"
#include "kit/gui/vdialogBoxItem.h"
#include "kit/gui/vdialogLabelItem.h"
#include "kit/gui/vdialogLineItem.h"
#include "kit/gui/vdomainview.h"
#include "kit/gui/vlistview.h"
#include "kit/gui/vmainview.h"
#include "kit/gui/vpane.h"
#include "kit/gui/vradioGroup.h"
#include "kit/gui/vtextitem.h"
#include "kit/gui/vtextview.h"
#include "kit/gui/vtoggle.h"

namespace {

using json = nlohmann::json;

struct Kind {
  const char* name;
  const vclass* record;
};

const Kind* KindNamed(const std::string& name) {
  static const Kind kinds[] = {
      {"button", vbutton::ClassRecord()},          {"toggle", vtoggle::ClassRecord()},
      {"radios", vradioGroup::ClassRecord()},      {"popdown", vcomboPopdown::ClassRecord()},
      {"list", vlistview::ClassRecord()},          {"text", vtextitem::ClassRecord()},
      {"number", vtextitem::ClassRecord()},        {"textview", vtextview::ClassRecord()},
      {"label", vdialogLabelItem::ClassRecord()},  {"line", vdialogLineItem::ClassRecord()},
      {"box", vdialogBoxItem::ClassRecord()},      {"container", vpane::ClassRecord()},
      {"mainview", vmainview::ClassRecord()},      {"domain", vdomainview::ClassRecord()},
  };
  for (const Kind& kind : kinds) {
    if (name == kind.name) return &kind;
  }
  return nullptr;
}

std::string Text(const json& node, const char* key) {
  auto it = node.find(key);
  return it != node.end() && it->is_string() ? it->get<std::string>() : std::string();
}

void Report(const std::string& layout, const std::string& item, const std::string& reason) {
  vinteract().Message("VAREK", "The layout \"" + layout + "\" has an item \"" + item + "\" " + reason +
                                   "; the item is left out.");
}

int Number(const json& node, const char* key, int otherwise) {
  auto it = node.find(key);
  return it != node.end() && it->is_number_integer() ? it->get<int>() : otherwise;
}

void Fill(QBoxLayout& box, const vresource& list, vdialogRoot& root, vdialogWindow& window, const std::string& name);

// Adds what a node stands for to a box layout.
void AddToBox(QBoxLayout& box, const vresource& node, vdialogRoot& root, vdialogWindow& window,
              const std::string& name) {
  const json* j = node.Json();
  if (!j) return;
  if (j->is_object() && j->contains("stretch") && !j->contains("kind") && !j->contains("class") &&
      j->size() == 1) {
    box.addStretch(Number(*j, "stretch", 1));
    return;
  }
  if (j->is_object() && j->contains("space") && j->size() == 1) {
    box.addSpacing(Number(*j, "space", 6));
    return;
  }
  int stretch = j->is_object() ? Number(*j, "stretch", 0) : 0;
  QLayout* layout = vlayoutBuilder::Build(node, root, window, name);
  if (!layout) return;
  // A layout of one widget is added as the widget, so its stretch holds.
  if (layout->count() == 1 && layout->itemAt(0)->widget() && j->is_object() &&
      (j->contains("kind") || j->contains("class"))) {
    QWidget* widget = layout->itemAt(0)->widget();
    layout->removeWidget(widget);
    delete layout;
    box.addWidget(widget, stretch);
    return;
  }
  box.addLayout(layout, stretch);
}

void Fill(QBoxLayout& box, const vresource& list, vdialogRoot& root, vdialogWindow& window, const std::string& name) {
  for (std::size_t i = 1; i <= list.GetCount(); ++i) AddToBox(box, list.GetEntry(static_cast<long>(i)), root, window, name);
}

}  // namespace

vdialogItem* vlayoutBuilder::MakeItem(const vresource& node, const std::string& layoutName) {
  const json* j = node.Json();
  std::string itemName = j ? Text(*j, "name") : std::string();
  std::string kindName = j ? Text(*j, "kind") : std::string();
  std::string className = j ? Text(*j, "class") : std::string();
  const Kind* kind = kindName.empty() ? nullptr : KindNamed(kindName);
  if (!kindName.empty() && !kind) {
    Report(layoutName, itemName, "of the unknown kind \"" + kindName + "\"");
    return nullptr;
  }
  const vclass* record = kind ? kind->record : nullptr;
  if (!className.empty()) {
    const vclass* named = vclassRegistry::Find(className);
    if (!named || !named->factory || !named->Inherits(vdialogItem::ClassRecord())) {
      Report(layoutName, itemName, "of the class \"" + className + "\", which is no registered dialog item");
      return nullptr;
    }
    if (record && !named->Inherits(record)) {
      Report(layoutName, itemName, "of the class \"" + className + "\", which is not a kind of " + kindName);
      return nullptr;
    }
    record = named;
  }
  if (!record) {
    Report(layoutName, itemName, "without a kind or a class");
    return nullptr;
  }
  auto* item = static_cast<vdialogItem*>(vclassRegistry::Create(record));
  if (!item) {
    Report(layoutName, itemName, "that could not be made");
    return nullptr;
  }
  item->Load(node);
  return item;
}

QWidget* vlayoutBuilder::Place(vdialogItem& item, vdialogRoot& root, vdialogWindow& window) {
  QWidget* widget = nullptr;
  if (vwidgetPeer* peer = vwidgetPeer::Of(&item)) {
    root.AppendItem(&item);
    widget = peer->Widget();
  } else {
    vitemHost* host = vitemHost::Make(item, vcast<vtextview>(&item) != nullptr);
    root.AppendItem(host);
    widget = vwidgetPeer::Of(host)->Widget();
    if (!vcast<vtextview>(&item) && !vcast<vdialogBoxItem>(&item))
      widget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  }
  window.SetSlot(&item, widget);
  return widget;
}

QLayout* vlayoutBuilder::Build(const vresource& node, vdialogRoot& root, vdialogWindow& window,
                               const std::string& layoutName) {
  const json* j = node.Json();
  if (!j) return nullptr;
  if (j->is_array()) {
    auto* column = new QVBoxLayout();
    Fill(*column, node, root, window, layoutName);
    return column;
  }
  if (!j->is_object()) return nullptr;
  auto spacing = [&](QLayout* layout) {
    if (j->contains("spacing")) layout->setSpacing(Number(*j, "spacing", 6));
    if (j->contains("margins")) {
      int m = Number(*j, "margins", 0);
      layout->setContentsMargins(m, m, m, m);
    } else {
      layout->setContentsMargins(0, 0, 0, 0);
    }
  };
  if (j->contains("column") || j->contains("row")) {
    bool row = j->contains("row");
    auto* box = new QBoxLayout(row ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    spacing(box);
    Fill(*box, node.Find(row ? "row" : "column"), root, window, layoutName);
    return box;
  }
  if (j->contains("grid")) {
    auto* grid = new QGridLayout();
    spacing(grid);
    vresource rows = node.Find("grid");
    for (std::size_t r = 1; r <= rows.GetCount(); ++r) {
      vresource cells = rows.GetEntry(static_cast<long>(r));
      for (std::size_t c = 1; c <= cells.GetCount(); ++c) {
        vresource cell = cells.GetEntry(static_cast<long>(c));
        if (!cell.Json() || cell.Json()->is_null()) continue;
        QLayout* inner = Build(cell, root, window, layoutName);
        if (inner) grid->addLayout(inner, static_cast<int>(r - 1), static_cast<int>(c - 1));
      }
    }
    return grid;
  }
  if (j->contains("group")) {
    auto* group = new QGroupBox(vqtDecode(Text(*j, "group")));
    QLayout* inner = Build(node.Find("layout"), root, window, layoutName);
    if (!inner) inner = new QVBoxLayout();
    group->setLayout(inner);
    auto* holder = new QVBoxLayout();
    holder->setContentsMargins(0, 0, 0, 0);
    holder->addWidget(group);
    return holder;
  }
  vdialogItem* item = MakeItem(node, layoutName);
  if (!item) return nullptr;
  root.Adopt(item);
  QWidget* widget = Place(*item, root, window);
  auto* holder = new QVBoxLayout();
  holder->setContentsMargins(0, 0, 0, 0);
  holder->addWidget(widget);
  return holder;
}
