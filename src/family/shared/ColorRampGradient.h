#pragma once

#include "src/utils/SkyGradient.h"

namespace Family {

// The backdrop colour ramp of the apps' title scenes: the sky gradient's ramp ("_MainTex", one 128-row
// column per gradient) and progress ("_Progress"), rebuilt when its values are validated in the editor.
class ColorRampGradient : public PelkUtils::SkyGradient {
public:
    void OnValidate() {
        CreateColorRamp();
        UpdateProgress();
    }
};

} // namespace Family
