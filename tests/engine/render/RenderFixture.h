/*
 * Builds small scenes for pixel tests: static factories make coloured quads and cameras, one step
 * of the engine renders them, and colours are read back from the screen or a render texture. The
 * resolution and the screen reader take their size from one constant, so pixel coordinates agree
 * throughout. A read shows the last render, so a change to the scene needs another Render() before
 * it can be checked.
 */
#pragma once

#include "EngineTest.h"
#include "ScreenPixels.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <ostream>

namespace Engine {
// Google Test finds this through argument-dependent lookup, so it has to stay in the namespace of
// Color32 for failed comparisons to show the colour as text.
inline void PrintTo(const Color32& c, std::ostream* os) {
    *os << c.ToString();
}
} // namespace Engine

// A small off-screen screen (100 x 100) and helpers for scenes of coloured quads. An orthographic camera
// of size 5 at (0, 0, -10) shows 10 pixels per unit with the world origin at pixel (50, 50).
class RenderFixture : public Support::EngineTest {
protected:
    static constexpr int Size = 100;

    void SetUp() override {
        EngineTest::SetUp();
        Engine::Screen::SetResolution(Size, Size);
    }

    static Engine::Asset<Engine::Mesh> QuadMesh(const Engine::Color& color, float width, float height) {
        const float x = width * 0.5f, y = height * 0.5f;
        // The corners run bottom left, top left, top right, bottom right, and both triangles share
        // the diagonal from bottom left to top right. The uvs follow the same order, so v is 0 at
        // the bottom edge. A width of 4 puts x at -2 and 2.
        return Engine::Mesh::Create({{-x, -y, 0}, {-x, y, 0}, {x, y, 0}, {x, -y, 0}}, {0, 1, 2, 0, 2, 3},
                                    {color, color, color, color}, {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    }

    // The size is in world units: the default 2 covers 20 pixels under the default orthographic
    // camera.
    static Engine::MeshRenderer* Quad(const Engine::Color& color, Engine::Vector3 position, float size = 2.0f,
                                      int sortingOrder = 0, int layer = 0) {
        Engine::GameObject* object = Engine::GameObject::Create("Quad");
        object->SetLayer(layer);
        object->GetTransform()->SetPosition(position);
        object->AddComponent<Engine::MeshFilter>()->SetSharedMesh(QuadMesh(color, size, size));
        auto* renderer = object->AddComponent<Engine::MeshRenderer>();
        renderer->SetSortingOrder(sortingOrder);
        return renderer;
    }

    static Engine::Camera* MakeCamera(bool orthographic, Engine::Color background = Engine::Color::Black(),
                                      Engine::Vector3 position = {0, 0, -10}) {
        Engine::GameObject* object = Engine::GameObject::Create("Camera");
        object->GetTransform()->SetPosition(position);
        auto* camera = object->AddComponent<Engine::Camera>();
        camera->SetOrthographic(orthographic);
        camera->SetBackgroundColor(background);
        return camera;
    }

    // The screen after the last render; (x, y) from the bottom left.
    Engine::Color32 Pixel(int x, int y) { return m_Screen.At(x, y); }
    // A render texture's pixels, from the bottom left.
    static Engine::Color32 TargetPixel(Engine::RenderTexture* target, int x, int y) {
        // ReadPixels copies from the active target, so the texture is pushed for the read and the
        // previous target comes back afterwards.
        Engine::RenderTexture::PushActive(target);
        Engine::Texture2D image(target->Width(), target->Height());
        image.ReadPixels(Engine::Rect(0, 0, static_cast<float>(target->Width()), static_cast<float>(target->Height())),
                         0, 0);
        Engine::RenderTexture::PopActive();
        return Engine::Color32(image.GetPixel(x, y));
    }
    void Render() { Step(1); }
    // Coloured pixels (not background black) along row y.
    int CountLit(int y) {
        // The comparison is with opaque black, so a camera with another background would make
        // empty pixels count too.
        int count = 0;
        for (int x = 0; x < Size; ++x)
            if (Pixel(x, y) != Engine::Color32(0, 0, 0, 255)) ++count;
        return count;
    }

    static constexpr Engine::Color32 Red{255, 0, 0, 255};
    static constexpr Engine::Color32 Green{0, 255, 0, 255};
    static constexpr Engine::Color32 Blue{0, 0, 255, 255};
    static constexpr Engine::Color32 Black{0, 0, 0, 255};

private:
    Support::ScreenPixels m_Screen{Size, Size};
};
