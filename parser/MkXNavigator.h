// The cursor of the checks over the tokens a clause matched: a token tree, or a list of tokens.
// Each step can pass over the nodes the filter rejects (the separators), and tokens are found
// by their clause id.
#pragma once

#include <cstdint>

#include "foundation/base/MkBasicData.h"
#include "foundation/base/MkOwner.h"

class MkListExt;
class MkRodent;

// The walker is the navigator's; the filter is not and outlives it.
class MkXNavigator : public MkBasicData {
  VK_DECLARE_CLASS(MkXNavigator)
 public:
  // What decides which nodes a filtered step passes over.
  class Filter {
   public:
    virtual ~Filter() = default;
    // Not 0 for a node the step passes over.
    virtual std::int32_t IsSeparator(vinstance* node) = 0;
  };

  MkXNavigator() = default;
  // Over the tree of the node, standing on it.
  MkXNavigator(vinstance* node, Filter* filter);
  // Over the entries of the list, standing on its first.
  MkXNavigator(MkListExt* list, Filter* filter);

  void Destroy() override;

  // Each step answers the node reached, or null when it could not be made. With skip, rejected
  // nodes are passed over towards the next siblings (first child, next sibling, first leaf,
  // first sibling) or the previous ones (the others); the walker stands on the last node it
  // reached.
  virtual vinstance* FirstChild(std::int32_t skip);
  virtual vinstance* FirstChildFiltered() { return FirstChild(1); }
  virtual vinstance* LastChild(std::int32_t skip);
  virtual vinstance* LastChildFiltered() { return LastChild(1); }
  virtual vinstance* Parent();
  virtual vinstance* NextSibling(std::int32_t skip);
  virtual vinstance* NextSiblingFiltered() { return NextSibling(1); }
  virtual vinstance* PreviousSibling(std::int32_t skip);
  virtual vinstance* PreviousSiblingFiltered() { return PreviousSibling(1); }
  virtual vinstance* FirstLeaf(std::int32_t skip);
  virtual vinstance* FirstLeafFiltered() { return FirstLeaf(1); }
  virtual vinstance* LastLeaf(std::int32_t skip);
  virtual vinstance* LastLeafFiltered() { return LastLeaf(1); }
  virtual vinstance* Root();
  virtual vinstance* LastSibling(std::int32_t skip);
  virtual vinstance* LastSiblingFiltered() { return LastSibling(1); }
  virtual vinstance* FirstSibling(std::int32_t skip);
  virtual vinstance* FirstSiblingFiltered() { return FirstSibling(1); }
  // The current node when it is wanted and has the id; else the nearest sibling with it,
  // forward (direction 0) or back (1). Nothing found: null, and the walker stays where it was.
  virtual vinstance* FindByClauseId(std::int32_t id, std::int32_t direction, std::int32_t includeCurrent);
  virtual vinstance* FindNextByClauseId(std::int32_t id, std::int32_t includeCurrent) {
    return FindByClauseId(id, 0, includeCurrent);
  }
  virtual vinstance* FindNext(std::int32_t id) { return FindByClauseId(id, 0, 0); }
  // The first node with the id on the path of first children below the current node; siblings
  // are never looked at. Nothing found: null, and the walker stays where it was.
  virtual vinstance* FindDownByClauseId(std::int32_t id);
  virtual vinstance* GetCurrent();
  virtual void SetCurrent(vinstance* node);

  // The code a token node carries; 0 for anything else.
  static std::int32_t ClauseIdOf(vinstance* node);

 private:
  // With skip, steps on over the siblings while the filter rejects the node reached.
  vinstance* PassRejected(vinstance* reached, std::int32_t skip, bool forward);

  MkOwner<MkRodent> m_walker;
  Filter* m_filter = nullptr;  // not owned
};
