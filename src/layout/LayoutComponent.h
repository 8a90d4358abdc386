#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"

namespace PelkLayout {

// Base of the layout components: applies itself when created, started or every frame, as configured.
class LayoutComponent : public Engine::Behaviour {
public:
    bool ApplyOnAwake = true;
    bool ApplyOnStart = false;
    bool ApplyOnUpdate = false;
    bool ShowOptionsInEditor = false;

    Engine::Transform* Transform() const { return GetTransform(); }

    virtual void Apply() {}
    // Back to the authored defaults.
    virtual void Reset();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
};

} // namespace PelkLayout
