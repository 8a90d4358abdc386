#pragma once

#include "src/utils/depth/ITouchPriority.h"
#include "src/utils/depth/Layer.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

namespace PelkUtils::Depth {

// Keeps a touch target's priority equal to its layer's Rank, so that what is drawn nearer wins the touch.
class LayerRankedTouchPriority : public Engine::Behaviour {
public:
    // The authored layer, else the first on this object or an ancestor (then kept).
    Layer* GetLayer();
    // The authored touch target, else the first on this object or an ancestor (then kept).
    ITouchPriority* TouchArea();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ENGINE_TYPE_ACCESS(LayerRankedTouchPriority);

    void HandleDepthDidChange(Layer* layer);
    void Unsubscribe();

    Engine::Ref<Layer> m_Layer;
    Engine::Ref<ITouchPriority> m_TouchArea;
    Engine::Ref<Layer> m_Subscribed;
};

} // namespace PelkUtils::Depth
