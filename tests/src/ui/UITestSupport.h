#pragma once

#include "EngineTest.h"
#include "ScreenPixels.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Rect.h"
#include "engine/input/Screen.h"
#include "engine/render/RenderSubsystem.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIVertex.h"

#include <vector>

namespace UITest {

// A 200 x 100 screen without cameras (it starts black) and an overlay canvas where one unit is one pixel.
class UIFixture : public Support::EngineTest {
protected:
    static constexpr int Width = 200;
    static constexpr int Height = 100;

    void SetUp() override {
        EngineTest::SetUp();
        Engine::Screen::SetResolution(Width, Height);
        m_Canvas = Engine::GameObject::Create("Canvas")->AddComponent<Engine::UI::Canvas>();
    }

    Engine::UI::Canvas* GetCanvas() const { return m_Canvas; }

    // A child of the canvas anchored at its bottom left with its pivot there, covering `area`; its own rectangle
    // is (0, 0, w, h).
    Engine::GameObject* Element(const char* name, Engine::Rect area, Engine::GameObject* parent = nullptr) const {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        object->GetTransform()->SetParent((parent ? parent : m_Canvas->GetGameObject())->GetTransform(), false);
        auto* rect = Engine::UI::RectTransform::Of(object);
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({0, 0});
        rect->SetPivot({0, 0});
        rect->SetSizeDelta({area.width, area.height});
        rect->SetAnchoredPosition({area.x, area.y});
        return object;
    }

    // The screen after the last frame; (x, y) from the bottom left.
    Engine::Color32 Pixel(int x, int y) { return m_Screen.At(x, y); }

private:
    Engine::UI::Canvas* m_Canvas = nullptr;
    Support::ScreenPixels m_Screen{Width, Height};
};

// What the graphic drew in its last population, as a triangle list.
inline std::vector<Engine::UI::UIVertex> Stream(const Engine::UI::Graphic& graphic) {
    std::vector<Engine::UI::UIVertex> stream;
    for (int index : graphic.Indices())
        stream.push_back(graphic.Vertices()[static_cast<size_t>(index)]);
    return stream;
}

inline std::vector<Engine::Vector3> Positions(const std::vector<Engine::UI::UIVertex>& stream) {
    std::vector<Engine::Vector3> positions;
    for (const auto& vertex : stream)
        positions.push_back(vertex.position);
    return positions;
}

} // namespace UITest
