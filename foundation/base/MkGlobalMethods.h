// The user-facing helpers (notices and questions titled "VAREK", resource
// messages, the beep), the number and length conversions, the key test and
// a few list, tree and path helpers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/base/MkOwner.h"

class MkBasicData;
class MkData;
class MkHandle;
class MkIList;
class vinstance;

// The title of every notice and question box.
inline constexpr const char* kMkMessageTitle = "VAREK";
// The answer of MkFlagToCode for anything but a listed flag.

// Notices and questions: modal, through the installed interaction.
void MkShowMessage(std::string text);
// Entry `entry` of the resource string list `list`.
void MkShowResourceMessage(std::int32_t list, std::int32_t entry);
void MkShowResourceMessageImpl(std::int32_t list, std::int32_t entry);
// Yes/No: 1 for Yes, 0 otherwise.
std::int32_t MkAskUserA(const std::string& text);
// OK/Cancel: 1 for OK, 0 otherwise.
std::int32_t MkAskUserB(const std::string& text);
std::int32_t MkAskResourceA(std::int32_t list, std::int32_t entry);
std::int32_t MkAskResourceB(std::int32_t list, std::int32_t entry);
void MkBeep();

// The signed decimal integer of the whole text (up to a zero byte); -7777
// for anything else: no digits, a fraction, trailing text, an overflow.
// Every integer read from a text record goes through it.
std::int32_t MkStringToInt(std::string_view text);
// The same with hexadecimal digits; a refused text is also told to the user
// ("Number Too large to translate").
std::int32_t MkStringToNumberChecked(std::string_view text);

// (n * 720 + 253) / 254, truncated toward zero.
std::int32_t MkMillimetresToPoints(std::int16_t n);
// n * 254 / 720, truncated toward zero.
std::int32_t MkPointsToMillimetres(std::int16_t n);
// A single flag value (1, 2, 4, ... 512, and 513, 1045) to its code; 777 else.
std::int32_t MkFlagToCode(std::int16_t flag);

// 1 for the kit codes of the left and right Shift, Control, Alt and Super
// keys (high 16 bits 0xFCE1-0xFCE4, 0xFCE9-0xFCEC); 0 for every other key.
std::int32_t MkIsModifierKey(std::int32_t key);

// A new number list of the numbers both lists share at their start. A null
// list counts as empty.
MkOwner<MkIList> MkCommonPrefix(MkIList* a, MkIList* b);
// The child positions from `ancestor` down to `node` (empty when they are
// the same node); null when `ancestor` is not the node or above it.
MkOwner<MkIList> MkRelativePath(MkData* ancestor, MkData* node);
// A new MkHandle with the text behind the last '/' or '\' of the path (the
// whole text without one); null for a null path.
MkHandle* MkLastPathPart(const std::string* path);
// Every CR of the string becomes LF, in place; null is left alone.
void MkCRToLF(std::string* text);
// Deletes the object when the pointer is set.
void MkDeleteObject(vinstance* object);
// Deletes an object that a reader took from a stream and does not keep (of the wrong class, or
// a repeat) with all it holds: a tree node goes with its children, which a plain delete would
// leave behind. Every reader drops objects this way. Null is left alone.
void MkDropObject(MkBasicData* object);
// Holds an object read only to look at, and drops it so when it goes.
struct MkObjectDropper {
  void operator()(MkBasicData* object) const { MkDropObject(object); }
};
using MkDroppedObject = std::unique_ptr<MkBasicData, MkObjectDropper>;
