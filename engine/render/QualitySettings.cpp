/*
 * Reads and sets the anti-aliasing level held by the current render subsystem.
 */
#include "engine/render/QualitySettings.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSubsystem.h"

namespace Engine {

int QualitySettings::AntiAliasing() {
    return RenderSubsystem::Current().AntiAliasing();
}

void QualitySettings::SetAntiAliasing(int level) {
    int stored = 0;
    // Ascending order leaves the highest level not above the request: 6 gives 4, 16 gives 8, and 1
    // or a negative value gives 0.
    for (int allowed : {2, 4, 8})
        if (level >= allowed) stored = allowed;
    if (stored != level)
        Log::Warning(Format("Anti-aliasing level {0} is not 0, 2, 4 or 8; {1} is used.", level, stored));
    RenderSubsystem::Current().SetAntiAliasing(stored);
}

} // namespace Engine
