/*
 * Projects two opposite world corners of a UI element to the screen and turns them into a
 * rectangle measured from the top left.
 */
#include "src/ui/CanvasExtentions.h"

#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

#include <array>

namespace PelkUI {

Engine::Rect CanvasExtentions::GetScreenRect(const Engine::UI::Canvas* canvas, Engine::UI::RectTransform* element) {
    if (!canvas || !element) {
        Engine::Log::Error("CanvasExtentions.GetScreenRect: the canvas and the element are required");
        return {};
    }
    const std::array<Engine::Vector3, 4> corners = element->GetWorldCorners();
    const Engine::UI::CanvasRenderMode mode = canvas->RenderMode();
    const Engine::Camera* camera =
        mode == Engine::UI::CanvasRenderMode::ScreenSpaceCamera || mode == Engine::UI::CanvasRenderMode::WorldSpace
            ? canvas->WorldCamera()
            : nullptr;
    const float height = static_cast<float>(Engine::Screen::Height());
    // Corner 1 is the top left and corner 3 the bottom right, so the result fits elements whose
    // sides stay parallel to the screen's.
    Engine::Vector2 topLeft = Engine::UI::RectTransformUtility::WorldToScreenPoint(camera, corners[1]);
    Engine::Vector2 bottomRight = Engine::UI::RectTransformUtility::WorldToScreenPoint(camera, corners[3]);
    // Screen points count y from the bottom. On a screen 1080 high, a top at 1000 becomes 80 and a
    // bottom at 900 becomes 180, giving a height of 100.
    topLeft.y = height - topLeft.y;
    bottomRight.y = height - bottomRight.y;
    return {topLeft, bottomRight - topLeft};
}

} // namespace PelkUI
