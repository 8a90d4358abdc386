#include "src/game/moments/MomentManager.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectSearch.h"
#include "engine/core/StaticResets.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Moments::MomentManager::MomentManagerState, "Aerivo.Moments.MomentManager.MomentManagerState") {
    type.Value("Unknown", Self::Unknown).Value("Quit", Self::Quit);
}

ENGINE_TYPE(Aerivo::Moments::MomentManager, "Aerivo.Moments.MomentManager") {
    type.Base<Engine::Behaviour>();
}

namespace Aerivo::Moments {

ENGINE_STATIC_RESET(MomentManager::ResetStatics);

void MomentManager::ResetStatics() {
    s_Instance = nullptr;
    s_State = MomentManagerState::Unknown;
}

MomentManager* MomentManager::Instance() {
    if (!Engine::Application::IsPlaying()) return nullptr;
    if (s_State == MomentManagerState::Quit) return s_Instance.Get();
    if (MomentManager* held = s_Instance.Get()) return held;
    s_Instance = Engine::Object::FindObjectOfType<MomentManager>();
    return s_Instance.Get();
}

void MomentManager::CreateAndAddMoment(const MomentInfo*, const std::map<std::string, std::string>&) {
    // Moments are recorded only while the flying scene flies; that scene and the recording come with the moments.
}

void MomentManager::EnableMomentPhotoViewer() {}

void MomentManager::DisableMomentPhotoViewer() {}

void MomentManager::OnApplicationQuit() {
    s_State = MomentManagerState::Quit;
}

} // namespace Aerivo::Moments
