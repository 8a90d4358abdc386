#pragma once

#include "BizTest.h"

#include "src/biz/Button.h"
#include "src/biz/Content.h"
#include "src/layout/Align.h"
#include "src/layout/Artboard.h"
#include "src/touch/Touch.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

#include <memory>

namespace Support {

// One overlay content made in code: "Content" > "Artboard" (its camera, the default design size) > "Button"
// at (100, -100), an aligned box 80 by 40 points (pixel (100, 540) of the screen is its centre; an align mode
// moves it), with a renderer below it unless asked otherwise.
class OverlayContentTest : public BizTest {
public:
    PelkBiz::Content*
    MakeContent(PelkBiz::ContentAnimationDirection direction = PelkBiz::ContentAnimationDirection::None,
                float duration = 0, bool withRenderer = true,
                PelkLayout::AlignMode mode = PelkLayout::AlignMode::None) {
        using Engine::GameObject;
        GameObject* root = GameObject::Create("Content");
        auto* content = root->AddComponent<PelkBiz::Content>();
        content->SetAnimationDirection(direction);
        content->SetAnimationDuration(duration);
        GameObject* artboard = GameObject::Create("Artboard");
        artboard->GetTransform()->SetParent(root->GetTransform(), false);
        artboard->AddComponent<PelkLayout::Artboard>();
        GameObject* camera = GameObject::Create("Camera");
        camera->GetTransform()->SetParent(artboard->GetTransform(), false);
        camera->GetTransform()->SetLocalPosition({0, 0, -10});
        camera->AddComponent<Engine::Camera>();
        GameObject* button = GameObject::Create("Button");
        button->GetTransform()->SetParent(artboard->GetTransform(), false);
        button->GetTransform()->SetLocalPosition({100, -100, 0});
        auto* align = button->AddComponent<PelkLayout::Align>();
        align->UseRendererBounds = false;
        align->Extents = {40, 20};
        align->SetMode(mode);
        if (withRenderer) {
            GameObject* icon = GameObject::Create("Icon");
            icon->GetTransform()->SetParent(button->GetTransform(), false);
            icon->AddComponent<Engine::MeshRenderer>();
        }
        button->AddComponent<PelkBiz::Button>();
        return content;
    }

    // A touch at the screen pixel that began `heldSeconds` ago.
    static std::shared_ptr<PelkTouch::Touch> TouchAt(Engine::Vector2 position, float heldSeconds = 0.05f);
};

} // namespace Support
