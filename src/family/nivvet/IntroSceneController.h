#pragma once

#include "src/app/IntroSceneController.h"
#include "src/core/scenes/SceneReference.h"

#include "engine/data/TypeDeclaration.h"

namespace Nivvet {

// The app's intro: always goes on to the title scene (the promotion scene is authored but never chosen).
class IntroSceneController : public PelkApp::IntroSceneController {
public:
    const PelkCore::Scenes::SceneReference& PromoScene() const { return m_PromoScene; }
    const PelkCore::Scenes::SceneReference& TitleScene() const { return m_TitleScene; }
    void SetScenes(PelkCore::Scenes::SceneReference promo, PelkCore::Scenes::SceneReference title);
    PelkCore::Scenes::SceneReference ChooseNextScene() const { return m_TitleScene; }

protected:
    void Start() override;

private:
    ENGINE_TYPE_ACCESS(IntroSceneController);

    PelkCore::Scenes::SceneReference m_PromoScene;
    PelkCore::Scenes::SceneReference m_TitleScene;
};

} // namespace Nivvet
