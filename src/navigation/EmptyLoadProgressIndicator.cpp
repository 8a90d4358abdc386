/*
 * Builds a new object with the indicator on each call to Create, so the caller should keep the
 * result instead of calling again.
 */
#include "src/navigation/EmptyLoadProgressIndicator.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkNavigation::EmptyLoadProgressIndicator, "PelkNavigation.EmptyLoadProgressIndicator") {
    type.Base<PelkNavigation::LoadingIndicator>();
}

namespace PelkNavigation {

EmptyLoadProgressIndicator* EmptyLoadProgressIndicator::Create() {
    return Engine::GameObject::Create(ObjectName)->AddComponent<EmptyLoadProgressIndicator>();
}

} // namespace PelkNavigation
