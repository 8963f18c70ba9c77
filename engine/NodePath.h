// Finding a node by its name, or by a path of names, the way scripts and
// tests aim at what is on screen.
#pragma once

#include <string>

namespace engine {

class Node;

// The front-most node under `root` (itself included), in drawing order,
// named `path`, or named its last part with ancestors named by the earlier
// parts, nearest last ("Bathroom_decoration/mirror"). Null when none
// matches, or when `path` or one of its parts is empty.
Node* findByPath(Node* root, const std::string& path);

}  // namespace engine
