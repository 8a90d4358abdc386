/*
 * Runs a looping row of tiles by moving their container against a scroll value. Touches change
 * only the target scroll; UpdateScroll then moves the real scroll towards it, by drag while held
 * and by spring otherwise, and each change of scroll moves the container and switches the tiles.
 * Tile sizes and the loop length are measured once and cached, and all index and wrap arithmetic
 * rests on them. Initialize must lay the tiles out in list order before the indices match what is
 * on screen.
 */
#include "src/game/utility/Scroller.h"

#include "src/audio/AudioPlayer.h"
#include "src/audio/AudioSet.h"
#include "src/game/utility/AerivoExtensions.h"
#include "src/touch/TouchDispatcher.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

#include <cmath>
#include <utility>

ENGINE_TYPE(Aerivo::Utility::Scroller, "Aerivo.Utility.Scroller") {
    type.Base<Engine::Behaviour>()
        .Field("m_TileContainer", &Self::m_TileContainer)
        .Field("m_LeftBound", &Self::m_LeftBound)
        .Field("m_RightBound", &Self::m_RightBound)
        .Field("m_Spacing", &Self::m_Spacing)
        .Field("m_PagedScrolling", &Self::m_PagedScrolling)
        .Field("m_ShuffleTiles", &Self::m_ShuffleTiles)
        .Field("m_Audio", &Self::m_Audio)
        .Field("m_Camera", &Self::m_Camera);
}

