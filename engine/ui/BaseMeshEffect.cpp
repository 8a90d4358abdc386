/*
 * Marks the vertices of the graphic on the same object dirty when the effect is enabled or
 * disabled, and does nothing when there is no graphic.
 */
#include "engine/ui/BaseMeshEffect.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Graphic.h"

namespace Engine::UI {

Graphic* BaseMeshEffect::GetGraphic() const {
    return GetGameObject()->GetComponent<Graphic>();
}

void BaseMeshEffect::OnEnable() {
    if (Graphic* graphic = GetGraphic()) graphic->SetVerticesDirty();
}

void BaseMeshEffect::OnDisable() {
    if (Graphic* graphic = GetGraphic()) graphic->SetVerticesDirty();
}

} // namespace Engine::UI

// Registered as abstract because ModifyMesh is pure virtual.
ENGINE_TYPE(Engine::UI::BaseMeshEffect, "Engine.UI.BaseMeshEffect") {
    type.Base<Engine::Behaviour>().Abstract();
}
