#include "MapTest.h"

#include "src/audio/SubmoduleInfo.h"
#include "src/core/submodules/SubmoduleMap.h"
#include "src/core/submodules/SubmoduleMapEditorAdaptor.h"
#include "src/utils/SubmoduleInfo.h"

#include "engine/core/Exceptions.h"
#include "engine/data/Type.h"

#include <functional>

using Engine::Type;
using PelkCore::Submodules::SubmoduleMap;
using PelkCore::Submodules::SubmoduleMapMode;

namespace {

class SubmoduleMapTest : public Support::MapTest {
public:
    // Utils holds a nested content folder listed after it; "Assets/Framework/PelkAudio" is a prefix of a sibling
    // folder's name; one element's type is no registered type and one has none.
    void WriteMap() {
        WriteSettings("Resources/SubmoduleMap.settings", "0000000000000000000000000000f002",
                      "PelkCore.Submodules.SubmoduleMap", R"("Elements": [
            {"SubmoduleName": "Utils", "SubmodulePath": "Assets/Framework/PelkUtils", "SubmoduleType": "PelkUtils.SubmoduleInfo"},
            {"SubmoduleName": "Nested", "SubmodulePath": "Assets/Framework/PelkUtils/Nested", "SubmoduleType": "PelkCore.SubmoduleInfo"},
            {"SubmoduleName": "Audio", "SubmodulePath": "Assets/Framework/PelkAudio", "SubmoduleType": "PelkAudio.SubmoduleInfo"},
            {"SubmoduleName": "Gone", "SubmodulePath": "Assets/Gone/", "SubmoduleType": "Nobody.SubmoduleInfo"},
            {"SubmoduleName": "Untyped", "SubmodulePath": "Assets/Untyped", "SubmoduleType": ""}])");
    }
};

TEST_F(SubmoduleMapTest, MarkerTypesGiveTheirNameAndFolder) {
    WriteMap();
    EXPECT_TRUE(SubmoduleMap::Contains<PelkAudio::SubmoduleInfo>());
    EXPECT_EQ(SubmoduleMap::GetSubmoduleName<PelkAudio::SubmoduleInfo>(), "Audio");
    EXPECT_EQ(SubmoduleMap::GetSubmodulePath(Type::Of<PelkAudio::SubmoduleInfo>()), "Assets/Framework/PelkAudio");
    EXPECT_EQ(SubmoduleMap::GetAbsoluteSubmodulePath<PelkAudio::SubmoduleInfo>(),
              (Root() / "Framework/PelkAudio").string());

    // The marker asset looks up its own concrete type.
    PelkUtils::SubmoduleInfo marker;
    EXPECT_EQ(marker.SubmoduleName(), "Utils");
    EXPECT_EQ(marker.SubmodulePath(), "Assets/Framework/PelkUtils");

    // Not in the map: empty answers, no error.
    EXPECT_FALSE(SubmoduleMap::Contains(Type::Find("PelkBiz.SubmoduleInfo")));
    EXPECT_EQ(SubmoduleMap::GetSubmodulePath(Type::Find("PelkBiz.SubmoduleInfo")), "");
    EXPECT_EQ(SubmoduleMap::GetAbsoluteSubmodulePath(nullptr), "");

    const std::vector<const Type*> types = SubmoduleMap::SubmoduleTypes();
    ASSERT_EQ(types.size(), 5u);
    EXPECT_EQ(types[0], Type::Of<PelkUtils::SubmoduleInfo>());
    EXPECT_EQ(types[2], Type::Of<PelkAudio::SubmoduleInfo>());
    EXPECT_EQ(types[3], nullptr); // kept in place
    EXPECT_EQ(types[4], nullptr);
}

TEST_F(SubmoduleMapTest, GetSubmoduleTypeTakesTheFirstFolderThatHoldsThePathAtAFolderBoundary) {
    WriteMap();
    struct Case {
        const char* path;
        const char* type; // null: no type
    };
    const Case cases[] = {
        {"Assets/Framework/PelkUtils/Nested/Scenes/A.scene", "PelkUtils.SubmoduleInfo"}, // first, not longest
        {"Assets/Framework/PelkUtils", "PelkUtils.SubmoduleInfo"},
        {"Assets/Framework/PelkAudio/Sounds/click.wav", "PelkAudio.SubmoduleInfo"},
        {"Assets/Framework/PelkAudioExtras/a.wav", nullptr},
        {"Assets/Framework/PelkUtilsOld/a.txt", nullptr},
        {"Assets/Gone/a.txt", nullptr},    // the type does not resolve
        {"Assets/Untyped/a.txt", nullptr}, // the element has no type
        {"Assets/Elsewhere/a.txt", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        const Type* found = SubmoduleMap::GetSubmoduleType(c.path);
        EXPECT_EQ(found, c.type ? Type::Find(c.type) : nullptr) << c.path;
    }
}

TEST_F(SubmoduleMapTest, EveryLookupWithoutTheMapFailsWithTheSameText) {
    const std::function<void()> calls[] = {
        [] { SubmoduleMap::Instance(); },
        [] { SubmoduleMap::SubmoduleTypes(); },
        [] { SubmoduleMap::Contains<PelkAudio::SubmoduleInfo>(); },
        [] { SubmoduleMap::GetSubmoduleName<PelkAudio::SubmoduleInfo>(); },
        [] { SubmoduleMap::GetAbsoluteSubmodulePath<PelkAudio::SubmoduleInfo>(); },
        [] { SubmoduleMap::GetSubmoduleType("Assets/Framework/PelkAudio/a.wav"); },
        [] { PelkAudio::SubmoduleInfo().SubmodulePath(); },
    };
    for (size_t i = 0; i < std::size(calls); ++i) {
        SCOPED_TRACE(i);
        try {
            calls[i]();
            ADD_FAILURE() << "no exception";
        } catch (const Engine::InvalidOperationException& exception) {
            EXPECT_STREQ(exception.what(), "SubmoduleMap not found.");
        }
    }
}

TEST_F(SubmoduleMapTest, TheAppAnswersOnlyThroughThePlayerForm) {
    WriteMap();
    EXPECT_EQ(SubmoduleMap::Mode(), SubmoduleMapMode::Player);
    EXPECT_THROW(SubmoduleMap::SetMode(SubmoduleMapMode::Editor), Engine::InvalidOperationException);
    EXPECT_THROW(PelkCore::Submodules::SubmoduleMapEditorAdaptor::GetSubmoduleType("Assets/x"),
                 Engine::InvalidOperationException);
    EXPECT_THROW(PelkCore::Submodules::SubmoduleMapEditorAdaptor::SubmoduleTypes(), Engine::InvalidOperationException);
}

} // namespace
