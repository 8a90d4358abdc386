#pragma once

namespace Engine {

// The 2D colliders as the data layer knows them, so that scenes and templates carry them: "Engine.BoxCollider2D"
// (m_Size) and "Engine.CircleCollider2D" (m_Radius), each with the collider fields m_Offset, m_IsTrigger,
// m_Friction and m_Bounciness. They register at static initialisation; the physics world refers to Linked() so
// that the registrations are part of every program with 2D physics.
class Physics2DComponentTypes {
public:
    static bool Linked();
};

} // namespace Engine
