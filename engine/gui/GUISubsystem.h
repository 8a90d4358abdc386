#pragma once

#include "engine/core/Asset.h"
#include "engine/core/EngineSubsystem.h"
#include "engine/core/Ref.h"
#include "engine/core/SubsystemOrder.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Rect.h"
#include "engine/gui/FocusType.h"
#include "engine/gui/GUIContent.h"
#include "engine/gui/GUIDrawList.h"
#include "engine/gui/GUIEvent.h"
#include "engine/gui/GUILayoutGroup.h"
#include "engine/gui/GUIRecorder.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

class Behaviour;
class GUISkin;
class GUIStyle;
struct InputEvent;

namespace UI {
class Font;
}

// Runs the immediate-mode GUI once per frame, after every camera has drawn (render phase, after the
// render subsystem): for each pointer or key event of the frame, in the order they happened, a layout
// pass and the event's pass; then a layout pass and the repaint pass, whose drawing goes over
// everything on the screen. In each pass every started, enabled behaviour on an active object gets its
// OnGUI call: by GUI depth (set in its last call; higher depths draw first and hear input last, so
// lower depths are on top), ties in frame order. Before each call the GUI's state is reset (default
// skin, identity matrix, white colours, enabled, not changed); an exception is logged with the
// behaviour as context and the pass goes on with the next behaviour.
//
// The state below belongs to the GUI's own classes (GUI, GUILayout, GUIUtility, GUIStyle, GUIEvent).
class GUISubsystem : public EngineSubsystem {
public:
    static GUISubsystem& Current();
    GUISubsystem();
    ~GUISubsystem() override;

    int Order() const override { return SubsystemOrder::GUI; }
    void OnRender() override;

    GUIRecorder& Recorder() { return m_Recorder; }
    // Quads drawn by the last repaint pass.
    size_t LastQuadCount() const { return m_LastQuadCount; }
    // Puts what the repaint pass drew so far onto the screen. The pass does it after each behaviour and
    // before each window's function, so immediate drawing (GL, Graphics) from OnGUI lands over it.
    void FlushDrawing();
    UI::Font* DefaultFont();
    const Asset<GUISkin>& DefaultSkin();

    // --- the running pass ---------------------------------------------------------------------------
    struct Group {
        Vector2 origin; // the group's (0, 0) in unscaled GUI coordinates
        Rect clip;      // what is visible, in screen pixels (top-left origin)
    };
    struct LayoutSpace {
        std::vector<std::unique_ptr<GUILayoutGroup>> roots; // the top level first, then each area
        size_t nextRoot = 0;
        std::vector<GUILayoutGroup*> stack;
        Rect lastRect;
        bool reportedMismatch = false;
    };
    struct Window {
        int id = 0;
        Rect rect;
        std::function<void(int)> function;
        GUIContent title;
        std::unique_ptr<GUIStyle> style;          // the skin's window style unless given
        bool fitsContent = false;                 // GUILayout windows grow to what their layout needs
        Vector2 asked;                            // their size before growing: they shrink back to it
        Matrix4x4 matrix = Matrix4x4::Identity(); // the GUI matrix it was declared under
        Asset<GUISkin> skin;
        bool declared = false; // seen in this frame's last layout pass
        bool moved = false;    // dragged in this pass: the next GUI::Window call returns the new rect
        LayoutSpace layout;
        uint32_t spaceKey = 0;
    };
    struct Container {
        Ref<Behaviour> owner;
        uint32_t serial = 0;
        int depth = 0;
        std::vector<std::unique_ptr<Window>> windows; // front first
        LayoutSpace layout;
        bool seen = false;
    };
    struct ScrollView {
        int id = 0;
        Rect clip; // the visible part, in the enclosing group's coordinates
        Rect viewRect;
        Vector2 scroll;
    };
    struct IdSpace {
        uint32_t key = 0;
        std::vector<std::pair<int, int>> hints; // hint -> occurrences so far in this pass
    };

