/*
 * Copies a layer's rank into a touch area's priority, so touches follow the depth order. While
 * enabled it listens to the layer's depth event, and the handler recomputes the rank and writes it
 * only if it differs. Enabling also runs the handler once, since the event reports only changes
 * made after subscribing.
 */
#include "src/utils/depth/LayerRankedTouchPriority.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkUtils::Depth::LayerRankedTouchPriority, "PelkUtils.Depth.LayerRankedTouchPriority") {
    type.Base<Engine::Behaviour>().Field("m_Layer", &Self::m_Layer).Field("m_TouchArea", &Self::m_TouchArea);
}

namespace PelkUtils::Depth {

Layer* LayerRankedTouchPriority::GetLayer() {
    if (!m_Layer) m_Layer = GetComponentInParent<Layer>();
    return m_Layer.Get();
}

PelkTouch::TouchArea* LayerRankedTouchPriority::TouchArea() {
    if (!m_TouchArea) m_TouchArea = GetComponentInParent<PelkTouch::TouchArea>();
    return m_TouchArea.Get();
}

void LayerRankedTouchPriority::Unsubscribe() {
    if (Layer* subscribed = m_Subscribed.Get())
        subscribed->OnDepthDidChange().Remove(this, &LayerRankedTouchPriority::HandleDepthDidChange);
    m_Subscribed = nullptr;
}

void LayerRankedTouchPriority::OnEnable() {
    Unsubscribe();
    Layer* layer = GetLayer();
    if (!layer) return;
    layer->OnDepthDidChange().Add(this, &LayerRankedTouchPriority::HandleDepthDidChange);
    // Remembered apart from m_Layer, so unsubscribing reaches the layer that was actually
    // subscribed to even if m_Layer has changed since.
    m_Subscribed = layer;
    HandleDepthDidChange(layer);
}

void LayerRankedTouchPriority::OnDisable() {
    Unsubscribe();
}

void LayerRankedTouchPriority::HandleDepthDidChange(Layer* layer) {
    PelkTouch::TouchArea* touchArea = TouchArea();
    if (!touchArea || !layer) return;
    const int rank = layer->Rank();
    if (touchArea->Priority() != rank) touchArea->SetPriority(rank);
}

} // namespace PelkUtils::Depth
