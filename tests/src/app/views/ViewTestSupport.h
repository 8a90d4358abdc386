#pragma once

#include "EngineTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "src/localization/Locale.h"

#include <gtest/gtest.h>

namespace Views {

// Frames of 1/32 s: sums of frame times are exact, so the frame at which a transition ends is fixed.
class ViewTest : public Support::EngineTest {
public:
    static constexpr double FrameTime = 1.0 / 32.0;

    void SetUp() override {
        EngineTest::SetUp();
        PelkLocalization::Locale::SetCurrent(PelkLocalization::Locale("en-US"));
        // So that a routine started between frames reads the fixed frame time on its first step.
        Frames(1);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            StepWithDelta(FrameTime);
    }

    // A world-space canvas of 200 x 100 units with its pivot at the bottom left, so its rectangle's centre
    // is (100, 50).
    static Engine::UI::Canvas* MakeCanvas() {
        Engine::GameObject* object = Engine::GameObject::Create("Canvas");
        auto* canvas = object->AddComponent<Engine::UI::Canvas>();
        canvas->SetRenderMode(Engine::UI::CanvasRenderMode::WorldSpace);
        auto* rect = Engine::UI::RectTransform::Of(object);
        rect->SetPivot({0.0f, 0.0f});
        rect->SetSizeDelta({200.0f, 100.0f});
        return canvas;
    }

    // A panel object under the canvas with a canvas group and the view component.
    template <class V> static V* MakeView(Engine::UI::Canvas* canvas, const char* name = "View") {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        object->GetTransform()->SetParent(canvas->GetTransform(), false);
        Engine::UI::RectTransform::Of(object);
        object->AddComponent<Engine::UI::CanvasGroup>();
        return object->AddComponent<V>();
    }
};

} // namespace Views
