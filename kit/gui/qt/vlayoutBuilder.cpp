/*
 * Walks a resource node recursively and returns a tree of Qt layouts, making dialog items on the
 * way. BuildAt picks the form of a node; rows and columns go through Fill and AddToBox, which call
 * BuildAt again one level deeper. An item node is made by MakeItem, adopted by the root and then
 * given its widget by Place, in that order. Bad nodes are reported and skipped while their
 * siblings are still built, so a null layout means "leave this one out" and callers must check for
 * it.
 */
#include "kit/gui/qt/vlayoutBuilder.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QWidget>
#include <algorithm>
#include <nlohmann/json.hpp>

#include "kit/core/vclass.h"
#include "kit/core/vresourceReport.h"
#include "kit/gui/qt/vdialogWindow.h"
#include "kit/gui/qt/vitemHost.h"
#include "kit/gui/qt/vqtText.h"
#include "kit/gui/qt/vscreenBounds.h"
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

constexpr const char* kNodes = "a list of layout nodes (items, rows, columns, grids or groups)";
constexpr const char* kNode = "a layout node (an item, a row, a column, a grid or a group)";

struct Kind {
  const char* name;
  const vclass* record;
};

// The table is built at the first lookup, so the class records are not asked for during static
// initialisation. "text" and "number" share one record: the kind alone does not give them
// different classes.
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

void Report(const vresource& node, const std::string& layout, const std::string& item,
            const std::string& reason) {
  vresourceReport::Problem(node, "The layout \"" + layout + "\" has an item \"" + item + "\" " + reason +
                                     "; the item is left out.");
}

// Declared ahead because BuildAt, Fill and AddToBox call one another.
QLayout* BuildAt(const vresource& node, vdialogRoot& root, vdialogWindow& window, const std::string& name,
                 int depth);
void Fill(QBoxLayout& box, const vresource& list, const char* field, const vresource& owner,
          vdialogRoot& root, vdialogWindow& window, const std::string& name, int depth);

// Whether a node of a row, a column or a grid can be laid out: a dictionary, or a list (a column).
bool IsNode(const vresource& node) {
  return node.IsDictionary() || node.IsList();
}

// Adds what a node stands for to a box layout.
void AddToBox(QBoxLayout& box, const vresource& node, vdialogRoot& root, vdialogWindow& window,
              const std::string& name, int depth) {
  const json* j = node.Json();
  bool item = node.HasField("kind") || node.HasField("class");
  // "stretch" as the sole field makes an empty stretch; beside other fields it is the share of
  // room of that node. A lone stretch of 5000 is held to 1000, and one without a usable number
  // counts as 1.
  if (j->is_object() && j->size() == 1 && node.HasField("stretch")) {
    box.addStretch(static_cast<int>(
        std::clamp<long>(node.IntegerField("stretch").value_or(1), 0, vlayoutBuilder::kMostStretch)));
    return;
  }
  if (j->is_object() && j->size() == 1 && node.HasField("space")) {
    box.addSpacing(vscreenBounds::Length(node.IntegerField("space").value_or(6)));
    return;
  }
  int stretch = static_cast<int>(
      std::clamp<long>(node.IntegerField("stretch").value_or(0), 0, vlayoutBuilder::kMostStretch));
  QLayout* layout = BuildAt(node, root, window, name, depth);
  if (!layout) return;
  // A layout of one widget is added as the widget, so its stretch holds.
  if (layout->count() == 1 && layout->itemAt(0)->widget() && item) {
    // Only item nodes are unwrapped. A group's holder also has a single widget, but it goes in as
    // a layout.
    QWidget* widget = layout->itemAt(0)->widget();
    // The widget is taken out before its holder is deleted; a Qt layout does not own its widgets,
    // so the widget lives on and moves to the box.
    layout->removeWidget(widget);
    delete layout;
    box.addWidget(widget, stretch);
    return;
  }
  box.addLayout(layout, stretch);
}

