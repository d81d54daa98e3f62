// Builds a dialog's Qt layout from the layout node of the resource file,
// making its items by kind or by registered class name.
#pragma once

#include <string>

#include "kit/core/vresource.h"

class QLayout;
class QWidget;
class vdialog;
class vdialogItem;
class vdialogRoot;
class vdialogWindow;

namespace vlayoutBuilder {
// The most levels of rows, columns, grids and groups one inside another; the
// most share of room an item or a stretch takes.
constexpr int kMostDepth = 32;
constexpr int kMostStretch = 1000;

// The layout of the node (an item, a row, a column, a grid or a group).
// Items of an unknown kind or class are reported and left out, and so is what
// lies deeper than kMostDepth; fields of the wrong kind are reported and taken
// as not given; sizes are held within the display.
QLayout* Build(const vresource& node, vdialogRoot& root, vdialogWindow& window, const std::string& layoutName);
// The widget that shows the item in a layout (its own, or a host's for a
// light item); the item joins the dialog's root.
QWidget* Place(vdialogItem& item, vdialogRoot& root, vdialogWindow& window);
// Makes the item of an item node; null (reported) when its kind or class
// is unknown.
vdialogItem* MakeItem(const vresource& node, const std::string& layoutName);
}  // namespace vlayoutBuilder
