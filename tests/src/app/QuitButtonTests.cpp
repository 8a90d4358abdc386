/*
 * Checks which touches a quit button claims and when it is registered to receive them. The fixture
 * builds an artboard with a camera and, below it, a button with an alignment box and optionally a
 * renderer in a child object. Touches are made by hand and passed straight to the button's
 * callbacks, so the results don't depend on the input system or the dispatcher.
 */
#include "EngineTest.h"

#include "src/app/QuitButton.h"
#include "src/layout/Align.h"
#include "src/layout/Artboard.h"
#include "src/touch/SingleTouchHandler.h"
#include "src/touch/Touch.h"
#include "src/touch/TouchDispatcher.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

namespace {

using Engine::GameObject;
using PelkApp::QuitButton;

class QuitButtonTest : public Support::EngineTest {
public:
    // A button 80 points wide around (100, -100) of the artboard (pixel (100, 540) of the screen).
    QuitButton* Make(bool withRenderer = true) {
        GameObject* artboard = GameObject::Create("Artboard");
        artboard->AddComponent<PelkLayout::Artboard>();
        GameObject* camera = GameObject::Create("Camera");
        camera->GetTransform()->SetParent(artboard->GetTransform(), false);
        camera->GetTransform()->SetLocalPosition({0, 0, -10});
        camera->AddComponent<Engine::Camera>();
        GameObject* button = GameObject::Create("Quit");
        button->GetTransform()->SetParent(artboard->GetTransform(), false);
        button->GetTransform()->SetLocalPosition({100, -100, 0});
        auto* align = button->AddComponent<PelkLayout::Align>();
        // The box comes from Extents, measured from the centre to the edges: 40 to either side
        // gives the 80 points, whatever the icon's mesh measures.
        align->UseRendererBounds = false;
        align->Extents = {40, 40};
        if (withRenderer) {
            GameObject* icon = GameObject::Create("Icon");
            icon->GetTransform()->SetParent(button->GetTransform(), false);
            icon->AddComponent<Engine::MeshRenderer>();
        }
        return button->AddComponent<QuitButton>();
    }

    static PelkTouch::TouchPtr TouchAt(Engine::Vector2 position) {
        auto touch = std::make_shared<PelkTouch::Touch>();
        touch->SetPosition(position);
        return touch;
    }
};

TEST_F(QuitButtonTest, ClaimsTouchesInsideItsAlignedBox) {
    QuitButton* quit = Make();
    Step();
    struct Case {
        Engine::Vector2 at;
        bool claimed;
    };
    // The box spans x 60 to 140 and y 500 to 580. So (135, 505) is 35 off on both axes and still
    // inside, (145, 540) is 5 too far right, and (100, 100) would only match if y were counted
    // down from the top of the 640 pixel high screen.
    for (const Case& c : {Case{{100, 540}, true}, Case{{135, 505}, true}, Case{{145, 540}, false},
                          Case{{100, 100}, false}, Case{{568, 320}, false}}) {
        SCOPED_TRACE(testing::Message() << c.at.x << ", " << c.at.y);
        EXPECT_EQ(quit->OnTouchBegan(*TouchAt(c.at)), c.claimed);
    }
}

TEST_F(QuitButtonTest, WithoutARendererNothingIsClaimed) {
    QuitButton* quit = Make(false);
    Step();
    EXPECT_FALSE(quit->OnTouchBegan(*TouchAt({100, 540})));
}

TEST_F(QuitButtonTest, RegisteredWithItsPriorityWhileEnabledAndATapLeadsNowhere) {
    QuitButton* quit = Make();
    PelkTouch::SingleTouchHandler* handler = PelkTouch::TouchDispatcher::Instance()->GetSingleTouchHandler();
    ASSERT_NE(handler->GetBinding(quit), nullptr);
    EXPECT_EQ(quit->Priority(), 100);
    quit->SetEnabled(false);
    // The binding is looked up a frame after disabling; the test doesn't ask for it to be gone at
    // once.
    Step();
    EXPECT_EQ(handler->GetBinding(quit), nullptr);
    quit->SetEnabled(true);
    Engine::Screen::SetDpi(160);
    // The end of a touch is sent without its beginning. Even so, the application must not be
    // quitting five frames later.
    quit->OnTouchEnded(*TouchAt({100, 540}));
    Step(5);
    EXPECT_FALSE(Engine::Application::IsQuitting());
}

} // namespace
