/*
 * Runs the immediate-mode GUI: once per frame it calls OnGUI of the gathered behaviours in several
 * passes. Each input event gets a layout pass and then a pass of its own, and the frame ends with
 * one more layout pass and the repaint. Layout passes rebuild the layout groups and the later
 * passes read them back, so OnGUI has to make the same calls in each. Windows are declared in
 * OnGUI, kept in the behaviour's container and run separately, in front of its other controls.
 * Skin, matrix, colours, groups and ids are shared state, reset for each behaviour and saved
 * around each window.
 */
#include "engine/gui/GUISubsystem.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/gui/GUISkin.h"
#include "engine/gui/GUIStyle.h"
#include "engine/input/InputSubsystem.h"
#include "engine/input/Screen.h"
#include "engine/ui/Font.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Two presses count as a double click within this time (seconds) and distance (pixels).
constexpr double ClickInterval = 0.3;
constexpr float ClickDistance = 5.0f;
// Where the pointer is while there is none to hover with (a lifted finger).
const Vector2 NoPointer(-1.0e6f, -1.0e6f);

// Folds the value into the hash one byte at a time, lowest first. The unsigned multiplication
// wraps on overflow, which is well defined.
uint32_t Mix(uint32_t h, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        h ^= (value >> (i * 8)) & 0xFFu;
        h *= 16777619u;
    }
    return h;
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.XMin(), b.XMin()), y0 = std::max(a.YMin(), b.YMin());
    const float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Used and Ignore count as input too. CallBehaviour asks again after OnGUI, when the event may
// have turned into Used, and this answer keeps the windows from running a second time in that
// pass.
bool IsInput(EventType type) {
    return type != EventType::Layout && type != EventType::Repaint;
}

} // namespace

GUISubsystem& GUISubsystem::Current() {
    return Runtime::Current().GetSubsystem<GUISubsystem>();
}

GUISubsystem::GUISubsystem() {
    // The conversions and the clip read groups.back(), so there has to be a bottom group even
    // before the first pass.
    groups.push_back(Group{});
}

GUISubsystem::~GUISubsystem() = default;

UI::Font* GUISubsystem::DefaultFont() {
    // A failed load is remembered, so it is not tried again for every piece of text.
    if (!m_DefaultFont && !m_FontFailed) {
        m_DefaultFont = UI::Font::LoadDefault();
        m_FontFailed = !m_DefaultFont;
    }
    return m_DefaultFont.get();
}

const Asset<GUISkin>& GUISubsystem::DefaultSkin() {
    if (!m_DefaultSkin) m_DefaultSkin = GUISkin::CreateDefault();
    return m_DefaultSkin;
}

void GUISubsystem::FlushDrawing() {
    // Counted before the list is flushed. The total plus the list's current count then numbers
    // quads across all flushes of a frame, which the recorder entries rely on.
    m_LastQuadCount += drawList.QuadCount();
    drawList.Flush();
}

// Containers are held by pointer, so the references returned here and the raw pointers in m_Order
// survive growth of the vector. The serial differs for each container and seeds its control ids,
// which keeps equal controls of two behaviours apart.
GUISubsystem::Container& GUISubsystem::ContainerFor(Behaviour& behaviour) {
    for (auto& c : m_Containers)
        if (c->owner.Get() == &behaviour) return *c;
    auto created = std::make_unique<Container>();
    created->owner = &behaviour;
    created->serial = m_NextSerial++;
    m_Containers.push_back(std::move(created));
    return *m_Containers.back();
}

void GUISubsystem::GatherContainers() {
    Runtime::Current().StartedBehaviours(Behaviour::CallsOnGUI, m_Behaviours);
    m_Order.clear();
    for (auto& c : m_Containers)
        c->seen = false;
    // The order is built anew each frame. Containers not marked as seen are erased below, and none
    // of those are in m_Order.
    for (Behaviour* b : m_Behaviours) {
        if (!(b->m_Kind.perFrameCalls & Behaviour::CallsOnGUI)) continue;
        Container& c = ContainerFor(*b);
        c.seen = true;
        m_Order.push_back(&c);
    }
    // Behaviours that are gone, disabled or without a GUI call lose their windows and layouts.
    std::erase_if(m_Containers, [](const std::unique_ptr<Container>& c) { return !c->seen; });
}

