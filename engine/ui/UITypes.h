#pragma once

namespace Engine::UI {

// The UI components as the data layer knows them ("Engine.UI.Image", "Engine.UI.GraphicRaycaster", ...) register
// in their own sources, which a static library only links when code refers to them. The UI subsystem refers to
// Linked(), so scene and template files can name every UI type in any program that has a canvas.
class UITypes {
public:
    static bool Linked();
};

} // namespace Engine::UI
