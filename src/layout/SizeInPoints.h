#pragma once

#include "src/layout/ArtboardElement.h"

#include "engine/data/TypeDeclaration.h"

namespace PelkLayout {

// Gives its object a height in screen points per device class, then re-anchors the Anchors below it.
class SizeInPoints : public ArtboardElement {
public:
    static constexpr float DefaultPhoneToPadRatio = 1.584f;
    static constexpr float DefaultPhoneToPadScale = 0.66f;
    static constexpr float DefaultPhoneToAndroidRatio = 2.14f;

    int HeightInPointsKindle = 0;
    int HeightInPointsPad = 0;
    int HeightInPointsPhone = 0;
    bool IsDeviceSpecific = true;

    // World bounds height, and the same in local units.
    float Height();
    float HeightLocal();
    // At least 1.
    float HeightInPoints();
    // Scales the object so that it spans the points (at least 1).
    void SetHeightInPoints(float points);
    bool IsInitialized() const { return m_Initialized; }

    // Fills the three heights from the present size, once (normally while authoring).
    void Init();
    void ApplyScale();
    void ApplyAnchors();
    void Apply() override;
    void Reset() override;

private:
    ENGINE_TYPE_ACCESS(SizeInPoints);

    bool m_Initialized = false;
};

} // namespace PelkLayout
