#pragma once

#include "InteractiveTest.h"

#include "engine/core/Object.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/AssetStore.h"

#include <gtest/gtest.h>

#include <string>

namespace InteractiveTest {

// The game's own interactive templates, loaded from the shipped content, placed where the test says (the origin
// unless told) and met by the plane.
class ContentTest : public InteractiveTest {
public:
    void SetUp() override {
        InteractiveTest::SetUp();
        Engine::AssetDatabase::SetRoot(Engine::AssetStore::DefaultRoot());
    }
    // An instance of Interactive/<name>, after one frame; none (and a failure) when the template does not load.
    GameObject* Place(const std::string& name, const Vector3& at = {0, 0, 0}) {
        const Engine::Asset<GameObject> prefab =
            Engine::AssetDatabase::LoadAssetAtPath<GameObject>("Assets/Aerivo/_Resources_/Interactive/" + name);
        EXPECT_TRUE(prefab) << name;
        if (!prefab) return nullptr;
        GameObject* object = Engine::Object::Instantiate(prefab.get());
        object->GetTransform()->SetPosition(at);
        Step();
        return object;
    }
};

} // namespace InteractiveTest
