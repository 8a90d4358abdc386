#pragma once

#include "src/touch/ISingleTouchObserver.h"

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Rect.h"
#include "engine/gui/GUILayoutOption.h"
#include "engine/routine/Routine.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class AsyncOperation;
class Texture2D;
} // namespace Engine

namespace PelkDebug {

class DebugOnGUIClient;

// A small floating window of the engine's memory counters, the unloading of unused assets and a few test
// textures to watch them move. It is the menu's client "Memory Stats" and shows once switched on there.
class MemoryStatsWindow : public Engine::Behaviour, public PelkTouch::ISingleTouchObserver {
public:
    static constexpr int TouchPriority = 99999;
    static constexpr int64_t TestTextureBytes = 1024 * 1024;
    static constexpr const char* UnloadOperationName = "UnloadUnusedAssets";

    // "0 B", else the magnitude in its unit of powers of 1024 with at most two decimals after rounding to one,
    // signed like the count ("1.5 KB", "-1.5 KB").
    static std::string ByteFormat(int64_t bytes);
    // The rectangle moved (not resized) inside a screen of GUI units at `scale` pixels each.
    static Engine::Rect ClampToScreen(const Engine::Rect& rect, float scale);
    // Whether a touch (pixels from the bottom left) lands in `rect` drawn under the GUI transformation `matrix`.
    static bool ContainsTouch(const Engine::Rect& rect, const Engine::Matrix4x4& matrix,
                              const Engine::Vector2& touchPosition);

    void OnDebugGUI();
    bool OnTouchBegan(PelkTouch::Touch& touch) override;
    void OnTouchMoved(PelkTouch::Touch&) override {}
    void OnTouchEnded(PelkTouch::Touch&) override {}
    void OnTouchCancelled(PelkTouch::Touch&) override {}

    static void DrawStat(const std::string& label, const std::string& text);
    static void DrawStat(const std::string& label, int64_t bytes);
    void DrawTestMemoryAllocationButtons();

    const Engine::Rect& WindowRect() const { return m_WindowRect; }
    void SetWindowRect(const Engine::Rect& rect) { m_WindowRect = rect; }
    DebugOnGUIClient* DebugGUIClient() const { return m_DebugGUIClient; }
    bool IsRegisteredForTouch() const { return m_IsRegisteredForTouch; }
    const std::optional<std::vector<Engine::Asset<Engine::Texture2D>>>& MemoryTestBuffer() const {
        return m_MemoryTestBuffer;
    }
    const std::shared_ptr<Engine::AsyncOperation>& UnloadingOp() const { return m_UnloadingOp; }

protected:
    void Start() override;
    void OnDisable() override;

private:
    void DrawWindow(int id);
    Engine::Routine UnloadUnusedAssets();

    static Engine::GUILayoutOption LabelOptions();

    Engine::Rect m_WindowRect;
    // The GUI transformation of the last pass: touches arrive between passes, when another one is in force.
    Engine::Matrix4x4 m_GuiMatrix = Engine::Matrix4x4::Identity();
    DebugOnGUIClient* m_DebugGUIClient = nullptr;
    bool m_IsRegisteredForTouch = false;
    std::shared_ptr<Engine::AsyncOperation> m_UnloadingOp;
    std::optional<std::vector<Engine::Asset<Engine::Texture2D>>> m_MemoryTestBuffer;
};

} // namespace PelkDebug
