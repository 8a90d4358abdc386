#pragma once

#include "engine/core/Behaviour.h"
#include "engine/data/TypeDeclaration.h"

namespace Engine::UI {

class Graphic;
class VertexHelper;

// Rewrites the geometry of the graphic on the same object after it populated it. Enabling, disabling or
// destroying the effect makes the graphic rebuild.
class BaseMeshEffect : public Behaviour {
    ENGINE_TYPE_ACCESS(BaseMeshEffect);

public:
    Graphic* GetGraphic() const;
    virtual void ModifyMesh(VertexHelper& vh) = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Engine::UI
