/*
 * Asks the camera to pull back while the buff runs. The start hook adds one to the camera's count
 * and the end hook calls EndPullBackMode, so buffs that overlap are counted rather than switching
 * one flag. Without a current camera controller, both do no more than the base effect.
 */
#include "src/game/flying/buffs/CameraPullBackBuffEffect.h"

#include "src/game/flying/CameraController.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Flying::Buffs::CameraPullBackBuffEffect, "Aerivo.Flying.Buffs.CameraPullBackBuffEffect") {
    type.Base<Aerivo::Flying::Buffs::BaseBuffEffect>();
}

namespace Aerivo::Flying::Buffs {

void CameraPullBackBuffEffect::OnBuffEffectStart(IBuff* buff, IBuffable* target, Engine::Transform* source) {
    BaseBuffEffect::OnBuffEffectStart(buff, target, source);
    if (CameraController* camera = CameraController::Current())
        camera->SetPullBackModeCount(camera->PullBackModeCount() + 1);
}

void CameraPullBackBuffEffect::OnBuffEffectEnd(IBuff* buff, IBuffable* target) {
    BaseBuffEffect::OnBuffEffectEnd(buff, target);
    if (CameraController* camera = CameraController::Current()) camera->EndPullBackMode();
}

} // namespace Aerivo::Flying::Buffs