// Translates a device event into a GUI event and tracks which finger or button is down. False
// means the event is not for the GUI, as with a second finger.
bool GUISubsystem::ReadInput(const InputEvent& e, Vector2 at, PointerEvent& pointer) {
    pointer.position = at;
    switch (e.kind) {
        case InputEvent::Kind::FingerDown:
            // The first finger down plays the pointer; others are not seen until it lifts.
            if (m_PrimaryFinger != -1) return false;
            m_PrimaryFinger = e.id;
            pointer.type = EventType::MouseDown;
            break;
        case InputEvent::Kind::FingerMove:
            if (e.id != m_PrimaryFinger) return false;
            pointer.type = EventType::MouseDrag;
            break;
        case InputEvent::Kind::FingerUp:
        case InputEvent::Kind::FingerCancel:
            if (e.id != m_PrimaryFinger) return false;
            // Frees the pointer role, so the next finger to go down can take it.
            m_PrimaryFinger = -1;
            pointer.type = EventType::MouseUp;
            // A cancelled touch lets go of what it held without clicking anything.
            if (e.kind == InputEvent::Kind::FingerCancel) pointer.position = NoPointer;
            break;
        case InputEvent::Kind::MouseDown:
            m_MouseHeld = true;
            pointer.type = EventType::MouseDown;
            pointer.button = e.id;
            break;
        case InputEvent::Kind::MouseUp:
            // Still held only when another button was released while button 0 stays down. Letting
            // go of the right button during a left drag thus leaves the following moves as drags.
            m_MouseHeld = InputSubsystem::Current().MouseHeld(0) && e.id != 0;
            pointer.type = EventType::MouseUp;
            pointer.button = e.id;
            break;
        case InputEvent::Kind::MouseMove:
            pointer.type = m_MouseHeld ? EventType::MouseDrag : EventType::MouseMove;
            break;
        case InputEvent::Kind::KeyDown:
        case InputEvent::Kind::KeyUp:
            pointer.type = e.kind == InputEvent::Kind::KeyDown ? EventType::KeyDown : EventType::KeyUp;
            pointer.key = e.key;
            // In the range 32 to 126 the key code is used directly as the character. Other keys
            // set none.
            if (static_cast<int>(e.key) >= 32 && static_cast<int>(e.key) < 127)
                pointer.character = static_cast<char32_t>(e.key);
            // Key events have no place of their own and take the pointer's last one.
            pointer.position = m_PointerPosition;
            break;
    }
    return true;
}

int GUISubsystem::CountClicks(Vector2 at) {
    const double now = Time::RealtimeSinceStartup();
    const bool again =
        now - m_LastClickTime <= ClickInterval && (at - m_LastClickPosition).Magnitude() <= ClickDistance;
    m_ClickCount = again ? m_ClickCount + 1 : 1;
    m_LastClickTime = now;
    m_LastClickPosition = at;
    return m_ClickCount;
}

void GUISubsystem::DispatchInput(const InputEvent& e, float height) {
    // Input measures y from the bottom and the GUI from the top: at a height of 600, an input y of
    // 100 becomes 500.
    const Vector2 at(e.position.x, height - e.position.y);
    PointerEvent pointer;
    if (!ReadInput(e, at, pointer)) return;
    const EventType type = pointer.type;
    const Vector2 position = pointer.position;
    const int clicks = type == EventType::MouseDown ? CountClicks(at) : 0;
    Vector2 delta;
    if (type != EventType::KeyDown && type != EventType::KeyUp) {
        // A press has no movement, since a finger may land far from where the last one lifted.
        delta = type == EventType::MouseDown ? Vector2() : position - m_LastPointer;
        // The off-screen position is not remembered, or the next movement would be measured from
        // there.
        if (position.x != NoPointer.x) m_LastPointer = position;
    }
    // The state may have changed since the last pass, so the layout is rebuilt before the event
    // reads it.
    RunPass(EventType::Layout, m_PointerPosition, Vector2(), 0, KeyCode::None, 0, 0);
    RunPass(type, position, delta, pointer.button, pointer.key, pointer.character, clicks);
    if (type != EventType::KeyDown && type != EventType::KeyUp) m_PointerPosition = position;
    // A finger that lifted hovers over nothing.
    if (type == EventType::MouseUp &&
        (e.kind == InputEvent::Kind::FingerUp || e.kind == InputEvent::Kind::FingerCancel))
        m_PointerPosition = NoPointer;
}

