#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/math/Vector2.h"
#include "engine/data/TypeDeclaration.h"

namespace Engine {
class Transform;
}

namespace PelkPlayset::Core {

// A named point of a piece; its class is its meaning (ButtAnchor, FootAnchor), looked up by exact class.
class AlignableAnchor : public Engine::Behaviour {
public:
    // World x and y.
    Engine::Vector2 Position() const;
    Engine::Transform* Transform() const { return GetTransform(); }
};

} // namespace PelkPlayset::Core
