// What a data object asks of the view controls it makes. The controls live on the interface
// floor, so a data object never names their classes: it makes one by its registered class name
// through the class registry and sets it up through this interface. Without the interface floor
// linked (the model's tests) no such class is registered and no view is made.
#pragma once

#include <cstdint>
#include <string_view>

class MkSharedData;
class MkVControl;
class vcontainer;
class vinstance;

// The kinds under which view controls register with their data, which are also the control
// types a compound text's pieces carry.
namespace MkViewKind {
inline constexpr std::int32_t kText = 11;
// The view controllers of the units of the document tree, leaves included.
inline constexpr std::int32_t kUnit = 19;
inline constexpr std::int32_t kEmbeddedItem = 17;
inline constexpr std::int32_t kCompound = 31;
inline constexpr std::int32_t kReference = 32;
}  // namespace MkViewKind

// The commands a text's views exchange with it.
namespace MkViewCommand {
// A text chunk's kit text command changed the store in place.
inline constexpr std::int32_t kTextEdited = 1900;
// An embedded reference shows its entity text, or its name ("&name;") instead.
inline constexpr std::int32_t kShowReferenceText = 1942;
inline constexpr std::int32_t kShowReferenceName = 1943;
}  // namespace MkViewCommand

// What a view control is made with. `id` is the manager id (MkManager::GetId) as a word; the
// owner is the manager the view is made for (the edit manager), or null.
struct MkViewArgs {
  std::intptr_t id = 0;
  std::intptr_t argument = 0;
  MkSharedData* model = nullptr;
  vcontainer* container = nullptr;
  MkVControl* parent = nullptr;
  MkVControl* owner = nullptr;
};

class MkDataView {
 public:
  virtual ~MkDataView() = default;

  // Attaches the control to its model as the model's client (under the control's own kind),
  // with the identity, container, parent and owner given.
  virtual void SetUpView(const MkViewArgs& args) = 0;
  // The object the view stands for: null when it stands for itself.
  virtual vinstance* GetViewTarget() { return nullptr; }
};

// A new view control of the class registered under `className`, set up with `args`; null when
// no such class is registered or it is not a data view.
MkVControl* MkMakeDataView(std::string_view className, const MkViewArgs& args);

// The target of a view: the one its data view answers, else the control itself.
vinstance* MkViewTargetOf(MkVControl* view);