void GUISubsystem::OnRender() {
    GatherContainers();
    m_Recorder.BeginFrame();
    drawList.Clear();
    if (m_Order.empty()) {
        m_LastQuadCount = 0;
        return;
    }
    // Higher depths first: they draw below and hear input after the lower ones.
    std::stable_sort(m_Order.begin(), m_Order.end(),
                     [](const Container* a, const Container* b) { return a->depth > b->depth; });
    const float height = static_cast<float>(Screen::Height());
    for (const InputEvent& e : InputSubsystem::Current().Events())
        DispatchInput(e, height);
    RunPass(EventType::Layout, m_PointerPosition, Vector2(), 0, KeyCode::None, 0, 0);
    // Until this point the count still holds the previous frame's total, because only the repaint
    // flushes. It is cleared here so that this repaint numbers its quads from zero.
    m_LastQuadCount = 0;
    RunPass(EventType::Repaint, m_PointerPosition, Vector2(), 0, KeyCode::None, 0, 0);
    // Outside the passes the conversions read the screen as it is.
    ResetState();
}

void GUISubsystem::RunPass(EventType type, Vector2 position, Vector2 delta, int button, KeyCode key, char32_t character,
                           int clicks) {
    event.Set(type, position, delta, button, key, character, clicks);
    m_Recorder.BeginPass(type);
    inPass = true;
    const bool input = IsInput(type);
    const size_t count = m_Order.size();
    for (size_t i = 0; i < count; ++i) {
        // Input walks the order backwards, so what is drawn last hears the event first. With
        // depths 10 and 0, the repaint calls 10 and then 0, while a press goes to 0 before 10.
        Container& c = *m_Order[input ? count - 1 - i : i];
        Behaviour* b = c.owner.Get();
        // Checked in every pass, because an earlier OnGUI may have disabled or destroyed a
        // behaviour gathered at the start of the frame.
        if (!b || !b->IsActiveAndEnabled()) continue;
        CallBehaviour(c, *b);
        if (type == EventType::Repaint) FlushDrawing();
    }
    inPass = false;
    container = nullptr;
    window = nullptr;
    // A control that took the press has turned the event into Used, so this branch means nobody
    // wanted it.
    if (type == EventType::MouseDown && event.Type() != EventType::Used) {
        // A press on nothing takes the keyboard and the window focus away.
        keyboardControl = 0;
        focusedWindow = 0;
    }
    // The release ends every capture, also of a control that was not drawn again.
    if (type == EventType::MouseUp) hotControl = 0;
    event.Set(EventType::Ignore, m_PointerPosition, Vector2(), 0, KeyCode::None, 0, 0);
}

// Run before each behaviour, so that a skin, matrix, colour or open group left behind by one does
// not reach the next.
void GUISubsystem::ResetState() {
    skin = DefaultSkin();
    matrix = inverseMatrix = Matrix4x4::Identity();
    color = contentColor = backgroundColor = Color::White();
    enabled = true;
    changed = false;
    scrollViews.clear();
    groups.clear();
    groups.push_back(
        Group{Vector2(), Rect(0.0f, 0.0f, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()))});
}

void GUISubsystem::CallBehaviour(Container& c, Behaviour& behaviour) {
    container = &c;
    window = nullptr;
    ResetState();
    // OnGUI changes this copy and the container takes it over at the end. The order is sorted once
    // per frame, so a new depth counts from the next frame.
    changedDepth = c.depth;
    // Windows lie over the behaviour's own controls. They therefore get input before OnGUI, while
    // layout and repaint run them after it.
    if (IsInput(event.Type())) RunWindows(c, true);
    // Cleared in the layout pass only. A window that OnGUI does not declare again in that pass is
    // removed further down.
    if (IsLayout())
        for (auto& w : c.windows)
            w->declared = false;
    // The list of hints starts empty in each pass, so the same sequence of calls gives the same
    // control ids every time.
    ids = IdSpace{Mix(2166136261u, c.serial), {}};
    BeginSpace(c.layout, UI::RectOffset{});
    // An exception is logged and stops here, so the remaining behaviours still get their turn.
    try {
        behaviour.OnGUI();
    } catch (...) {
        Log::Exception(std::current_exception(), &behaviour);
    }
    // Drops groups left open by OnGUI, whether by a missing end or by an exception.
    groups.resize(1);
    // The screen in GUI units under the matrix OnGUI left behind: 1920 pixels at scale 2 are 960
    // units. The lower bound avoids a division by zero.
    const Rect screen(0.0f, 0.0f, static_cast<float>(Screen::Width()) / std::max(matrix.m[0], 1.0e-6f),
                      static_cast<float>(Screen::Height()) / std::max(matrix.m[5], 1.0e-6f));
    EndSpace(c.layout, screen);
    if (!IsInput(event.Type())) RunWindows(c, false);
    if (IsLayout()) std::erase_if(c.windows, [](const std::unique_ptr<Window>& w) { return !w->declared; });
    c.depth = changedDepth;
    container = nullptr;
}

