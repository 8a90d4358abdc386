/*
 * Describes the 2D colliders' stored fields to the reflection layer: the four shared fields sit on
 * the abstract base type, and each concrete collider adds only its shape field.
 */
#include "engine/physics2d/Physics2DComponentTypes.h"

#include "engine/data/Reflect.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/EdgeCollider2D.h"

ENGINE_TYPE(Engine::Collider2D, "Engine.Collider2D") {
    type.Base<Engine::Behaviour>()
        .Abstract()
        .Field("m_Offset", &Self::m_Offset)
        .Field("m_IsTrigger", &Self::m_IsTrigger)
        .Field("m_Friction", &Self::m_Friction)
        .Field("m_Bounciness", &Self::m_Bounciness);
}

ENGINE_TYPE(Engine::BoxCollider2D, "Engine.BoxCollider2D") {
    type.Base<Engine::Collider2D>().Field("m_Size", &Self::m_Size);
}

ENGINE_TYPE(Engine::CircleCollider2D, "Engine.CircleCollider2D") {
    type.Base<Engine::Collider2D>().Field("m_Radius", &Self::m_Radius);
}

ENGINE_TYPE(Engine::EdgeCollider2D, "Engine.EdgeCollider2D") {
    type.Base<Engine::Collider2D>().Field("m_Points", &Self::m_Points);
}

namespace Engine {

// The result carries no information; a reference to this function makes a linker keep this object
// file and its static registrations.
bool Physics2DComponentTypes::Linked() {
    return true;
}

} // namespace Engine