    bool inPass = false;
    GUIEvent event;
    Container* container = nullptr;
    Window* window = nullptr; // the window whose function runs
    IdSpace ids;
    int hotControl = 0;
    int keyboardControl = 0;
    int focusedWindow = 0;
    int changedDepth = 0;
    bool changed = false;
    bool enabled = true;
    Color color = Color::White();
    Color contentColor = Color::White();
    Color backgroundColor = Color::White();
    Matrix4x4 matrix = Matrix4x4::Identity();
    Matrix4x4 inverseMatrix = Matrix4x4::Identity();
    Asset<GUISkin> skin;
    std::vector<Group> groups;
    std::vector<ScrollView> scrollViews;
    std::vector<std::pair<int, Vector2>> pendingScrolls; // content drags, applied at the next BeginScrollView
    GUIDrawList drawList;

    LayoutSpace& Layout();
    bool IsLayout() const { return event.Type() == EventType::Layout; }
    bool IsRepaint() const { return event.Type() == EventType::Repaint; }
    int NextControlId(int hint, FocusType focus);
    Vector2 ScreenToGUI(Vector2 screen) const;
    Vector2 GUIToScreen(Vector2 local) const;
    Rect GUIToScreenRect(const Rect& local) const;
    const Rect& ClipRect() const { return groups.back().clip; }
    // Whether the pointer of the pass lies inside the rectangle and inside the visible part of the group.
    bool PointerIn(const Rect& local) const;
    void PushGroup(const Rect& rect, Vector2 contentOffset);
    void PopGroup();
    // The current group's visible part in its own coordinates.
    Rect VisibleRect() const;
    void Record(const char* kind, const Rect& local, const std::string& text, bool on = false, int id = 0);
    // GUI::Window and the window functions.
    Rect DeclareWindow(int id, const Rect& rect, std::function<void(int)> function, const GUIContent& title,
                       const GUIStyle* style, bool fitsContent);
    void DragWindow(const Rect& handle);
    Window* FindWindow(int id);
    void FocusWindow(int id);
    void BringWindowToBack(int id);

private:
    // One input event as the passes see it.
    struct PointerEvent {
        EventType type = EventType::Ignore;
        int button = 0;
        KeyCode key = KeyCode::None;
        char32_t character = 0;
        Vector2 position;
    };

    // The containers of the behaviours with a GUI call this frame, in m_Order; the others' are dropped.
    void GatherContainers();
    // The event of an input, read with the pointer at `at`; false for a finger that does not play the pointer.
    bool ReadInput(const InputEvent& e, Vector2 at, PointerEvent& pointer);
    // The clicks in a row of a press at `at`.
    int CountClicks(Vector2 at);
    // A layout pass, then the event's own pass; `height` is the screen's.
    void DispatchInput(const InputEvent& e, float height);
    void RunPass(EventType type, Vector2 position, Vector2 delta, int button, KeyCode key, char32_t character,
                 int clicks);
    void CallBehaviour(Container& c, Behaviour& behaviour);
    void RunWindows(Container& c, bool frontToBack);
    void RunWindow(Container& c, Window& w);
    void ResetState();
    void BeginSpace(LayoutSpace& space, const UI::RectOffset& padding);
    void EndSpace(LayoutSpace& space, const Rect& area);
    Container& ContainerFor(Behaviour& behaviour);

    GUIRecorder m_Recorder;
    std::vector<std::unique_ptr<Container>> m_Containers;
    std::vector<Behaviour*> m_Behaviours;
    std::vector<Container*> m_Order;
    uint32_t m_NextSerial = 1;
    Vector2 m_PointerPosition{-1.0f, -1.0f}; // screen, top-left origin; hover reads it in repaint
    Vector2 m_LastPointer;
    int m_PrimaryFinger = -1;
    bool m_MouseHeld = false;
    double m_LastClickTime = -10.0;
    Vector2 m_LastClickPosition;
    int m_ClickCount = 0;
    size_t m_LastQuadCount = 0;
    Vector2 m_DragStartPointer;
    Rect m_DragStartRect;
    Asset<UI::Font> m_DefaultFont;
    Asset<GUISkin> m_DefaultSkin;
    bool m_FontFailed = false;
};

} // namespace Engine
