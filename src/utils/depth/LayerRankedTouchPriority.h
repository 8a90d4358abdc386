#pragma once

#include "src/touch/TouchArea.h"
#include "src/utils/depth/Layer.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"
// The touch area holds a camera handle, which needs the complete type.
#include "engine/render/Camera.h"

namespace PelkUtils::Depth {

// Keeps a touch area's priority equal to its layer's Rank, so that what is drawn nearer wins the touch.
class LayerRankedTouchPriority : public Engine::Behaviour {
public:
    // The authored layer, else the first on this object or an ancestor (then kept).
    Layer* GetLayer();
    // The authored touch area, else the first on this object or an ancestor (then kept).
    PelkTouch::TouchArea* TouchArea();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ENGINE_TYPE_ACCESS(LayerRankedTouchPriority);

    void HandleDepthDidChange(Layer* layer);
    void Unsubscribe();

    Engine::Ref<Layer> m_Layer;
    Engine::Ref<PelkTouch::TouchArea> m_TouchArea;
    Engine::Ref<Layer> m_Subscribed;
};

} // namespace PelkUtils::Depth