namespace Aerivo::Utility {

namespace {
// Signs of the settling rules take 0 as positive.
float SignOf(float value) {
    return value >= 0 ? 1.0f : -1.0f;
}
// Wraps negative indices too, where the plain remainder would stay negative: -1 of 5 gives 4. A
// count of zero gives 0.
int Modulo(int index, int count) {
    return count > 0 ? ((index % count) + count) % count : 0;
}
} // namespace

// Measures the container's children once, on the first call that finds a container. Children added
// later are not picked up, and a call without a container leaves the build open for a later one.
std::vector<Scroller::TileInfo>& Scroller::Tiles() {
    if (m_TilesBuilt || !m_TileContainer) return m_Tiles;
    m_TilesBuilt = true;
    for (int i = 0; i < m_TileContainer->ChildCount(); ++i) {
        Engine::Transform* child = m_TileContainer->GetChild(i);
        const Engine::Bounds box =
            AerivoExtensions::CalculateRendererBounds<Engine::MeshRenderer>(child->GetGameObject());
        // The offset is the distance from the middle of the rendered bounds to the tile's pivot,
        // so that layout can centre what is seen and not the pivot.
        m_Tiles.push_back({child, box.Size().x, child->Position().x - box.center.x});
    }
    return m_Tiles;
}

// The loop length counts a spacing after the last tile as well, since the first one follows it:
// three tiles of width 2 with spacing 0.5 give 7.5. Only a positive result stays cached.
float Scroller::Width() {
    if (m_Width <= 0) {
        float width = 0;
        for (const TileInfo& tile : Tiles())
            width += tile.Width + m_Spacing;
        m_Width = width;
    }
    return m_Width;
}

float Scroller::ClampedScroll(float value) {
    const float width = Width();
    // A loop without length has nowhere to scroll to; dividing by it would put NaN in the scroll.
    if (width <= 0 || !std::isfinite(value)) return 0;
    // The remainder lies within one loop either side of zero, and taking off the nearest whole
    // loop brings it within half. With width 10, 17 leaves 7, then becomes -3.
    const float rest = std::fmod(value, width);
    return rest - width * std::nearbyint(rest / width);
}

void Scroller::SetScroll(float scroll) {
    const float wrapped = ClampedScroll(scroll);
    if (wrapped == m_Scroll) return;
    m_Scroll = wrapped;
    ApplyScroll();
}

float Scroller::Center() const {
    return GetTransform()->Position().x;
}

int Scroller::TileIndexAt(const Engine::Vector3& worldPoint) {
    const std::vector<TileInfo>& tiles = Tiles();
    const float width = Width();
    // Without a loop length the wrap below would never end.
    if (tiles.empty() || width <= 0 || !m_TileContainer) return 0;
    float a = m_TileContainer->InverseTransformPoint(worldPoint).x;
    if (!std::isfinite(a)) return 0;
    while (std::abs(a) > width)
        a -= width * SignOf(a);
    const int count = static_cast<int>(tiles.size());
    float b = (tiles[0].Width + m_Spacing) / 2;
    if (std::abs(a) < b) return 0;
    if (a > 0) {
        for (int k = 1; k < count; ++k) {
            if (a < b + tiles[k].Width + m_Spacing) return k;
            b += tiles[k].Width + m_Spacing;
        }
        return 0;
    }
    b = -b;
    for (int k = count - 1; k >= 1; --k) {
        if (a > b - (tiles[k].Width + m_Spacing)) return k;
        b -= tiles[k].Width + m_Spacing;
    }
    return 0;
}

int Scroller::CurrentIndex() {
    return TileIndexAt(GetTransform()->Position());
}
int Scroller::LeftIndex() {
    return m_LeftBound ? TileIndexAt(m_LeftBound->Position()) : 0;
}
int Scroller::RightIndex() {
    return m_RightBound ? TileIndexAt(m_RightBound->Position()) : 0;
}

// The target scroll is itself a local x in the container, so it is turned into a world point only
// because the lookup takes one.
int Scroller::TargetIndex() {
    if (!m_TileContainer) return 0;
    return TileIndexAt(m_TileContainer->TransformPoint({m_TargetScroll, 0, 0}));
}

Engine::Transform* Scroller::TileAt(int index) {
    std::vector<TileInfo>& tiles = Tiles();
    if (tiles.empty()) return nullptr;
    return tiles[Modulo(index, static_cast<int>(tiles.size()))].Transform.Get();
}

Engine::Transform* Scroller::CurrentTile() {
    return TileAt(CurrentIndex());
}
Engine::Transform* Scroller::LeftTile() {
    return TileAt(LeftIndex());
}
Engine::Transform* Scroller::RightTile() {
    return TileAt(RightIndex());
}

void Scroller::ManualSetup(Engine::Transform* tileContainer, Engine::Transform* leftBound,
                           Engine::Transform* rightBound) {
    m_TileContainer = tileContainer;
    m_LeftBound = leftBound;
    m_RightBound = rightBound;
}

void Scroller::Initialize() {
    if (!m_TileContainer) return;
    Engine::Vector3 container = m_TileContainer->Position();
    container.x = Center();
    m_TileContainer->SetPosition(container);
    std::vector<TileInfo>& tiles = Tiles();
    // Shuffling reorders the list and not the container's children; it must come before the
    // layout, which places tiles in list order.
    if (m_ShuffleTiles) {
        for (int i = static_cast<int>(tiles.size()) - 1; i >= 1; --i) {
            const int j = Engine::Random::Range(0, i);
            std::swap(tiles[i], tiles[j]);
        }
    }
    if (!tiles.empty()) {
        // Starting half a tile to the left puts the middle of tile 0 on zero, as the index lookup
        // expects. Widths 2 and 4 with spacing 1 give centres 0 and 4.
        float x = -tiles[0].Width / 2;
        for (TileInfo& tile : tiles) {
            Engine::Vector3 local = tile.Transform->LocalPosition();
            local.x = x + tile.Width / 2 + tile.Offset;
            tile.Transform->SetLocalPosition(local);
            x += tile.Width + m_Spacing;
        }
    }
    m_Scroll = 0;
    // Applied directly, because SetScroll returns early when the scroll is already 0 and the tiles
    // would not be switched.
    ApplyScroll();
}

void Scroller::ApplyScroll() {
    if (!m_TileContainer) return;
    Engine::Vector3 container = m_TileContainer->Position();
    // The container moves against the scroll, so a scroll equal to a tile's local x brings that
    // tile to the centre.
    container.x = Center() - m_Scroll;
    m_TileContainer->SetPosition(container);
    UpdateTiles();
}

void Scroller::UpdateTiles() {
    // The tiles are switched for where the container stands now.
    std::vector<TileInfo>& tiles = Tiles();
    const float width = Width();
    if (!m_TileContainer || tiles.empty() || width <= 0) return;
    const int count = static_cast<int>(tiles.size());
    const int left = LeftIndex();
    const int right = RightIndex();
    // Walks the tiles outside the window, from the one after the right tile round to the left one.
    // With five tiles, left 4 and right 1, it switches off 2 and 3, and the loop below handles 4,
    // 0 and 1.
    for (int i = Modulo(right + 1, count); i != left; i = Modulo(i + 1, count)) {
        Engine::GameObject* object = tiles[i].Transform->GetGameObject();
        if (object->ActiveInHierarchy()) object->SetActive(false);
    }
    const int end = Modulo(right + 1, count);
    if (left == end) return;
    for (int i = left;; i = Modulo(i + 1, count)) {
        Engine::Transform* tile = tiles[i].Transform.Get();
        Engine::Vector3 position = tile->Position();
        // Moves the tile by whole loops to the copy nearest the centre: with width 10 and centre
        // 0, a tile at 8 goes to -2. This happens before activation, so OnTileEnable handlers see
        // the tile in its final place.
        position.x += width * std::nearbyint((Center() - position.x) / width);
        tile->SetPosition(position);
        if (!tile->GetGameObject()->ActiveInHierarchy()) {
            tile->GetGameObject()->SetActive(true);
            Raise(OnTileEnable, tile);
        }
        if (Modulo(i + 1, count) == end) break;
    }
}

void Scroller::UpdateScroll() {
    // Wrapping the difference gives the shorter way round: with width 10, going from -4.5 to 4.5
    // is a step of -1, not 9. The distance left also sets the volume of the scroll loop.
    const float d = ClampedScroll(m_TargetScroll - m_Scroll);
    if (m_ScrollLoop) m_ScrollLoop->SetVolume(std::abs(d));
    if (IsGrabbed())
        UpdateScrollDrag(d);
    else
        UpdateScrollSpring(d);
}

// Each call covers a fifth of the distance left. The step is stored as the speed, so the spring
// and the settling rules carry on from it after release.
void Scroller::UpdateScrollDrag(float d) {
    m_ScrollSpeed = d * DragResponse;
    SetScroll(m_Scroll + m_ScrollSpeed);
}

// Part of the old speed is kept on each call, which gives the motion its momentum. From rest, a
// distance of 1 gives a first step of 0.06 x 0.75 = 0.045.
void Scroller::UpdateScrollSpring(float d) {
    m_ScrollSpeed = (m_ScrollSpeed + d * SpringStrength) * SpringDamping;
    SetScroll(m_Scroll + m_ScrollSpeed);
}

void Scroller::ScrollToNextTile() {
    // The tile's local x may lie several loops away; SetTargetScroll wraps it, and TileAt wraps
    // the index, so the last tile steps on to the first.
    if (Engine::Transform* tile = TileAt(CurrentIndex() + 1)) SetTargetScroll(tile->LocalPosition().x);
}

void Scroller::ScrollToPreviousTile() {
    if (Engine::Transform* tile = TileAt(CurrentIndex() - 1)) SetTargetScroll(tile->LocalPosition().x);
}

Engine::Transform* Scroller::GetMiddleTile() {
    if (Width() <= 0) return nullptr;
    Engine::Transform* best = nullptr;
    float bestDistance = 0;
    for (const TileInfo& tile : Tiles()) {
        const float distance = std::abs(tile.Transform->Position().x - Center());
        if (!best || distance < bestDistance) {
            best = tile.Transform.Get();
            bestDistance = distance;
        }
    }
    return best;
}

void Scroller::ChooseCurrentTile() {
    if (Engine::Transform* tile = GetMiddleTile()) Raise(OnTileSelect, tile);
}

void Scroller::Raise(std::vector<TileDelegate>& handlers, Engine::Transform* tile) {
    const std::vector<TileDelegate> current = handlers; // a handler may add or remove handlers
    for (const TileDelegate& handler : current)
        if (handler) handler(tile);
}

PelkAudio::AudioSet* Scroller::Audio() {
    // The lookup is repeated on each call until a set is found.
    if (!m_Audio) m_Audio = GetComponentInChildren<PelkAudio::AudioSet>();
    return m_Audio.Get();
}

void Scroller::SetAudio(PelkAudio::AudioSet* audio) {
    m_Audio = audio;
}

Engine::Camera* Scroller::Camera() {
    return m_Camera ? m_Camera.Get() : Engine::Camera::Main();
}

void Scroller::PlaySound(const char* name) {
    if (PelkAudio::AudioSet* audio = Audio()) audio->Play(name);
}

// Leaves self-updating off, so the owner must call UpdateScroll itself. The loop sound starts
// silent and gets its volume there.
void Scroller::StartAcceptingTouchesManualUpdate() {
    if (PelkAudio::AudioSet* audio = Audio()) {
        m_ScrollLoop = audio->Play("Loop");
        if (m_ScrollLoop) m_ScrollLoop->SetVolume(0);
    }
    m_IsAcceptingTouches = true;
}

void Scroller::StartAcceptingTouches(float delay) {
    if (PelkAudio::AudioSet* audio = Audio()) {
        m_ScrollLoop = audio->Play("Loop");
        if (m_ScrollLoop) m_ScrollLoop->SetVolume(0);
    }
    m_SelfUpdating = true;
    // A carousel that already accepts touches does not wait again, and a delay of zero or less
    // opens it at once.
    m_AcceptDelay = m_IsAcceptingTouches ? -1 : delay;
    if (m_AcceptDelay <= 0) {
        m_AcceptDelay = -1;
        m_IsAcceptingTouches = true;
    }
}

void Scroller::Update() {
    if (!m_SelfUpdating) return;
    // Runs during the delay too, so the carousel can already move while touches are still refused.
    UpdateScroll();
    if (m_AcceptDelay >= 0) {
        m_AcceptDelay -= Engine::Time::DeltaTime();
        if (m_AcceptDelay <= 0) {
            m_AcceptDelay = -1;
            m_IsAcceptingTouches = true;
        }
    }
}

void Scroller::DisableScroller() {
    GetGameObject()->SetActive(false);
}

float Scroller::TouchWorldX(const Engine::Vector2& screenPoint) {
    const Engine::Camera* camera = Camera();
    // Without a camera every point maps to the centre, so a drag moves nothing and a tap counts as
    // one on the middle.
    if (!camera) return Center();
    const float distance = GetTransform()->Position().z - camera->GetTransform()->Position().z;
    return camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, distance}).x;
}

