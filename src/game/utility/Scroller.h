#pragma once

#include "src/touch/ISingleTouchObserver.h"
#include "src/touch/Touch.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

#include <functional>
#include <vector>

namespace Engine {
class Camera;
class Transform;
} // namespace Engine

namespace PelkAudio {
class AudioPlayer;
class AudioSet;
} // namespace PelkAudio

namespace Aerivo::Utility {

// A horizontal, endlessly looping carousel of tiles (the children of the tile container, in order). A finger
// drags it; released it springs to a whole tile, a tap beside the middle steps one tile, a tap on the middle
// selects it. Only the tiles between the two bounds are active; the rest are switched off and moved along the
// loop as it turns. Scroll values are world units, always wrapped into half a loop either side of zero.
class Scroller : public Engine::Behaviour, public PelkTouch::ISingleTouchObserver {
public:
    using TileDelegate = std::function<void(Engine::Transform*)>;

    struct TileInfo {
        Engine::Ref<Engine::Transform> Transform;
        float Width = 0;
        float Offset = 0;
    };

    static constexpr float DragResponse = 0.2f;
    static constexpr float SpringStrength = 0.06f;
    static constexpr float SpringDamping = 0.75f;

    bool OnTouchBegan(PelkTouch::Touch& touch) override;
    void OnTouchMoved(PelkTouch::Touch& touch) override;
    void OnTouchEnded(PelkTouch::Touch& touch) override;
    void OnTouchCancelled(PelkTouch::Touch& touch) override;

    // Takes the carousel with this touch: the target becomes the current scroll and the motion stops.
    virtual void Grab(PelkTouch::Touch& touch);
    // Ends the hold: a tap steps or selects, anything else settles.
    virtual void Release();

    void ManualSetup(Engine::Transform* tileContainer, Engine::Transform* leftBound, Engine::Transform* rightBound);
    void Initialize();
    void StartAcceptingTouchesManualUpdate();
    void StartAcceptingTouches(float delay);
    void StopAcceptingTouches() { m_IsAcceptingTouches = false; }
    void UpdateScroll();
    void ScrollToNextTile();
    void ScrollToPreviousTile();
    void ChooseCurrentTile();
    Engine::Transform* GetMiddleTile();
    void UpdateScrollDrag(float d);
    void UpdateScrollSpring(float d);
    // Switches the tiles for the window with the container where it stands (applying a scroll moves it first).
    void UpdateTiles();
    void DisableScroller();

    // Wraps into [-Width/2, Width/2]; a loop without length gives 0.
    float ClampedScroll(float value);
    // The tile index at a world point; 0 when the loop has no length.
    int TileIndexAt(const Engine::Vector3& worldPoint);
    // Settles after a drag; whether the settled tile differs from the current one.
    bool CalculateTargetScroll();

    std::vector<TileInfo>& Tiles();
    float Width();
    float Scroll() const { return m_Scroll; }
    void SetScroll(float scroll);
    float TargetScroll() const { return m_TargetScroll; }
    void SetTargetScroll(float scroll) { m_TargetScroll = ClampedScroll(scroll); }
    float ScrollSpeed() const { return m_ScrollSpeed; }
    void SetScrollSpeed(float speed) { m_ScrollSpeed = speed; }
    PelkTouch::Touch* Touch() const { return m_Touch.get(); }
    bool IsGrabbed() const { return m_Touch != nullptr; }
    bool IsAcceptingTouches() const { return m_IsAcceptingTouches; }
    PelkAudio::AudioPlayer* ScrollLoop() const { return m_ScrollLoop; }
    PelkAudio::AudioSet* Audio();
    void SetAudio(PelkAudio::AudioSet* audio);
    Engine::Camera* Camera();
    float Center() const;
    int CurrentIndex();
    int LeftIndex();
    int RightIndex();
    int TargetIndex();
    Engine::Transform* CurrentTile();
    Engine::Transform* LeftTile();
    Engine::Transform* RightTile();

    std::vector<TileDelegate> OnTileSelect;
    std::vector<TileDelegate> OnTileEnable;

    bool m_PagedScrolling = true;
    bool m_ShuffleTiles = false;
    float m_Spacing = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Drives the carousel by itself once touches were started with a delay.
    void Update() override;

private:
    ENGINE_TYPE_ACCESS(Scroller);

    void ApplyScroll();
    Engine::Transform* TileAt(int index);
    float TouchWorldX(const Engine::Vector2& screenPoint);
    void Raise(std::vector<TileDelegate>& handlers, Engine::Transform* tile);
    void PlaySound(const char* name);

    Engine::Ref<Engine::Transform> m_TileContainer;
    Engine::Ref<Engine::Transform> m_LeftBound;
    Engine::Ref<Engine::Transform> m_RightBound;
    Engine::Ref<PelkAudio::AudioSet> m_Audio;
    Engine::Ref<Engine::Camera> m_Camera;

    std::vector<TileInfo> m_Tiles;
    bool m_TilesBuilt = false;
    float m_Width = 0;
    float m_Scroll = 0;
    float m_TargetScroll = 0;
    float m_ScrollSpeed = 0;
    PelkTouch::TouchPtr m_Touch;
    bool m_IsAcceptingTouches = false;
    PelkAudio::AudioPlayer* m_ScrollLoop = nullptr;
    // Frame time counted by the self-driven update until touches are accepted; negative when not waiting.
    float m_AcceptDelay = -1;
    bool m_SelfUpdating = false;
};

} // namespace Aerivo::Utility
