/*
 * Sets a uniform local scale chosen by device class, halved on request for a phone in portrait,
 * and then has the Align on the same object apply itself again. The class follows from the
 * screen's short side in inches and selects the entry of m_Factors.
 */
#include "src/layout/Scale.h"

#include "src/layout/Align.h"

#include "engine/data/Reflect.h"
#include "engine/input/Screen.h"

#include <algorithm>

ENGINE_TYPE(PelkLayout::Scale, "PelkLayout.Scale") {
    type.Base<PelkLayout::LayoutComponent>()
        .Field("m_Align", &Self::m_Align)
        .Field("m_Factors", &Self::m_Factors)
        .Field("m_Preset", &Self::m_Preset)
        .Field("m_HalfScaleInPhonePortrait", &Self::m_HalfScaleInPhonePortrait);
}

namespace PelkLayout {

namespace {
// Must equal the number of ScaleDevice enumerators, since their values index m_Factors.
constexpr size_t DeviceCount = 3;
}

ScaleDevice Scale::Device() {
    const float shortSide = static_cast<float>(std::min(Engine::Screen::Width(), Engine::Screen::Height()));
    const float dpi = Engine::Screen::Dpi();
    // An unknown density gives no size in inches: the larger class.
    if (dpi <= 0.0f) return ScaleDevice::Tablet;
    // 750 pixels at 326 dpi are 2.3 inches, a phone; 1536 at 264 are 5.8, a tablet.
    return shortSide / dpi <= MaxPhoneShortSideInches ? ScaleDevice::Phone : ScaleDevice::Tablet;
}

float Scale::Factor() const {
    // Guards the index below. With {1, 0.8, 1.2} a phone gets 0.8 and a tablet 1.2; entry 0
    // belongs to Unknown.
    if (m_Factors.size() != DeviceCount) return 1.0f;
    return m_Factors[static_cast<size_t>(Device())];
}

PelkLayout::Align* Scale::Align() {
    if (!m_Align) m_Align = GetComponent<PelkLayout::Align>();
    return m_Align.Get();
}

void Scale::Apply() {
    const Engine::ScreenOrientation orientation = Engine::Screen::Orientation();
    const bool portrait = orientation == Engine::ScreenOrientation::Portrait ||
                          orientation == Engine::ScreenOrientation::PortraitUpsideDown;
    const float half = m_HalfScaleInPhonePortrait && Device() == ScaleDevice::Phone && portrait ? 0.5f : 1.0f;
    const float factor = Factor() * half;
    GetTransform()->SetLocalScale(Engine::Vector3(factor, factor, factor));
    // Comes after the scale is set, so that the alignment works with the new one.
    if (PelkLayout::Align* align = Align()) align->Apply();
}

void Scale::Reset() {
    const Scale initial;
    LayoutComponent::Reset();
    m_Factors = initial.m_Factors;
    m_Preset = initial.m_Preset;
    m_HalfScaleInPhonePortrait = initial.m_HalfScaleInPhonePortrait;
}

} // namespace PelkLayout
