#include "src/core/menu/CreateAssetAttribute.h"
#include "src/core/menu/ItemAttribute.h"
#include "src/core/menu/Key.h"
#include "src/core/menu/Node.h"
#include "src/platform/PlatformVariant.h"

#include <gtest/gtest.h>

#include <string>

using PelkCore::Menu::Node;

namespace {

TEST(MenuNodeTest, FindOrCreateBuildsEachPathOnce) {
    Node root;
    Node* first = Node::FindOrCreate(&root, "A/B");
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(root.Children().size(), 1u);
    ASSERT_EQ(root.Children()[0]->Children().size(), 1u);
    EXPECT_EQ(first->Name(), "B");
    EXPECT_EQ(first->Parent(), root.Children()[0].get());
    EXPECT_EQ(first->Path(), "A/B");

    EXPECT_EQ(Node::FindOrCreate(&root, "A/B"), first);
    EXPECT_EQ(root.Children().size(), 1u);
    EXPECT_EQ(root.Children()[0]->Children().size(), 1u);

    // A sibling is appended after the existing child.
    Node* sibling = Node::FindOrCreate(&root, "A/C");
    ASSERT_EQ(root.Children()[0]->Children().size(), 2u);
    EXPECT_EQ(root.Children()[0]->Children()[1].get(), sibling);
    EXPECT_EQ(root.Path(), "");
}

TEST(MenuNodeTest, FindWalksExistingNodesOnly) {
    Node root;
    Node* ab = Node::FindOrCreate(&root, "A/B");
    EXPECT_EQ(Node::Find(&root, "A/B"), ab);
    EXPECT_EQ(Node::Find(&root, "A"), ab->Parent());
    EXPECT_EQ(Node::Find(&root, "A/C"), nullptr);
    EXPECT_EQ(Node::Find(&root, "a/B"), nullptr);
    EXPECT_EQ(Node::Find(&root, ""), &root);
    EXPECT_EQ(Node::Find(nullptr, "A"), nullptr);
    EXPECT_EQ(Node::FindOrCreate(nullptr, "A"), nullptr);
    // Searching never creates.
    EXPECT_EQ(root.Children()[0]->Children().size(), 1u);
}

TEST(MenuNodeTest, EmptyPathPiecesMakeNodesWithEmptyNames) {
    struct Case {
        const char* path;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"A//B", {"A", "", "B"}},
        {"A/", {"A", ""}},
        {"/A", {"", "A"}},
        {"/", {"", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Node root;
        Node* leaf = Node::FindOrCreate(&root, c.path);
        std::vector<std::string> names;
        for (const Node* node = leaf; node->Parent(); node = node->Parent())
            names.insert(names.begin(), node->Name());
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(leaf->Path(), c.path);
        EXPECT_EQ(Node::Find(&root, c.path), leaf);
    }
}

TEST(MenuNodeTest, PathWithHotKeyAddsTheKeyAfterABlank) {
    Node root;
    Node* save = Node::FindOrCreate(&root, "File/Save");
    EXPECT_EQ(save->PathWithHotKey(), "File/Save");
    save->SetHotKey(std::string(PelkCore::Menu::Key::Ctrl) + PelkCore::Menu::Key::Shift + "s");
    EXPECT_EQ(save->PathWithHotKey(), "File/Save %#s");
}

TEST(MenuAttributeTest, ConstructorsStoreTheirArgumentsAndDefaults) {
    using PelkCore::Menu::CreateAssetAttribute;
    using PelkCore::Menu::ItemAttribute;
    using PelkCore::Menu::Sort;

    const CreateAssetAttribute none;
    EXPECT_FALSE(none.Path().has_value());
    EXPECT_FALSE(none.AssetName().has_value());
    EXPECT_EQ(none.Sort(), 0);

    const CreateAssetAttribute named("Pelk/Thing", std::optional<std::string>("New Thing"), Sort::Above);
    EXPECT_EQ(named.Path(), "Pelk/Thing");
    EXPECT_EQ(named.AssetName(), "New Thing");
    EXPECT_EQ(named.Sort(), -1);

    const ItemAttribute item("File/Save", std::optional<std::string>("%s"), Sort::Below);
    EXPECT_EQ(item.Context(), nullptr);
    EXPECT_EQ(item.HotKey(), "%s");
    EXPECT_EQ(item.Sort(), 1);
    EXPECT_FALSE(ItemAttribute("File/Open", 5).HotKey().has_value());

    const CreateAssetAttribute& variantMenu = PelkPlatform::PlatformVariant::CreateAssetMenu;
    EXPECT_EQ(variantMenu.Path(), "Pelk/Platform/Platform Variant");
    EXPECT_FALSE(variantMenu.AssetName().has_value());
    EXPECT_EQ(variantMenu.Sort(), 0);
}

} // namespace
