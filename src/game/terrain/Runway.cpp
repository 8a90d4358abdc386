/*
 * Gives a piece of ground a left and a right end measured from its position, and lets it rise into
 * place. Reads and writes of the ends go through SizeX, so the piece moves without being resized.
 * Reset derives those offsets from the renderers' box. The slide runs as a routine across frames
 * and allows for moves made by others meanwhile.
 */
#include "src/game/terrain/Runway.h"

#include "src/game/utility/AerivoExtensions.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Mathf.h"
#include "engine/data/Reflect.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routine/NextFrame.h"

ENGINE_TYPE(Aerivo::Terrain::Runway, "Aerivo.Terrain.Runway") {
    type.Base<Engine::Behaviour>().Field("m_SizeX", &Self::m_SizeX).Method("Reset", &Self::Reset);
}

namespace Aerivo::Terrain {

Engine::Transform* Runway::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

Engine::Bounds Runway::Bounds() {
    return Utility::AerivoExtensions::CalculateRendererBounds<Engine::MeshRenderer>(GetGameObject());
}

float Runway::MinX() {
    return Transform()->Position().x + SizeX().x;
}

void Runway::SetMinX(float x) {
    Engine::Vector3 position = Transform()->Position();
    // With SizeX (-4, 4), setting the left end to 10 puts the position at 14, and MinX then gives
    // 10.
    position.x = x - SizeX().x;
    Transform()->SetPosition(position);
}

float Runway::MaxX() {
    return Transform()->Position().x + SizeX().y;
}

void Runway::SetMaxX(float x) {
    Engine::Vector3 position = Transform()->Position();
    position.x = x - SizeX().y;
    Transform()->SetPosition(position);
}

void Runway::Reset() {
    const float e = Bounds().extents.x;
    m_SizeX = Engine::Vector2(-e, e);
}

void Runway::SlideUp() {
    StartRoutine(SlideUpRoutine(), "SlideUp");
}

Engine::Routine Runway::SlideUpRoutine() {
    Engine::Transform* transform = Transform();
    // The resting place is read here, so the piece must already be placed before the slide starts.
    Engine::Vector3 target = transform->Position();
    Engine::Vector3 placed = target - Engine::Vector3(0, 2, 0);
    transform->SetPosition(placed);
    for (;;) {
        const Engine::Vector3 position = transform->Position();
        // The world's re-centring moves the piece between frames: its place moves with it.
        target += position - placed;
        if ((target - position).SqrMagnitude() <= 0.001f) break;
        // A frame of 1/60 s closes a third of the gap, so the 2 units take about 11 steps; frames
        // of 0.05 s or longer close it at once, and the clamp prevents overshoot.
        placed = position + (target - position) * Engine::Mathf::Clamp01(Engine::Time::DeltaTime() * 20);
        transform->SetPosition(placed);
        co_await Engine::NextFrame();
    }
    // The loop ends within about 0.03 of the target; this removes the remainder so that
    // neighbouring pieces line up.
    transform->SetPosition(target);
}

} // namespace Aerivo::Terrain