bool Scroller::OnTouchBegan(PelkTouch::Touch& touch) {
    // A second finger takes the hold from the first.
    if (m_IsAcceptingTouches) Grab(touch);
    return true;
}

void Scroller::Grab(PelkTouch::Touch& touch) {
    // Sharing ownership keeps the touch alive while held, so the pointer comparisons in the
    // handlers below stay valid.
    m_Touch = touch.shared_from_this();
    m_TargetScroll = ClampedScroll(m_Scroll);
    m_ScrollSpeed = 0;
}

void Scroller::OnTouchMoved(PelkTouch::Touch& touch) {
    if (m_Touch.get() != &touch) return;
    const float moved = TouchWorldX(touch.Position()) - TouchWorldX(touch.PreviousPosition());
    // A finger moving right by 1 lowers the target by 1, which moves the tiles right with it.
    SetTargetScroll(m_TargetScroll - moved);
}

void Scroller::OnTouchEnded(PelkTouch::Touch& touch) {
    if (m_Touch.get() == &touch) Release();
}

void Scroller::OnTouchCancelled(PelkTouch::Touch& touch) {
    if (m_Touch.get() == &touch) Release();
}

void Scroller::Release() {
    if (m_Touch && m_Touch->IsTap()) {
        const float dx = TouchWorldX(m_Touch->Position()) - Center();
        const int current = CurrentIndex();
        // The middle zone is 0.8 of the current tile's width: for a tile 2 wide, taps less than
        // 0.8 from the centre select and those further out step.
        const float reach =
            Tiles().empty() ? 0 : 0.8f * m_Tiles[Modulo(current, static_cast<int>(m_Tiles.size()))].Width;
        if (dx <= -reach / 2) {
            ScrollToPreviousTile();
        } else if (dx >= reach / 2) {
            ScrollToNextTile();
        } else if (!OnTileSelect.empty()) {
            if (Engine::Transform* tile = GetMiddleTile()) {
                PlaySound("Selected");
                Raise(OnTileSelect, tile);
            }
        }
    } else {
        PlaySound("Release");
        CalculateTargetScroll();
    }
    // Cleared last, since the tap test and position above still read the touch; from here on
    // UpdateScroll uses the spring.
    m_Touch = nullptr;
}

