#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/math/Bounds.h"
#include "engine/render/Mesh.h"

#include <optional>
#include <string>
#include <string_view>

namespace PelkMesh {

// A layer child of an animator, named "L0000", "L0001"...: shows the mesh of its layer in the current frame.
class AbstractMeshAnimatorLayer : public Engine::Behaviour {
public:
    virtual bool IsVisible() const = 0;
    virtual Engine::Bounds Bounds() const = 0;
    // Null shows nothing.
    virtual void ApplyMesh(Engine::Asset<Engine::Mesh> mesh) = 0;
    // Whether the layer takes UI hits; only canvas layers use it.
    virtual void SetRaycastTarget(bool target) { (void)target; }

    // "L{0:0000}"; none for a negative index.
    static std::optional<std::string> IndexToName(int index);
    // The number of a name "L" + four digits, else -1.
    static int NameToIndex(std::string_view name);
};

} // namespace PelkMesh
