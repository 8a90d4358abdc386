/*
 * Shows memory counters in a draggable window drawn by the debug menu, with buttons to unload
 * unused assets and to hold test textures. Start hands the menu a draw callback; each draw
 * registers for touches if that is still to be done, and updates the window rect and GUI matrix.
 * OnTouchBegan tests touches against those two, so it answers for the window as last drawn.
 */
#include "src/debug/MemoryStatsWindow.h"

#include "src/debug/DevUI.h"
#include "src/touch/Touch.h"
#include "src/touch/TouchDispatcher.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/data/AsyncOperation.h"
#include "engine/data/Reflect.h"
#include "engine/data/Resources.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GUIContent.h"
#include "engine/gui/GUILayout.h"
#include "engine/input/Screen.h"
#include "engine/native/MemoryCounters.h"
#include "engine/render/Texture2D.h"

#include <array>
#include <cmath>

ENGINE_TYPE(PelkDebug::MemoryStatsWindow, "PelkDebug.MemoryStatsWindow") {
    type.Base<Engine::Behaviour>();
}

namespace PelkDebug {

namespace {

constexpr float WindowWidth = 300.0f;
constexpr float WindowHeight = 200.0f;

// The client while the menu still holds it (the menu drops clients whose owner is gone, and goes itself).
bool IsHeld(const DebugOnGUIClient* client) {
    // The pointer is only compared with the held ones, never followed, so it may belong to a
    // client that is already gone. Callers must ask here before each use of the client.
    DevUI* menu = client ? DevUI::Current() : nullptr;
    if (!menu) return false;
    for (const auto& held : menu->Clients())
        if (held.get() == client) return true;
    return false;
}

float ClampAxis(float value, float upper) {
    if (value < 0.0f) return 0.0f;
    return value > upper ? upper : value;
}

} // namespace

std::string MemoryStatsWindow::ByteFormat(int64_t bytes) {
    static constexpr std::array<const char*, 7> Units = {"B", "KB", "MB", "GB", "TB", "PB", "EB"};
    if (bytes == 0) return "0 B";
    // The magnitude, unsigned so that the most negative count has one too; the place by whole steps of 1024,
    // which a floating logarithm can miss just below a power (1,048,576 is exactly 1 MB).
    const uint64_t magnitude = bytes < 0 ? 0 - static_cast<uint64_t>(bytes) : static_cast<uint64_t>(bytes);
    size_t place = 0;
    uint64_t scaled = magnitude;
    while (scaled >= 1024 && place + 1 < Units.size()) {
        scaled /= 1024;
        ++place;
    }
    // The loop's whole divisions drop remainders, so the value is taken again from the full
    // magnitude. 1,280 bytes give place 1 and 1.25, and the tie then rounds to 1.2 KB.
    const double value = static_cast<double>(magnitude) / std::pow(1024.0, static_cast<double>(place));
    // nearbyint rounds ties to even in the default rounding mode.
    const double rounded = std::nearbyint(value * 10.0) / 10.0;
    return Engine::Format("{0:0.##} {1}", bytes < 0 ? -rounded : rounded, Units[place]);
}

// The rect is in unscaled GUI units, so the screen is divided by the scale first. At 1000 pixels
// wide and scale 2, a window 300 wide may have x up to 500 - 300 = 200.
Engine::Rect MemoryStatsWindow::ClampToScreen(const Engine::Rect& rect, float scale) {
    Engine::Rect clamped = rect;
    clamped.x = ClampAxis(rect.x, static_cast<float>(Engine::Screen::Width()) / scale - rect.width);
    clamped.y = ClampAxis(rect.y, static_cast<float>(Engine::Screen::Height()) / scale - rect.height);
    return clamped;
}

bool MemoryStatsWindow::ContainsTouch(const Engine::Rect& rect, const Engine::Matrix4x4& matrix,
                                      const Engine::Vector2& touchPosition) {
    // Touches count y from the bottom and the GUI from the top, so y is flipped before the scale
    // is undone. On a 600 pixel high screen at scale 2, a touch at (100, 500) becomes (100, 100)
    // and then (50, 50).
    const Engine::Vector3 fromTop(touchPosition.x, static_cast<float>(Engine::Screen::Height()) - touchPosition.y,
                                  0.0f);
    const Engine::Vector3 gui = matrix.Inverse().MultiplyPoint3x4(fromTop);
    return rect.Contains(Engine::Vector2(gui.x, gui.y));
}

// A fixed width lines up the values in a column.
Engine::GUILayoutOption MemoryStatsWindow::LabelOptions() {
    return Engine::GUILayout::Width(120.0f);
}

void MemoryStatsWindow::Start() {
    m_WindowRect = Engine::Rect(0.0f, 0.0f, WindowWidth, WindowHeight);
    m_DebugGUIClient = DevUI::AddDebugOnGUI(
        "Memory Stats", GetGameObject(), [this] { OnDebugGUI(); }, true, true);
}

// The dispatcher may already be gone, in which case there is nothing to remove. The flag is
// cleared either way, so the next draw registers again.
void MemoryStatsWindow::OnDisable() {
    if (!m_IsRegisteredForTouch) return;
    if (PelkTouch::TouchDispatcher* dispatcher = PelkTouch::TouchDispatcher::Existing()) dispatcher->Remove(this);
    m_IsRegisteredForTouch = false;
}

void MemoryStatsWindow::OnDebugGUI() {
    // Registering here rather than in Start means touches are taken only once the window has been
    // drawn; without a dispatcher the next draw tries again.
    if (!m_IsRegisteredForTouch) {
        if (PelkTouch::TouchDispatcher* dispatcher = PelkTouch::TouchDispatcher::Instance()) {
            dispatcher->Add(this, TouchPriority, true);
            m_IsRegisteredForTouch = true;
        }
    }
    const float scale = DevUI::Instance()->Scale();
    // Kept for the touch test, which needs its inverse; a z scale of 0 would leave it without one.
    m_GuiMatrix = Engine::Matrix4x4::Scale(Engine::Vector3(scale, scale, 1.0f));
    Engine::GUI::SetMatrix(m_GuiMatrix);
    m_WindowRect = Engine::GUILayout::Window(
        GetInstanceID(), m_WindowRect, [this](int id) { DrawWindow(id); }, Engine::GUIContent("Memory"));
    m_WindowRect = ClampToScreen(m_WindowRect, scale);
}

bool MemoryStatsWindow::OnTouchBegan(PelkTouch::Touch& touch) {
    // A closed window keeps its last rect, so without this check it would go on claiming touches
    // there.
    if (!IsHeld(m_DebugGUIClient) || !m_DebugGUIClient->IsEnabled()) return false;
    return ContainsTouch(m_WindowRect, m_GuiMatrix, touch.Position());
}

void MemoryStatsWindow::DrawStat(const std::string& label, const std::string& text) {
    Engine::GUILayout::BeginHorizontal();
    Engine::GUILayout::Label(Engine::GUIContent(label), {LabelOptions()});
    Engine::GUILayout::Label(Engine::GUIContent(text));
    Engine::GUILayout::EndHorizontal();
}

void MemoryStatsWindow::DrawStat(const std::string& label, int64_t bytes) {
    DrawStat(label, ByteFormat(bytes));
}

void MemoryStatsWindow::DrawWindow(int) {
    if (Engine::GUI::Button(Engine::Rect(m_WindowRect.width - 20.0f, 0.0f, 20.0f, 20.0f), Engine::GUIContent("X"),
                            Engine::GUI::GetSkin() ? Engine::GUI::GetSkin()->label : Engine::GUIStyle())) {
        // Closing only disables the client; the window object, its touch registration and its test
        // textures stay.
        if (IsHeld(m_DebugGUIClient)) m_DebugGUIClient->SetIsEnabled(false);
    }
    const Engine::MemoryCounters::Values counters = Engine::MemoryCounters::Get();
    DrawStat("Total Allocated", counters.totalAllocated);
    DrawStat("Total Reserved", counters.totalReserved);
    DrawStat("Total Unreserved", counters.totalUnusedReserved);
    DrawStat("Used Heap Size", counters.usedHeapSize);
    // The allocator's own view of its heap: everything it took from the system, and the part in use.
    DrawStat("Heap Size", counters.totalReserved);
    DrawStat("Heap Used", counters.totalAllocated);

    // The earlier state is combined and later restored, so a GUI that was disabled from outside
    // stays so. The button is off while an unload is pending, which keeps a second one from
    // starting.
    const bool wasEnabled = Engine::GUI::GetEnabled();
    Engine::GUI::SetEnabled(wasEnabled && !m_UnloadingOp);
    if (Engine::GUILayout::Button(Engine::GUIContent(UnloadOperationName))) StartRoutine(UnloadUnusedAssets());
    Engine::GUI::SetEnabled(wasEnabled);

    DrawTestMemoryAllocationButtons();
    // Comes last so that the buttons see a press before dragging can take it.
    Engine::GUI::DragWindow();
}

void MemoryStatsWindow::DrawTestMemoryAllocationButtons() {
    // The fallback is a temporary, so the conditional yields a copy, which the reference keeps
    // alive to the end of the method.
    const Engine::GUIStyle& box = Engine::GUI::GetSkin() ? Engine::GUI::GetSkin()->box : Engine::GUIStyle();
    Engine::GUILayout::BeginVertical(box);
    const int64_t count = m_MemoryTestBuffer ? static_cast<int64_t>(m_MemoryTestBuffer->size()) : 0;
    DrawStat("Test Memory (approx)", count * TestTextureBytes);
    Engine::GUILayout::BeginHorizontal();
    if (Engine::GUILayout::Button(Engine::GUIContent("Allocate"))) {
        // Only for a missing buffer: emplacing over an existing one would drop the textures it
        // holds.
        if (!m_MemoryTestBuffer) m_MemoryTestBuffer.emplace();
        m_MemoryTestBuffer->push_back(Engine::Texture2D::Create(1024, 1024));
    }
    // The textures become unused assets, freed by the next unload.
    if (Engine::GUILayout::Button(Engine::GUIContent("Release"))) m_MemoryTestBuffer.reset();
    Engine::GUILayout::EndHorizontal();
    Engine::GUILayout::EndVertical();
}

// Logs the allocated total before and after, so the two lines show what the unload freed. Setting
// m_UnloadingOp disables the button and the reset enables it again; a null operation skips the
// wait.
Engine::Routine MemoryStatsWindow::UnloadUnusedAssets() {
    Engine::Log::Info(
        Engine::Format("{0}: start: {1}", UnloadOperationName, ByteFormat(Engine::MemoryCounters::TotalAllocated())),
        this);
    m_UnloadingOp = Engine::Resources::UnloadUnusedAssets();
    // The local copy keeps the operation alive across the wait, whatever happens to the member.
    const std::shared_ptr<Engine::AsyncOperation> operation = m_UnloadingOp;
    if (operation) co_await operation;
    m_UnloadingOp.reset();
    Engine::Log::Info(
        Engine::Format("{0}: complete: {1}", UnloadOperationName, ByteFormat(Engine::MemoryCounters::TotalAllocated())),
        this);
}

} // namespace PelkDebug