bool Scroller::CalculateTargetScroll() {
    std::vector<TileInfo>& tiles = Tiles();
    if (tiles.empty() || Width() <= 0) return false;
    const int count = static_cast<int>(tiles.size());
    const int current = CurrentIndex();
    int index = current;
    // Positive when the centre has passed the tile's pivot towards the next tile, the same
    // direction as a positive speed.
    const float offset = Center() - TileAt(current)->Position().x;
    // A flick that is already carrying the tile away from the centre goes on to the neighbour,
    // however small the offset.
    if (std::abs(m_ScrollSpeed) > 0.15f && SignOf(offset) == SignOf(m_ScrollSpeed)) {
        index = Modulo(index + static_cast<int>(SignOf(m_ScrollSpeed)), count);
    } else {
        const bool ok = std::abs(m_ScrollSpeed) < 1 || SignOf(m_ScrollSpeed) == SignOf(offset);
        const float window = (m_RightBound && m_LeftBound) ? m_RightBound->Position().x - m_LeftBound->Position().x : 0;
        // Otherwise it takes an offset above a quarter of the window: with bounds 8 apart, 2.5
        // steps and 1.5 stays. A fast motion back towards the tile blocks the step.
        if (ok && std::abs(offset) > 0.25f * window) index = Modulo(index + static_cast<int>(SignOf(offset)), count);
    }
    // Without paging the target stays where the drag left it, and only the returned answer uses
    // the index.
    if (m_PagedScrolling) SetTargetScroll(tiles[index].Transform->LocalPosition().x);
    return index != current;
}

void Scroller::OnEnable() {
    if (PelkTouch::TouchDispatcher* dispatcher = PelkTouch::TouchDispatcher::Instance()) dispatcher->Add(this, 2, true);
}

void Scroller::OnDisable() {
    if (PelkTouch::TouchDispatcher* dispatcher = PelkTouch::TouchDispatcher::Existing()) dispatcher->Remove(this);
}

} // namespace Aerivo::Utility
