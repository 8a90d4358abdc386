/*
 * Scales an object so that its height covers a chosen number of screen points, taking the
 * artboard's height as the full height of the screen. Apply keeps a fixed order: Init derives the
 * heights per device class if that has not happened yet, ApplyScale picks one and sets the scale,
 * and ApplyAnchors then lets the anchors below follow the new size. An artboard above the object
 * is required for the conversion.
 */
#include "src/layout/SizeInPoints.h"

#include "src/layout/Anchor.h"
#include "src/layout/ScreenUtility.h"

#include "engine/core/Log.h"
#include "engine/data/Reflect.h"

#include <algorithm>
#include <cmath>

ENGINE_TYPE(PelkLayout::SizeInPoints, "PelkLayout.SizeInPoints") {
    type.Base<PelkLayout::ArtboardElement>()
        .Field("HeightInPointsKindle", &Self::HeightInPointsKindle)
        .Field("HeightInPointsPad", &Self::HeightInPointsPad)
        .Field("HeightInPointsPhone", &Self::HeightInPointsPhone)
        .Field("IsDeviceSpecific", &Self::IsDeviceSpecific)
        .Field("m_Initialized", &Self::m_Initialized);
}

namespace PelkLayout {

namespace {
// Halves to the even neighbour (the default rounding mode).
int RoundToInt(float value) {
    return static_cast<int>(std::nearbyint(value));
}
} // namespace

float SizeInPoints::Height() {
    return Bounds().Size().y;
}

float SizeInPoints::HeightLocal() {
    return LocalBounds().Size().y;
}

float SizeInPoints::HeightInPoints() {
    // An object 2 units high on an artboard of 10 covers a fifth of the screen: 100 of 500 points.
    return std::max(1.0f, ScreenUtility::CalculateHeightInPoints() * Height() / ArtboardHeight());
}

void SizeInPoints::SetHeightInPoints(float points) {
    const float span = ScreenUtility::CalculateHeightInPoints() * HeightLocal();
    // Written as a negation so that NaN is refused along with zero and negative spans, before the
    // division.
    if (!(span > 0.0f)) {
        Engine::Log::Error(ToString() + " has no height to scale", this);
        return;
    }
    // For 100 points on a 500-point screen, with artboard height 10 and local height 4, the scale
    // is 100 * 10 / 2000 = 0.5. Under an unscaled parent that makes the object 2 units high.
    const float scale = std::max(1.0f, points) * ArtboardHeight() / span;
    GetTransform()->SetLocalScale(Engine::Vector3(scale, scale, scale));
}

void SizeInPoints::Init() {
    // An object without height stays uninitialized, so a later Apply tries again.
    if (m_Initialized || !(Height() > 0.0f)) return;
    if (ScreenUtility::IsPhone()) {
        // The scale has to be set before measuring, because HeightInPoints reads the scaled
        // bounds. A measured 100 gives a pad height of 158.
        GetTransform()->SetLocalScale(Engine::Vector3::One());
        HeightInPointsPhone = RoundToInt(HeightInPoints());
        HeightInPointsPad = RoundToInt(HeightInPoints() * DefaultPhoneToPadRatio);
    } else {
        // Android takes this branch too, since IsPhone is false there. A measured 100 gives a
        // phone height of 63.
        GetTransform()->SetLocalScale(Engine::Vector3::One() * DefaultPhoneToPadScale);
        HeightInPointsPad = RoundToInt(HeightInPoints());
        HeightInPointsPhone = RoundToInt(HeightInPoints() / DefaultPhoneToPadRatio);
    }
    // Starts from the rounded phone height: 63 * 2.14 = 134.82 becomes 135.
    HeightInPointsKindle = RoundToInt(HeightInPointsPhone * DefaultPhoneToAndroidRatio);
    m_Initialized = true;
}

void SizeInPoints::ApplyScale() {
    if (!m_Initialized) return;
    HeightInPointsPad = std::max(1, HeightInPointsPad);
    HeightInPointsPhone = std::max(1, HeightInPointsPhone);
    int height = HeightInPointsPhone;
    // When IsDeviceSpecific is off, the phone height serves every device.
    if (IsDeviceSpecific && !ScreenUtility::IsPhone())
        height = ScreenUtility::IsKindle() ? HeightInPointsKindle : HeightInPointsPad;
    SetHeightInPoints(static_cast<float>(height));
}

void SizeInPoints::ApplyAnchors() {
    for (Anchor* anchor : GetComponentsInChildren<Anchor>())
        anchor->Apply();
}

void SizeInPoints::Apply() {
    Init();
    ApplyScale();
    ApplyAnchors();
}

void SizeInPoints::Reset() {
    const SizeInPoints initial;
    ArtboardElement::Reset();
    HeightInPointsKindle = HeightInPointsPad = HeightInPointsPhone = 0;
    IsDeviceSpecific = initial.IsDeviceSpecific;
    // Clearing the flag makes the next Init measure the three heights afresh.
    m_Initialized = initial.m_Initialized;
    GetTransform()->SetLocalScale(Engine::Vector3::One());
}

} // namespace PelkLayout
