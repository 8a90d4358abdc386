#include "DataTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/HideFlags.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Resources.h"
#include "engine/data/TextAsset.h"
#include "engine/data/Type.h"
#include "engine/data/TypeRegistry.h"

#include <gmock/gmock.h>

using Engine::AssetDatabase;
using Engine::GameObject;
using Engine::Object;
using Engine::Resources;
using Sample::Mover;
using Sample::Palette;

namespace {

class AssetTest : public Support::DataTest {};

constexpr const char* PaletteGuid = "5f0c1d2e3a4b4c5d8e9f000000000001";
constexpr const char* PassengerGuid = "5f0c1d2e3a4b4c5d8e9f000000000004";

// Load the template, instantiate it, and every serialized value, internal reference and asset reference
// arrives in the clone: references inside the tree name the clone's objects, asset references the shared assets.
TEST_F(AssetTest, TemplateRoundTripsThroughInstantiate) {
    Engine::Asset<GameObject> plane = Resources::Load<GameObject>("Plane");
    ASSERT_TRUE(plane);
    EXPECT_FALSE(plane->ActiveInHierarchy()); // templates never wake
    GameObject* clone = Object::Instantiate(plane.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);

    EXPECT_EQ(clone->Name(), "Plane(Clone)");
    EXPECT_EQ(clone->Tag(), "Player");
    EXPECT_EQ(clone->Layer(), 8);
    EXPECT_EQ(clone->GetTransform()->LocalPosition(), Engine::Vector3(1, 2, 0));
    EXPECT_EQ(clone->GetTransform()->LocalScale(), Engine::Vector3(2, 2, 2));
    EXPECT_NEAR(clone->GetTransform()->LocalEulerAngles().z, 90.0f, 1e-3f);

    Mover* mover = clone->GetComponent<Mover>();
    ASSERT_NE(mover, nullptr);
    EXPECT_FLOAT_EQ(mover->m_Speed, 7.5f);
    EXPECT_EQ(mover->m_Lives, 3);
    EXPECT_TRUE(mover->m_Loop);
    EXPECT_EQ(mover->m_Small, 200);
    EXPECT_EQ(mover->m_Label, "plane");
    EXPECT_EQ(mover->m_Code, std::optional<std::string>("P-1"));
    EXPECT_EQ(mover->m_Shape, Sample::Shape::Box);
    EXPECT_EQ(mover->m_Offset, Engine::Vector3(0.5f, -1, 2));
    EXPECT_NEAR(mover->m_Turn.EulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(mover->m_Tint, Engine::Color(1, 128 / 255.0f, 0, 1));
    EXPECT_EQ(mover->m_Mark, Engine::Color32(10, 20, 30, 40));
    EXPECT_EQ(mover->m_Area, Engine::Rect(0, 0, 4, 3));
    EXPECT_EQ(mover->m_Box.Size(), Engine::Vector3(2, 4, 6));
    EXPECT_FLOAT_EQ(mover->m_Ease.Evaluate(1.0f), 2.0f);
    EXPECT_EQ(mover->m_Ease.postWrapMode, Engine::WrapMode::Loop);
    EXPECT_EQ(mover->m_Sky.Evaluate(0.0f), Engine::Color(0, 0, 1, 1));
    EXPECT_EQ(mover->m_Steps, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(mover->m_Range, (std::array<float, 2>{-1, 1}));
    ASSERT_EQ(mover->m_Path.size(), 2u);
    EXPECT_EQ(mover->m_Path[0].m_Label, "a");
    EXPECT_FLOAT_EQ(mover->m_Path[0].m_Wait, 0.5f); // a record element starts from its authoring defaults
    EXPECT_FLOAT_EQ(mover->m_Path[1].m_Wait, 3.0f);
    EXPECT_EQ(mover->m_Home.m_Label, "home");
    EXPECT_FLOAT_EQ(mover->m_Home.m_Wait, 1.0f); // a record field keeps the value it had
    EXPECT_EQ(mover->Secret(), 42);              // read through the former name

    GameObject* wing = clone->GetTransform()->Find("Wing")->GetGameObject();
    GameObject* templateWing = plane->GetTransform()->Find("Wing")->GetGameObject();
    EXPECT_EQ(mover->m_Target.Get(), wing);
    EXPECT_EQ(mover->m_Anchor.Get(), wing->GetTransform());
    EXPECT_EQ(mover->m_Leader.Get(), wing->GetComponent<Mover>());
    EXPECT_NE(mover->m_Leader.Get(), templateWing->GetComponent<Mover>());
    EXPECT_FALSE(wing->GetComponent<Mover>()->Enabled());
    EXPECT_FLOAT_EQ(wing->GetComponent<Mover>()->m_Speed, 2.5f); // authoring default
    EXPECT_FALSE(clone->GetTransform()->Find("Tail")->GetGameObject()->ActiveSelf());

    EXPECT_EQ(mover->m_Palette, Resources::Load<Palette>("Palette"));
    EXPECT_EQ(mover->m_Palette->m_Colors.size(), 3u);
    EXPECT_EQ(mover->m_Notes->Text(), "Hello, pilot.\nSecond line.\n");
    ASSERT_TRUE(mover->m_Prototype);
    EXPECT_EQ(mover->m_Prototype->m_Label, "passenger");
    EXPECT_EQ(mover->m_Prototype.get(), Resources::Load<Mover>("Passenger").get());
    ASSERT_TRUE(mover->m_Part);
    EXPECT_EQ(mover->m_Part->m_Bytes, "left wing");
}

// A loaded asset is one shared object: state kept in it is seen by every holder, and its after-load hook ran once.
TEST_F(AssetTest, AssetsLoadOnceAndAreShared) {
    auto byName = Resources::Load<Palette>("Palette");
    auto byGuid = AssetDatabase::LoadAsset<Palette>(PaletteGuid);
    auto byPath = AssetDatabase::LoadAssetAtPath<Palette>("Assets/Resources/Palette.settings");
    ASSERT_TRUE(byName);
    EXPECT_EQ(byName, byGuid);
    EXPECT_EQ(byName, byPath);
    byName->m_Uses = 5;
    EXPECT_EQ(Resources::Load<Palette>("Palette")->m_Uses, 5);
    EXPECT_EQ(byName->m_AfterLoadCalls, 1);
    EXPECT_EQ(byName->m_IndexedColors, 3u);
    EXPECT_EQ(byName->Guid(), PaletteGuid);
    EXPECT_EQ(byName->Name(), "Palette");
    EXPECT_EQ(byName->m_Colors[2], Engine::Color(0, 0, 1, 1));
    EXPECT_EQ(byName->m_Title, "Untitled"); // authoring default
    EXPECT_EQ(AssetDatabase::GuidToAssetPath(PaletteGuid), "Assets/Resources/Palette.settings");
    EXPECT_EQ(AssetDatabase::AssetPathToGuid("Assets/Resources/Palette.settings"), PaletteGuid);
    EXPECT_EQ(AssetDatabase::IdOf(byName.get()), std::make_pair(std::string(PaletteGuid), int64_t(0)));
}

// Asking for another type than the asset's reads as none; a component type asked of a template yields its
// root's component.
TEST_F(AssetTest, TypeMismatchReadsAsNone) {
    struct Case {
        const char* name;
        std::function<bool()> found;
        bool expected;
    };
    const Case cases[] = {
        {"settings as its type", [] { return Resources::Load<Palette>("Palette") != nullptr; }, true},
        {"settings as a text", [] { return Resources::Load<Engine::TextAsset>("Palette") != nullptr; }, false},
        {"settings as a component", [] { return Resources::Load<Mover>("Palette") != nullptr; }, false},
        {"text as a settings asset", [] { return Resources::Load<Palette>("Notes") != nullptr; }, false},
        {"text as an object", [] { return Resources::Load<GameObject>("Notes") != nullptr; }, false},
        {"template as an object", [] { return Resources::Load<GameObject>("Plane") != nullptr; }, true},
        {"template as its component", [] { return Resources::Load<Mover>("Plane") != nullptr; }, true},
        {"template without that component", [] { return Resources::Load<Sample::Tracer>("Plane") != nullptr; }, false},
        {"template as a settings asset", [] { return Resources::Load<Palette>("Plane") != nullptr; }, false},
        {"by registered type", [] { return Resources::Load("Plane", Engine::Type::Of<Mover>()) != nullptr; }, true},
        {"by another registered type",
         [] { return Resources::Load("Plane", Engine::Type::Of<Sample::Tracer>()) != nullptr; }, false},
        {"missing name", [] { return Resources::Load<Palette>("Nothing") != nullptr; }, false},
        {"guid of a template as its component",
         [] { return AssetDatabase::LoadAsset<Mover>(PassengerGuid) != nullptr; }, true},
        {"guid of a template as a text",
         [] { return AssetDatabase::LoadAsset<Engine::TextAsset>(PassengerGuid) != nullptr; }, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.found(), c.expected) << c.name;
    EXPECT_EQ(Resources::Load<Mover>("Plane")->m_Label, "plane");
}

// UnloadUnusedAssets frees what no holder keeps, including what only freed assets kept, and spares exempt
// objects and everything still held.
TEST_F(AssetTest, UnloadUnusedAssetsReleasesWhatNoHolderKeeps) {
    std::weak_ptr<Object> plane = Resources::Load<GameObject>("Plane");
    auto held = Resources::Load<Engine::TextAsset>("Notes");
    std::weak_ptr<Object> palette = Resources::Load<Palette>("Palette"); // also held by the templates
    Resources::Load<Engine::Object>("Cloud")->SetHideFlags(Engine::HideFlags::DontUnloadUnusedAsset);
    ASSERT_FALSE(plane.expired());
    const size_t templateObjects = GetRuntime().GameObjectCount();
    EXPECT_GE(templateObjects, 4u);

    auto operation = Resources::UnloadUnusedAssets();
    EXPECT_FALSE(operation->IsDone());
    EXPECT_FALSE(plane.expired()); // nothing goes inside the call
    Step();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_TRUE(plane.expired());
    EXPECT_TRUE(palette.expired()); // only the freed templates kept it
    EXPECT_EQ(GetRuntime().GameObjectCount(), 0u);
    EXPECT_TRUE(held);
    EXPECT_EQ(AssetDatabase::LoadedCount(), 2u); // the held text and the exempt blob
    EXPECT_EQ(Resources::Load<Engine::TextAsset>("Notes"), held);
}

// A clone keeps its asset handles after the template is released; a reload makes a new template.
TEST_F(AssetTest, InstancesKeepTheirAssetsAfterTheTemplateGoes) {
    GameObject* clone = Object::Instantiate(Resources::Load<GameObject>("Passenger").get());
    std::weak_ptr<Palette> palette = clone->GetComponent<Mover>()->m_Palette;
    Resources::UnloadUnusedAssets();
    Step();
    EXPECT_FALSE(palette.expired());
    EXPECT_EQ(clone->GetComponent<Mover>()->m_Label, "passenger");
    Object::DestroyImmediate(clone);
    Resources::UnloadUnusedAssets();
    Step();
    EXPECT_TRUE(palette.expired());
    EXPECT_EQ(AssetDatabase::LoadedCount(), 0u);
}

// Binary files go through the loader registered for their extension; sub-assets are guid + local id.
TEST_F(AssetTest, BinaryLoaderHookAndSubAssets) {
    auto whole = AssetDatabase::LoadAsset<Sample::Blob>("5f0c1d2e3a4b4c5d8e9f000000000007");
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->Name(), "Cloud");
    EXPECT_EQ(AssetDatabase::LoadAsset<Sample::Blob>("5f0c1d2e3a4b4c5d8e9f000000000007", 102)->m_Bytes, "right wing");
    EXPECT_EQ(AssetDatabase::LoadAsset("5f0c1d2e3a4b4c5d8e9f000000000007", 999), nullptr);
    // A template's objects and components are its sub-assets by their local ids.
    auto wing = AssetDatabase::LoadAsset<Mover>("5f0c1d2e3a4b4c5d8e9f000000000003", 12);
    ASSERT_TRUE(wing);
    EXPECT_EQ(wing->m_Label, "wing");
}

// Code-made objects get their member initialisers; file-read ones the authoring defaults, then the file.
TEST_F(AssetTest, AuthoringDefaultsVersusMemberInitialisers) {
    GameObject* host = GameObject::Create("host");
    auto* byCode = host->AddComponent<Mover>();
    auto* byName = static_cast<Mover*>(Engine::TypeRegistry::AddComponent(host, "Sample.Mover"));
    auto fromFile = AssetDatabase::LoadAsset<Mover>("5f0c1d2e3a4b4c5d8e9f000000000003", 12);
    auto settingsByCode = std::make_shared<Palette>();
    auto settingsFromFile = Resources::Load<Palette>("Palette");
    ASSERT_NE(byName, nullptr);
    ASSERT_TRUE(fromFile);
    struct Case {
        const char* name;
        const Mover* mover;
        float speed;
        std::optional<std::string> code;
        Engine::Color tint;
    };
    const Case cases[] = {
        {"AddComponent<T>", byCode, 0.0f, "code", Engine::Color()},
        {"AddComponent by name", byName, 0.0f, "code", Engine::Color()},
        {"read from a file", fromFile.get(), 2.5f, std::nullopt, Engine::Color::White()},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(c.mover->m_Speed, c.speed) << c.name;
        EXPECT_EQ(c.mover->m_Code, c.code) << c.name;
        EXPECT_EQ(c.mover->m_Tint, c.tint) << c.name;
        EXPECT_EQ(c.mover->m_Lives, 3) << c.name;
    }
    EXPECT_EQ(settingsByCode->m_Title, "code");
    EXPECT_EQ(settingsFromFile->m_Title, "Untitled");
    EXPECT_EQ(settingsByCode->m_AfterLoadCalls, 0);
}

} // namespace