void GUISubsystem::RunWindows(Container& c, bool frontToBack) {
    // A window function may bring windows to the front or to the back, which reorders c.windows.
    // The loop walks a copy of the pointers instead. The first window is the front one.
    std::vector<Window*> list;
    for (auto& w : c.windows)
        list.push_back(w.get());
    if (!frontToBack) std::reverse(list.begin(), list.end());
    for (Window* w : list)
        RunWindow(c, *w);
}

void GUISubsystem::RunWindow(Container& c, Window& w) {
    if (!w.function) return;
    Window* outerWindow = window;
    IdSpace outerIds = std::move(ids);
    // A window lives in screen coordinates under the matrix and skin it was declared with, whatever group
    // or matrix is current when it runs.
    std::vector<Group> outerGroups = groups;
    const Matrix4x4 outerMatrix = matrix, outerInverse = inverseMatrix;
    const Asset<GUISkin> outerSkin = skin;
    groups.resize(1);
    matrix = w.matrix;
    inverseMatrix = w.matrix.Inverse();
    if (w.skin) skin = w.skin;
    const size_t depth = groups.size();
    window = &w;
    // The window's id goes into the key as well, so the same controls in two windows get different
    // ids.
    ids = IdSpace{Mix(Mix(2166136261u, c.serial), static_cast<uint32_t>(w.id) ^ 0x9E3779B9u), {}};
    const GUIStyle& style = w.style ? *w.style : skin->window;
    if (IsRepaint()) {
        style.Draw(w.rect, w.title, false, false, focusedWindow == w.id, false);
        // Immediate drawing in the window function (GL) lands over the window's background.
        FlushDrawing();
    }
    Record("Window", w.rect, w.title.text, focusedWindow == w.id, w.id);
    // Worked out before the window's group is pushed, since w.rect is in the outer coordinates,
    // and before the function runs, since a control may use up the press. The window thus comes to
    // the front even when one of its buttons took the click.
    const bool pressedInside = event.Type() == EventType::MouseDown && PointerIn(w.rect);
    PushGroup(w.rect, Vector2());
    BeginSpace(w.layout, style.padding);
    try {
        w.function(w.id);
    } catch (...) {
        Log::Exception(std::current_exception(), c.owner.Get());
    }
    // Removes groups the function left open but keeps the window's own, which PopGroup takes off
    // next.
    groups.resize(depth + 1);
    EndSpace(w.layout, Rect(0.0f, 0.0f, w.rect.width, w.rect.height));
    PopGroup();
    if (IsLayout() && w.fitsContent && !w.layout.roots.empty()) {
        const GUILayoutGroup& root = *w.layout.roots.front();
        // The size asked for is the minimum and the content can only enlarge it. Asked for 200 x
        // 50 with content needing 180 x 120, the window becomes 200 x 120 and is laid out again at
        // that size. The moved flag passes the new rectangle to the caller at the next
        // declaration.
        const float width = std::max(w.asked.x, root.minWidth), height = std::max(w.asked.y, root.minHeight);
        if (width != w.rect.width || height != w.rect.height) {
            w.rect.width = width;
            w.rect.height = height;
            w.moved = true;
            EndSpace(w.layout, Rect(0.0f, 0.0f, w.rect.width, w.rect.height));
        }
    }
    if (pressedInside) {
        FocusWindow(w.id);
        event.Use();
    }
    // Everything saved above is put back, so the next window or OnGUI does not run with this one's
    // state.
    window = outerWindow;
    ids = std::move(outerIds);
    groups = std::move(outerGroups);
    matrix = outerMatrix;
    inverseMatrix = outerInverse;
    skin = outerSkin;
}

// Valid only while a container or a window is current, that is, during a behaviour's turn.
GUISubsystem::LayoutSpace& GUISubsystem::Layout() {
    return window ? window->layout : container->layout;
}

