#pragma once

#include "src/layout/LayoutComponent.h"
#include "src/layout/ScaleDevice.h"
#include "src/layout/ScalePreset.h"

#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

#include <vector>

namespace PelkLayout {

class Align;

// Scales its object by device class, then re-applies the Align on the same object.
class Scale : public LayoutComponent {
public:
    // A short side up to this many inches (a 1980 x 1080 screen at 401 dpi) is a phone.
    static constexpr float MaxPhoneShortSideInches = 1080.0f / 401.0f;

    // Phone or Tablet by the screen's short side in inches; never Unknown.
    static ScaleDevice Device();
    // The factor for Device; 1 unless there is one factor per device class.
    float Factor() const;
    PelkLayout::Align* Align();
    const std::vector<float>& Factors() const { return m_Factors; }
    void SetFactors(std::vector<float> factors) { m_Factors = std::move(factors); }
    bool HalfScaleInPhonePortrait() const { return m_HalfScaleInPhonePortrait; }
    void SetHalfScaleInPhonePortrait(bool value) { m_HalfScaleInPhonePortrait = value; }

    void Apply() override;
    void Reset() override;

private:
    ENGINE_TYPE_ACCESS(Scale);

    Engine::Ref<PelkLayout::Align> m_Align;
    std::vector<float> m_Factors{1.0f, 1.0f, 1.0f};
    ScalePreset m_Preset = ScalePreset::None;
    bool m_HalfScaleInPhonePortrait = false;
};

} // namespace PelkLayout