void Fill(QBoxLayout& box, const vresource& list, const char* field, const vresource& owner,
          vdialogRoot& root, vdialogWindow& window, const std::string& name, int depth) {
  // One report per list, however many bad entries it holds.
  bool told = false;
  for (std::size_t i = 1; i <= list.GetCount(); ++i) {
    // Resource entries are counted from 1.
    vresource entry = list.GetEntry(static_cast<long>(i));
    if (IsNode(entry)) {
      AddToBox(box, entry, root, window, name, depth);
    } else if (!told) {
      told = true;
      if (owner.IsDictionary()) {
        owner.ReportField(field, kNodes);
      } else {
        // A bare list has no field name to report against, so the message gives its place in the
        // resource instead.
        std::string resource, place;
        list.Locate(resource, place);
        vresourceReport::Problem(list, "The layout \"" + name + "\" has a column" +
                                           (place.empty() ? "" : " at " + place) +
                                           " holding what is no layout node; that is left out.");
      }
    }
  }
}

void Spacing(QLayout& layout, const vresource& node) {
  // Spacing that is not given keeps Qt's default, while margins that are not given become 0, so
  // nested layouts do not add up borders.
  if (auto spacing = node.IntegerField("spacing")) layout.setSpacing(vscreenBounds::Length(*spacing));
  int m = vscreenBounds::Length(node.IntegerField("margins").value_or(0));
  layout.setContentsMargins(m, m, m, m);
}

QLayout* BuildAt(const vresource& node, vdialogRoot& root, vdialogWindow& window,
                 const std::string& layoutName, int depth) {
  const json* j = node.Json();
  if (!j) return nullptr;
  // Build starts at depth 0, so nodes at depth 32 are still built and those at 33 are refused,
  // items included. This also bounds the recursion.
  if (depth > vlayoutBuilder::kMostDepth) {
    vresourceReport::Problem(
        node, "The layout \"" + layoutName + "\" nests rows, columns and groups deeper than " +
                  std::to_string(vlayoutBuilder::kMostDepth) + " levels; what lies deeper is left out.");
    return nullptr;
  }
  if (j->is_array()) {
    auto* column = new QVBoxLayout();
    Fill(*column, node, "column", node, root, window, layoutName, depth + 1);
    return column;
  }
  if (!j->is_object()) return nullptr;
  // The order of these tests settles nodes with several fields: row or column comes before grid,
  // grid before group, and group before item. With both "row" and "column" the node is a row and
  // its "column" is not read.
  if (node.HasField("column") || node.HasField("row")) {
    bool row = node.HasField("row");
    const char* field = row ? "row" : "column";
    auto* box = new QBoxLayout(row ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    Spacing(*box, node);
    Fill(*box, node.ListField(field), field, node, root, window, layoutName, depth + 1);
    return box;
  }
  if (node.HasField("grid")) {
    auto* grid = new QGridLayout();
    Spacing(*grid, node);
    vresource rows = node.ListField("grid");
    bool told = false;
    auto tell = [&] {
      if (!told) node.ReportField("grid", "a list of rows, each a list of layout nodes or null");
      told = true;
    };
    for (std::size_t r = 1; r <= rows.GetCount(); ++r) {
      vresource cells = rows.GetEntry(static_cast<long>(r));
      if (!cells.Json()->is_array()) tell();
      for (std::size_t c = 1; c <= cells.GetCount(); ++c) {
        vresource cell = cells.GetEntry(static_cast<long>(c));
        // A null cell leaves a gap but still counts, so later cells keep their column: in [a,
        // null, b], b lands in Qt column 2.
        if (cell.Json()->is_null()) continue;
        if (!IsNode(cell)) {
          tell();
          continue;
        }
        QLayout* inner = BuildAt(cell, root, window, layoutName, depth + 1);
        // Entries count from 1, Qt's rows and columns from 0.
        if (inner) grid->addLayout(inner, static_cast<int>(r - 1), static_cast<int>(c - 1));
      }
    }
    return grid;
  }
  if (node.HasField("group")) {
    auto* group = new QGroupBox(vqtDecode(node.TextField("group").value_or(std::string())));
    vresource body = node.Find("layout");
    if (body && !IsNode(body)) node.ReportField("layout", kNode);
    QLayout* inner = IsNode(body) ? BuildAt(body, root, window, layoutName, depth + 1) : nullptr;
    // A group whose body is missing, wrong or refused still appears, as an empty titled frame.
    if (!inner) inner = new QVBoxLayout();
    group->setLayout(inner);
    // BuildAt returns layouts, so the group box, a widget, is wrapped in a holder without margins
    // of its own.
    auto* holder = new QVBoxLayout();
    holder->setContentsMargins(0, 0, 0, 0);
    holder->addWidget(group);
    return holder;
  }
  vdialogItem* item = vlayoutBuilder::MakeItem(node, layoutName);
  if (!item) return nullptr;
  // For a light item Place appends only the host to the root, so this call is what ties the item
  // itself to the root.
  root.Adopt(item);
  QWidget* widget = vlayoutBuilder::Place(*item, root, window);
  auto* holder = new QVBoxLayout();
  holder->setContentsMargins(0, 0, 0, 0);
  holder->addWidget(widget);
  return holder;
}

}  // namespace