void GUISubsystem::BeginSpace(LayoutSpace& space, const UI::RectOffset& padding) {
    space.stack.clear();
    space.reportedMismatch = false;
    space.lastRect = Rect();
    // Only a layout pass starts afresh. Other passes keep the groups it measured and rewind the
    // cursor to read them in the same order. A space that has never been laid out gets an empty
    // root, so the stack below is never empty.
    if (IsLayout() || space.roots.empty()) {
        space.roots.clear();
        auto root = std::make_unique<GUILayoutGroup>();
        root->ownOrigin = true;
        root->padding = padding;
        space.roots.push_back(std::move(root));
    }
    space.nextRoot = 1;
    space.roots.front()->cursor = 0;
    space.stack.push_back(space.roots.front().get());
}

// Outside layout passes this only clears the stack, and the positions from the last layout stay in
// force.
void GUISubsystem::EndSpace(LayoutSpace& space, const Rect& area) {
    space.stack.clear();
    if (!IsLayout() || space.roots.empty()) return;
    space.roots.front()->LayoutIn(area);
    // Areas keep the rectangle they were opened with; their children lay out from its corner.
    for (size_t i = 1; i < space.roots.size(); ++i) {
        GUILayoutGroup& root = *space.roots[i];
        root.LayoutIn(Rect(0.0f, 0.0f, root.rect.width, root.rect.height));
    }
}

int GUISubsystem::NextControlId(int hint, FocusType focus) {
    (void)focus;
    // Counts earlier uses of the same hint in this pass: the first control with it gets 0, the
    // next 1, then 2. Ids stay stable only if controls sharing a hint come in the same order in
    // each pass.
    int occurrence = 0;
    auto it = std::find_if(ids.hints.begin(), ids.hints.end(), [hint](const auto& p) { return p.first == hint; });
    if (it == ids.hints.end())
        ids.hints.emplace_back(hint, 1);
    else
        occurrence = it->second++;
    uint32_t h = Mix(Mix(ids.key, static_cast<uint32_t>(hint)), static_cast<uint32_t>(occurrence));
    // The sign bit is cleared and zero is replaced by 1, because an id of 0 means no control in
    // hotControl and keyboardControl.
    h &= 0x7FFFFFFFu;
    return h == 0 ? 1 : static_cast<int>(h);
}

// Undoes GUIToScreen in reverse: first the matrix, then the origin of the innermost group.
Vector2 GUISubsystem::ScreenToGUI(Vector2 screen) const {
    const Vector3 p = inverseMatrix.MultiplyPoint(Vector3(screen.x, screen.y, 0.0f));
    return Vector2(p.x, p.y) - groups.back().origin;
}

Vector2 GUISubsystem::GUIToScreen(Vector2 local) const {
    const Vector2 g = local + groups.back().origin;
    const Vector3 p = matrix.MultiplyPoint(Vector3(g.x, g.y, 0.0f));
    return {p.x, p.y};
}

