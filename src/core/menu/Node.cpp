/*
 * Finds, creates and names nodes in the menu tree. Find and FindOrCreate share Walk, which goes
 * down one path piece at a time; Path goes the other way, climbing the parent links and joining
 * the names.
 */
#include "src/core/menu/Node.h"

#include <vector>

namespace PelkCore::Menu {

Node* Node::GetChild(std::string_view childName) const {
    for (const auto& child : m_Children)
        if (child->m_Name == childName) return child.get();
    return nullptr;
}

Node* Node::Find(Node* node, std::string_view path) {
    return Walk(node, path, false);
}

Node* Node::FindOrCreate(Node* node, std::string_view path) {
    return Walk(node, path, true);
}

Node* Node::Walk(Node* node, std::string_view path, bool create) {
    if (!node || path.empty()) return node;
    Node* current = node;
    size_t start = 0;
    while (true) {
        const size_t slash = path.find('/', start);
        // "A//B" gives the pieces "A", "" and "B", and "A/" ends with an empty piece.
        const std::string_view piece = path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
        Node* child = current->GetChild(piece);
        if (!child) {
            if (!create) return nullptr;
            auto created = std::make_unique<Node>();
            created->m_Name = std::string(piece);
            created->m_Parent = current;
            // The raw pointer stays valid after the move, since only ownership passes to the
            // parent's list.
            child = created.get();
            current->m_Children.push_back(std::move(created));
        }
        current = child;
        if (slash == std::string_view::npos) return current;
        start = slash + 1;
    }
}

std::string Node::Path() const {
    std::vector<const Node*> chain;
    // The loop stops at the node without a parent, so the root's name is left out.
    for (const Node* node = this; node->m_Parent; node = node->m_Parent)
        chain.push_back(node);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        // The second test keeps the slash after an empty first name: "" and "B" give "/B".
        if (!path.empty() || it != chain.rbegin()) path += '/';
        path += (*it)->m_Name;
    }
    return path;
}

std::string Node::PathWithHotKey() const {
    return m_HotKey.empty() ? Path() : Path() + " " + m_HotKey;
}

} // namespace PelkCore::Menu