// Takes a kind, a class or both. A class must be registered, have a factory and derive from
// vdialogItem; if a kind is given too, the class must also derive from the kind's class. So kind
// "list" with a class that is no vlistview is reported and gives null.
vdialogItem* vlayoutBuilder::MakeItem(const vresource& node, const std::string& layoutName) {
  std::string itemName = node.TextField("name").value_or(std::string());
  std::string kindName = node.TextField("kind").value_or(std::string());
  std::string className = node.TextField("class").value_or(std::string());
  const Kind* kind = kindName.empty() ? nullptr : KindNamed(kindName);
  if (!kindName.empty() && !kind) {
    Report(node, layoutName, itemName, "of the unknown kind \"" + kindName + "\"");
    return nullptr;
  }
  const vclass* record = kind ? kind->record : nullptr;
  if (!className.empty()) {
    const vclass* named = vclassRegistry::Find(className);
    if (!named || !named->factory || !named->Inherits(vdialogItem::ClassRecord())) {
      Report(node, layoutName, itemName,
             "of the class \"" + className + "\", which is no registered dialog item");
      return nullptr;
    }
    if (record && !named->Inherits(record)) {
      Report(node, layoutName, itemName,
             "of the class \"" + className + "\", which is not a kind of " + kindName);
      return nullptr;
    }
    // The named class replaces the kind's own; the kind then served only as a check.
    record = named;
  }
  if (!record) {
    Report(node, layoutName, itemName, "without a kind or a class");
    return nullptr;
  }
  auto* item = static_cast<vdialogItem*>(vclassRegistry::Create(record));
  if (!item) {
    Report(node, layoutName, itemName, "that could not be made");
    return nullptr;
  }
  // The fields are loaded before the item joins a root or gets a widget, so Place already sees the
  // loaded item.
  item->Load(node);
  return item;
}

QWidget* vlayoutBuilder::Place(vdialogItem& item, vdialogRoot& root, vdialogWindow& window) {
  QWidget* widget = nullptr;
  // An item with a peer of its own brings its widget. Any other is wrapped in a vitemHost, which
  // takes its place in the root; the host scrolls only for a text view.
  if (vwidgetPeer* peer = vwidgetPeer::Of(&item)) {
    root.AppendItem(&item);
    widget = peer->Widget();
  } else {
    vitemHost* host = vitemHost::Make(item, vcast<vtextview>(&item) != nullptr);
    root.AppendItem(host);
    widget = vwidgetPeer::Of(host)->Widget();
    // Light items keep their own height, so spare room in a column does not pull a label or line
    // apart. Text views and boxes are left free to grow.
    if (!vcast<vtextview>(&item) && !vcast<vdialogBoxItem>(&item))
      widget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  }
  // Keyed by the item even when the widget is the host's, so a lookup by item works for both
  // sorts.
  window.SetSlot(&item, widget);
  return widget;
}

// The layout comes back without a parent, so the caller has to install it. It is null when the
// node itself cannot be built, for example an item of an unknown kind.
QLayout* vlayoutBuilder::Build(const vresource& node, vdialogRoot& root, vdialogWindow& window,
                               const std::string& layoutName) {
  return BuildAt(node, root, window, layoutName, 0);
}
