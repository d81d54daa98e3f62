// What the shown page of an editing view should be: each item the page holds shown at its
// distance from the page's top, within the pane, over no other item; nothing else shown.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "kit/core/vcontainer.h"
#include "views/MkPGTMgr.h"
#include "views/MkSpecialIndicatorX.h"
#include "views/MkTextChunk.h"
#include "views/MkVClump.h"
#include "views/MkVClumpStatic.h"

namespace paged_items {

// An item of the pane with the rectangle it has in the laid-out document (y down from the
// document's top), for the kinds of item that place themselves through the paging.
struct PagedItem {
  const vdialogItem* item;
  vrect place;
  vrect bounds;
};

inline std::optional<vrect> DocumentPlace(const vdialogItem* item) {
  if (auto* clump = dynamic_cast<const MkVClump*>(item))
    return vrect{clump->GetPosition().x, clump->GetPosition().y, clump->GetSize().width, clump->GetSize().height};
  if (auto* label = dynamic_cast<const MkVClumpStatic*>(item))
    return vrect{label->GetOrigin().x, label->GetOrigin().y, label->GetSize().width, label->GetSize().height};
  if (auto* indicator = dynamic_cast<const MkSpecialIndicatorX*>(item))
    return vrect{indicator->GetPosition().x, indicator->GetPosition().y, indicator->GetSize().width,
                 indicator->GetSize().height};
  if (auto* chunk = dynamic_cast<const MkTextChunk*>(item)) return chunk->GetPlace();
  return std::nullopt;
}

inline std::string Describe(const vrect& r) {
  return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
         std::to_string(r.height);
}

inline std::string Describe(const PagedItem& p) { return "item at " + Describe(p.place) + " shown " + Describe(p.bounds); }

inline bool Overlap(const vrect& a, const vrect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Every fault of the shown page, one a line: "" when the page is right.
inline std::string PageFaults(vcontainer* pane, std::int32_t page, std::int32_t& placed) {
  const std::vector<std::int32_t>& starts = MkPGTMgr::GetPageStarts();
  if (static_cast<std::int32_t>(starts.size()) < page) return "";
  const std::int32_t top = starts[page - 1];
  const std::int32_t end =
      static_cast<std::int32_t>(starts.size()) > page ? starts[page] : std::numeric_limits<std::int32_t>::max();
  const vrect content = pane->GetBounds();
  std::ostringstream faults;
  std::vector<PagedItem> shown;
  placed = 0;
  for (const vdialogItem* item : pane->Items()) {
    const std::optional<vrect> place = DocumentPlace(item);
    // A hidden item (of a collapsed unit, say) keeps the place it last had and is not drawn.
    if (!place || place->width <= 0 || place->height <= 0 || !item->IsShown()) continue;
    const PagedItem paged{item, *place, item->GetBounds()};
    const bool held = place->y >= top && place->y < end;
    const bool drawn = paged.bounds.width > 0 && paged.bounds.height > 0;
    if (held && !drawn) faults << "left out: " << Describe(paged) << "\n";
    if (!held && drawn) faults << "not on the page, yet shown: " << Describe(paged) << "\n";
    if (!held || !drawn) continue;
    ++placed;
    shown.push_back(paged);
    if (paged.bounds.y < 0 || paged.bounds.y + paged.bounds.height > content.height)
      faults << "outside the pane of height " << content.height << ": " << Describe(paged) << "\n";
    // The pane shows an item's top edge at height - y - h from its top.
    const std::int32_t shownTop = content.height - paged.bounds.y - paged.bounds.height;
    if (shownTop != place->y - top)
      faults << "shown " << shownTop << " below the page's top, not " << place->y - top << ": " << Describe(paged)
             << "\n";
  }
  for (std::size_t i = 0; i < shown.size(); ++i)
    for (std::size_t j = i + 1; j < shown.size(); ++j)
      if (Overlap(shown[i].bounds, shown[j].bounds))
        faults << "drawn over each other: " << Describe(shown[i]) << " and " << Describe(shown[j]) << "\n";
  return faults.str();
}

// Twelve sections of a title and paragraphs of mixed content, a note (EMPTY) and a list:
// paragraphs of several lines, so that on short pages many a page ends inside one of them and
// an edit moves what follows across pages.
inline std::string SectionsDocument() {
  std::ostringstream out;
  out << "<?xml version=\"1.0\"?>\n<!DOCTYPE doc [\n"
         "<!ELEMENT doc (sec+)>\n<!ELEMENT sec (title, (p | note | list)*)>\n"
         "<!ELEMENT title (#PCDATA)>\n<!ELEMENT p (#PCDATA | em)*>\n<!ELEMENT em (#PCDATA)>\n"
         "<!ELEMENT note EMPTY>\n<!ELEMENT list (item+)>\n<!ELEMENT item (#PCDATA)>\n]>\n<doc>";
  for (int s = 1; s <= 12; ++s) {
    out << "<sec><title>Section " << s << "</title>";
    for (int p = 1; p <= 4; ++p) {
      out << "<p>Paragraph " << p << " of section " << s
          << ": the engine can arrange and combine its numerical quantities exactly as if they were letters"
          << (p % 2 ? " or any other <em>general</em> symbols" : "") << ".</p>";
      if (p == 2) out << "<note/><list><item>first</item><item>second item of the list</item></list>";
    }
    out << "</sec>";
  }
  out << "</doc>\n";
  return out.str();
}

// The same pages in DocBook: chapters of sections whose paragraphs are styled texts and runs of
// mixed content (emphasis, a link, a character reference, a reference to an entity of its own).
inline std::string DocBookSectionsDocument() {
  std::ostringstream out;
  out << "<?xml version=\"1.0\"?>\n<!DOCTYPE book PUBLIC \"-//OASIS//DTD DocBook XML V4.5//EN\" "
         "\"http://www.oasis-open.org/docbook/xml/4.5/docbookx.dtd\" [\n<!ENTITY product \"Widget\">\n]>\n"
         "<book><title>Pages</title>";
  for (int c = 1; c <= 3; ++c) {
    out << "<chapter id=\"c" << c << "\"><title>Chapter " << c << "</title><para>What the chapter holds.</para>";
    for (int s = 1; s <= 4; ++s) {
      out << "<section><title>Section " << s << "</title>";
      for (int p = 1; p <= 4; ++p)
        out << "<para>Paragraph " << p << " of section " << s << " of chapter " << c
            << ": the engine can arrange<emphasis> and combine</emphasis> its numerical quantities, a <ulink "
               "url=\"#c"
            << c << "\">link</ulink> &amp; the &product;.</para>";
      out << "</section>";
    }
    out << "</chapter>";
  }
  out << "</book>\n";
  return out.str();
}

}  // namespace paged_items
