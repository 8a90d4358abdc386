#pragma once

#include "EngineTest.h"
#include "ScreenPixels.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/render/RenderSubsystem.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace Engine {
inline void PrintTo(const Vector2& v, std::ostream* os) {
    *os << v.ToString();
}
inline void PrintTo(const Vector3& v, std::ostream* os) {
    *os << v.ToString();
}
inline void PrintTo(const Rect& r, std::ostream* os) {
    *os << r.ToString();
}
} // namespace Engine

// A 200 x 100 off-screen screen with no camera (it starts black) and helpers for overlay canvases, where
// one canvas unit is one pixel.
class UIFixture : public Support::EngineTest {
protected:
    static constexpr int Width = 200;
    static constexpr int Height = 100;

    void SetUp() override {
        EngineTest::SetUp();
        Engine::Screen::SetResolution(Width, Height);
    }

    static Engine::UI::Canvas* MakeCanvas(const char* name = "Canvas", int sortingOrder = 0) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        auto* canvas = object->AddComponent<Engine::UI::Canvas>();
        canvas->SetSortingOrder(sortingOrder);
        object->AddComponent<Engine::UI::GraphicRaycaster>();
        return canvas;
    }

    // A child of `parent` anchored at its bottom left, covering (x, y, w, h) of it.
    static Engine::GameObject* Element(Engine::GameObject* parent, const char* name, Engine::Rect area) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        object->GetTransform()->SetParent(parent->GetTransform(), false);
        auto* rect = Engine::UI::RectTransform::Of(object);
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({0, 0});
        rect->SetPivot({0, 0});
        rect->SetSizeDelta({area.width, area.height});
        rect->SetAnchoredPosition({area.x, area.y});
        return object;
    }

    static Engine::UI::Image* Box(Engine::GameObject* parent, const char* name, Engine::Rect area,
                                  Engine::Color color = Engine::Color::White()) {
        auto* image = Element(parent, name, area)->AddComponent<Engine::UI::Image>();
        image->SetColor(color);
        return image;
    }

    // The screen after the last frame; (x, y) from the bottom left.
    Engine::Color32 Pixel(int x, int y) { return m_Screen.At(x, y); }
    bool Lit(int x, int y) {
        const Engine::Color32 c = Pixel(x, y);
        return c.r > 64 || c.g > 64 || c.b > 64;
    }

private:
    Support::ScreenPixels m_Screen{Width, Height};
};
