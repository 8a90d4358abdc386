/*
 * Registers the intro controller with its two scene fields and directs the shared intro to the
 * title scene.
 */
#include "src/family/nivvet/IntroSceneController.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Nivvet::IntroSceneController, "Nivvet.IntroSceneController") {
    type.Base<PelkApp::IntroSceneController>()
        .Field("m_PromoScene", &Self::m_PromoScene)
        .Field("m_TitleScene", &Self::m_TitleScene);
}

namespace Nivvet {

void IntroSceneController::SetScenes(PelkCore::Scenes::SceneReference promo, PelkCore::Scenes::SceneReference title) {
    m_PromoScene = std::move(promo);
    m_TitleScene = std::move(title);
}

void IntroSceneController::Start() {
    // The next scene is set before the base Start, so it is already in place when that runs.
    SetNextScene(m_TitleScene);
    PelkApp::IntroSceneController::Start();
}

} // namespace Nivvet
