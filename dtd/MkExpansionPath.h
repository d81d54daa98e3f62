// The path of a full expansion of an element-definition tree: the nodes from the root down to
// the node being built, with what each node asks of its ancestry kept level by level.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class MkData;
class MkEddData;
class MkIList;

// A node's recursion, effective exceptions and index path follow from its parent's and its own
// element. Kept as the expansion goes down, they cost no walk up to the root per node; those
// walks made a full expansion cubic in the depth. A frame's answers are those the walks give,
// from the definitions as they were when its node went on the path: nothing changes them while
// a build runs, and no frame outlives the build that made it.
//
// The path is always a run of nodes from the root, each the parent of the next. Only the top
// node and the one below it are answered; any other node gets the walks.
class MkExpansionPath {
 public:
  // Puts the node on the path while the step lives: on top when the path ends at its parent,
  // else on a path set up again from the root (one walk up), which is emptied when the step
  // ends. A null path or node does nothing.
  class Step {
   public:
    Step(MkExpansionPath* path, MkEddData* node);
    ~Step();
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;

   private:
    enum class Made { kNothing, kPushed, kSetUp };
    MkExpansionPath* m_path = nullptr;
    MkEddData* m_node = nullptr;
    std::size_t m_at = 0;  // the node's frame
    Made m_made = Made::kNothing;
  };

  MkExpansionPath() = default;
  MkExpansionPath(const MkExpansionPath&) = delete;
  MkExpansionPath& operator=(const MkExpansionPath&) = delete;

  // The node is the top of the path or the one below it: the answers below are for such a node.
  bool Holds(const MkData* node) const;
  // `id` is the element id of the node or of one of its ancestors.
  bool HasElementAtOrAbove(const MkData* node, std::intptr_t id) const;
  // The node's element id is that of one of its ancestors.
  bool IsRecursive(const MkData* node) const;
  // A new number list the caller owns, or null: the effective exclusions, or the inclusions
  // without them.
  MkIList* ExceptionIds(const MkData* node, bool inclusions) const;
  // The index path joined by "."; made on the first question for the nodes down to this one.
  std::string PathText(const MkData* node);

  // Empties the path, then puts the node's ancestors and the node on it, root first.
  void SetUpTo(MkData* node);
  // Between builds: a question asked then may set the path up for its node, and Clear it after.
  bool IsEmpty() const { return m_frames.empty(); }
  void Clear();

 private:
  struct Frame {
    MkData* node = nullptr;
    MkEddData* edd = nullptr;  // the node as a definition node, or null
    std::int32_t elementId = 0;
    bool counted = false;  // a tree node: its element id counts for the nodes below
    bool recursive = false;
    bool takesExceptions = false;
    // The effective exceptions: [begin, end) of the id stacks, which end at the top frame's
    // end; a frame's own ids follow its parent's.
    std::uint32_t exclusionsBegin = 0, exclusionsEnd = 0;
    std::uint32_t inclusionsBegin = 0, inclusionsEnd = 0;
    // The index path text, [begin, end) of m_text, once made; made after the parent's, at the
    // end of m_text.
    std::uint32_t textBegin = 0, textEnd = 0;
  };

  const Frame* FrameOf(const MkData* node) const;
  void Push(MkData* node);
  // Takes the frames from `at` up off the path.
  void PopTo(std::size_t at);
  void MakeTexts(std::size_t through);

  std::vector<Frame> m_frames;
  std::unordered_map<std::int32_t, std::int32_t> m_elementCounts;  // of the counted frames
  std::vector<std::int32_t> m_exclusions;
  std::vector<std::int32_t> m_inclusions;
  std::string m_text;
  std::size_t m_texts = 0;  // frames whose text is made, from the root
};
