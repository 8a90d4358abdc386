#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
struct MethodInfo;
class Type;
} // namespace Engine

namespace PelkCore::Menu {

// One menu path segment of the tree that editor tooling gathers the declared entries into. A node owns its
// children; the parent link is a plain back pointer.
class Node {
public:
    Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // The first child with exactly this name, or null.
    Node* GetChild(std::string_view childName) const;
    // The node itself for a null node or an empty path; else the walk along the "/" pieces (empty pieces
    // count), or null at the first missing piece.
    static Node* Find(Node* node, std::string_view path);
    // The same walk, creating each missing child (name = the piece) at the end of its parent's children.
    static Node* FindOrCreate(Node* node, std::string_view path);

    // Names from below the root down to this node, joined by "/"; empty for the root.
    std::string Path() const;
    // Path, then " " and the hot key when there is one.
    std::string PathWithHotKey() const;

    const std::string& AssetName() const { return m_AssetName; }
    void SetAssetName(std::string value) { m_AssetName = std::move(value); }
    const Engine::Type* AssetType() const { return m_AssetType; }
    void SetAssetType(const Engine::Type* value) { m_AssetType = value; }
    const std::vector<std::unique_ptr<Node>>& Children() const { return m_Children; }
    const std::string& HotKey() const { return m_HotKey; }
    void SetHotKey(std::string value) { m_HotKey = std::move(value); }
    const Engine::MethodInfo* ItemMethod() const { return m_ItemMethod; }
    void SetItemMethod(const Engine::MethodInfo* value) { m_ItemMethod = value; }
    const std::string& Name() const { return m_Name; }
    void SetName(std::string value) { m_Name = std::move(value); }
    Node* Parent() const { return m_Parent; }
    void SetParent(Node* value) { m_Parent = value; }
    int Separator() const { return m_Separator; }
    void SetSeparator(int value) { m_Separator = value; }
    int Sort() const { return m_Sort; }
    void SetSort(int value) { m_Sort = value; }
    const Engine::MethodInfo* ValidationMethod() const { return m_ValidationMethod; }
    void SetValidationMethod(const Engine::MethodInfo* value) { m_ValidationMethod = value; }

private:
    static Node* Walk(Node* node, std::string_view path, bool create);

    std::string m_AssetName;
    const Engine::Type* m_AssetType = nullptr;
    std::vector<std::unique_ptr<Node>> m_Children;
    std::string m_HotKey;
    const Engine::MethodInfo* m_ItemMethod = nullptr;
    std::string m_Name;
    Node* m_Parent = nullptr;
    int m_Separator = 0;
    int m_Sort = 0;
    const Engine::MethodInfo* m_ValidationMethod = nullptr;
};

} // namespace PelkCore::Menu
