// XML's five predefined entities, name and replacement text, in the order they enter a
// document's entity set: the set-up adds them, and a reference to one is recognised by it.
#pragma once

namespace MkXMLPredefined {
inline constexpr const char* kEntities[][2] = {
    {"lt", "<"}, {"gt", ">"}, {"apos", "'"}, {"quot", "\""}, {"amp", "&"},
};
}  // namespace MkXMLPredefined
