/*
 * Finds a node by a slash-separated path of names, testing candidates from front to back and
 * matching the earlier parts against their ancestors.
 */
#include "engine/NodePath.h"

#include <vector>

#include "engine/Node.h"

namespace engine {

Node* findByPath(Node* root, const std::string& path) {
    if (!root || path.empty()) return nullptr;
    std::vector<std::string> parts;
    for (size_t start = 0;;) {
        size_t slash = path.find('/', start);
        parts.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (parts.back().empty()) return nullptr;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    std::vector<Node*> all;
    root->collectInDrawingOrder(all);
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        Node* n = *it;
        if (n->name() != parts.back()) continue;
        // Each earlier part names an ancestor, nearest last.
        size_t want = parts.size() - 1;
        // Unnamed levels may lie between: "a/c" matches c inside b inside a. The climb does not
        // stop at root, so ancestors above it count too.
        for (Node* a = n->parent(); a && want > 0; a = a->parent())
            if (a->name() == parts[want - 1]) --want;
        if (want == 0) return n;
    }
    return nullptr;
}

}  // namespace engine
