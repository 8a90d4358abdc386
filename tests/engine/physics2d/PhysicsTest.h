#pragma once

#include "ContactProbe.h"
#include "EngineTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"

#include <string>

namespace PhysicsTests {

// Frames of 0.02 s, so that every frame runs exactly one fixed step, and gravity off unless a test wants it.
class PhysicsTest : public Support::EngineTest {
public:
    static constexpr double StepDelta = 0.02;

    void SetUp() override {
        Support::EngineTest::SetUp();
        Engine::Physics2D::SetGravity(Engine::Vector2::Zero());
    }
    void Steps(int count = 1) {
        for (int i = 0; i < count; ++i)
            StepWithDelta(StepDelta);
    }

    enum class Body { None, Static, Kinematic, Dynamic };

    // An object at (x, y) with a unit box collider (or a circle of radius 0.5), an optional rigid body and a
    // contact probe labelled with its name.
    static Engine::GameObject* Make(const std::string& name, Body body, bool trigger, float x, float y = 0.0f,
                                    bool circle = false) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        object->GetTransform()->SetPosition(Engine::Vector3(x, y, 0.0f));
        if (body != Body::None) {
            auto* rigidbody = object->AddComponent<Engine::Rigidbody2D>();
            rigidbody->SetBodyType(body == Body::Static      ? Engine::RigidbodyType2D::Static
                                   : body == Body::Kinematic ? Engine::RigidbodyType2D::Kinematic
                                                             : Engine::RigidbodyType2D::Dynamic);
        }
        Engine::Collider2D* collider =
            circle ? static_cast<Engine::Collider2D*>(object->AddComponent<Engine::CircleCollider2D>())
                   : object->AddComponent<Engine::BoxCollider2D>();
        collider->SetIsTrigger(trigger);
        object->AddComponent<ContactProbe>(name);
        return object;
    }

    static void MoveTo(Engine::GameObject* object, float x, float y = 0.0f) {
        const Engine::Vector3 p = object->GetTransform()->Position();
        object->GetTransform()->SetPosition(Engine::Vector3(x, y, p.z));
    }
};

} // namespace PhysicsTests
