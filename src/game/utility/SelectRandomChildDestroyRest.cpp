/*
 * At start, copies the object's child list, draws one index and destroys the game object of each
 * child at another index. With no children the loop makes no passes and nothing is destroyed.
 */
#include "src/game/utility/SelectRandomChildDestroyRest.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"

#include <vector>

ENGINE_TYPE(Aerivo::Utility::SelectRandomChildDestroyRest, "Aerivo.Utility.SelectRandomChildDestroyRest") {
    type.Base<Engine::Behaviour>();
}

namespace Aerivo::Utility {

void SelectRandomChildDestroyRest::Start() {
    if (!m_Transform) m_Transform = GetTransform();
    // A local list, so destroying children cannot shift the indices being walked.
    const std::vector<Engine::Transform*> children = m_Transform->Children();
    const int kept = Engine::Random::Range(0, static_cast<int>(children.size()));
    for (int i = 0; i < static_cast<int>(children.size()); ++i)
        if (i != kept) Destroy(children[static_cast<size_t>(i)]->GetGameObject());
}

} // namespace Aerivo::Utility