Rect GUISubsystem::GUIToScreenRect(const Rect& local) const {
    const Vector2 a = GUIToScreen(local.Position());
    const Vector2 b = GUIToScreen(Vector2(local.XMax(), local.YMax()));
    // The corners are sorted, so a matrix that mirrors an axis still gives a rectangle of positive
    // size.
    return Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

// Two spaces are involved: the rectangle is tested in local coordinates and the clip in screen
// ones. A control scrolled out of its group is not hit.
bool GUISubsystem::PointerIn(const Rect& local) const {
    return local.Contains(event.MousePosition()) && ClipRect().Contains(event.ScreenPosition());
}

void GUISubsystem::PushGroup(const Rect& rect, Vector2 contentOffset) {
    // Clip and origin are both worked out from the parent before the push. The content offset
    // shifts only the origin: a parent at (10, 10), a rectangle at (5, 5) and an offset of (0,
    // -20) give (15, -5), while the clip stays where the rectangle is.
    const Rect clip = Intersect(ClipRect(), GUIToScreenRect(rect));
    const Vector2 origin = groups.back().origin + rect.Position() + contentOffset;
    groups.push_back(Group{origin, clip});
}

void GUISubsystem::PopGroup() {
    // The bottom group is never removed, as the conversions depend on it.
    if (groups.size() > 1) {
        groups.pop_back();
        return;
    }
    Log::Error("GUI: EndGroup without a matching BeginGroup");
}

Rect GUISubsystem::VisibleRect() const {
    const Rect& clip = ClipRect();
    const Vector2 a = ScreenToGUI(clip.Position());
    const Vector2 b = ScreenToGUI(Vector2(clip.XMax(), clip.YMax()));
    return Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

void GUISubsystem::Record(const char* kind, const Rect& local, const std::string& text, bool on, int id) {
    if (!m_Recorder.Enabled()) return;
    const Rect screen = GUIToScreenRect(local);
    m_Recorder.Add(GUIRecorder::Control{kind, text, screen, Intersect(screen, ClipRect()), on, id});
}

GUISubsystem::Window* GUISubsystem::FindWindow(int id) {
    if (!container) return nullptr;
    for (auto& w : container->windows)
        if (w->id == id) return w.get();
    return nullptr;
}

// Only stores the declaration; the function runs later from RunWindows. The returned rectangle has
// to be passed in again next time, or dragging and fitting have no lasting effect.
Rect GUISubsystem::DeclareWindow(int id, const Rect& rect, std::function<void(int)> function, const GUIContent& title,
                                 const GUIStyle* style, bool fitsContent) {
    if (!container) {
        Log::Error("GUI: a window can only be declared inside OnGUI");
        return rect;
    }
    Window* w = FindWindow(id);
    if (!w) {
        // A new window opens in front.
        auto created = std::make_unique<Window>();
        created->id = id;
        w = created.get();
        container->windows.insert(container->windows.begin(), std::move(created));
    }
    w->declared = true;
    w->function = std::move(function);
    w->title = title;
    w->fitsContent = fitsContent;
    // Matrix and skin are captured now because they may have changed by the time the window runs.
    w->matrix = matrix;
    w->skin = skin;
    if (style)
        w->style = std::make_unique<GUIStyle>(*style);
    else
        w->style.reset();
    // A drag or a fit since the last declaration wins once over the caller's rectangle, which is
    // still the old one.
    if (w->moved) {
        w->moved = false;
        return w->rect;
    }
    // A caller keeps the rectangle a window returned: only another size is a new ask. So a window that grew for
    // contents it no longer has shrinks back instead of keeping the size of its largest contents.
    if (rect.width != w->rect.width || rect.height != w->rect.height) w->asked = Vector2(rect.width, rect.height);
    w->rect = rect;
    return rect;
}

void GUISubsystem::DragWindow(const Rect& handle) {
    const int id = NextControlId(0x44524147, FocusType::Passive);
    if (!window) {
        Log::Error("GUI: DragWindow can only be called inside a window function");
        return;
    }
    switch (event.GetTypeForControl(id)) {
        case EventType::MouseDown:
            if (PointerIn(handle)) {
                // Holding the hot control keeps the drag going when the pointer runs off the
                // handle.
                hotControl = id;
                m_DragStartPointer = event.ScreenPosition();
                m_DragStartRect = window->rect;
                event.Use();
            }
            break;
        case EventType::MouseDrag:
            if (hotControl == id) {
                // Measured from the press and not summed up from single steps. The group origin
                // cancels out in the difference, so only the matrix counts: at scale 2, 20 pixels
                // move the window by 10 units.
                const Vector2 moved = ScreenToGUI(event.ScreenPosition()) - ScreenToGUI(m_DragStartPointer);
                window->rect.x = m_DragStartRect.x + moved.x;
                window->rect.y = m_DragStartRect.y + moved.y;
                window->moved = true;
                event.Use();
            }
            break;
        case EventType::MouseUp:
            if (hotControl == id) {
                hotControl = 0;
                event.Use();
            }
            break;
        default:
            break;
    }
}

void GUISubsystem::FocusWindow(int id) {
    if (!container) return;
    auto it = std::find_if(container->windows.begin(), container->windows.end(),
                           [id](const std::unique_ptr<Window>& w) { return w->id == id; });
    if (it == container->windows.end()) return;
    // Moves the window to the front and keeps the order of the others: focusing C in A, B, C gives
    // C, A, B.
    std::rotate(container->windows.begin(), it, it + 1);
    focusedWindow = id;
}

void GUISubsystem::BringWindowToBack(int id) {
    if (!container) return;
    auto it = std::find_if(container->windows.begin(), container->windows.end(),
                           [id](const std::unique_ptr<Window>& w) { return w->id == id; });
    if (it == container->windows.end()) return;
    // The reverse of focusing: sending A in A, B, C to the back gives B, C, A. The window focus
    // stays as it is.
    std::rotate(it, it + 1, container->windows.end());
}

} // namespace Engine
