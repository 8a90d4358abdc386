#include "src/game/terrain/Airport.h"

#include "src/game/flying/FlyingSceneController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"
#include "engine/render/MeshRenderer.h"

ENGINE_TYPE(Aerivo::Terrain::Airport, "Aerivo.Terrain.Airport") {
    type.Base<Engine::Behaviour>()
        .Field("m_SizeX", &Self::m_SizeX)
        .Field("m_BasePlanePosition", &Self::m_BasePlanePosition)
        .Field("m_LoadingOffset", &Self::m_LoadingOffset)
        .Method("Reset", &Self::Reset);
}

namespace Aerivo::Terrain {

Engine::Transform* Airport::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

void Airport::EnterHangar() {
    if (Flying::FlyingSceneController* scene = Flying::FlyingSceneController::Current()) scene->EnterHangar();
}

float Airport::MinX() {
    return Transform()->Position().x + SizeX().x;
}

void Airport::SetMinX(float x) {
    Engine::Vector3 position = Transform()->Position();
    position.x = x - SizeX().x;
    Transform()->SetPosition(position);
}

float Airport::MaxX() {
    return Transform()->Position().x + SizeX().y;
}

void Airport::SetMaxX(float x) {
    Engine::Vector3 position = Transform()->Position();
    position.x = x - SizeX().y;
    Transform()->SetPosition(position);
}

void Airport::Reset() {
    Engine::Transform* transform = Transform();
    bool any = false;
    Engine::Bounds all(transform->Position(), Engine::Vector3::Zero());
    for (const Engine::MeshRenderer* renderer : GetGameObject()->GetComponentsInChildren<Engine::MeshRenderer>(true)) {
        Engine::Bounds box = renderer->GetBounds();
        if (box.Size() == Engine::Vector3::Zero()) box.center = renderer->GetTransform()->Position();
        if (any) {
            all.Encapsulate(box);
        } else {
            all = box;
            any = true;
        }
    }
    m_SizeX =
        Engine::Vector2(transform->InverseTransformPoint(all.Min()).x, transform->InverseTransformPoint(all.Max()).x);
}

} // namespace Aerivo::Terrain
