#pragma once

#include "src/game/PlaneType.h"
#include "src/touch/ISingleTouchObserver.h"

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/TypeDeclaration.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
class Collider2D;
class GameObject;
class Object;
class Transform;
} // namespace Engine

namespace PelkAudio {
class AudioSet;
}

namespace Aerivo::Flying {
class FlyingSceneController;
class HangarPlane;
class PlaneSpawnConfig;
class PlaneSpawnSet;
} // namespace Aerivo::Flying

namespace Aerivo::UI {
class Button;
}

namespace Aerivo::Utility {
class Scroller;
}

namespace Aerivo::Terrain {

// The airport building at the start of the runway, where every trip begins and ends. Its hangar door opens onto a
// looping carousel of display models; the child scrolls and picks one, the choice goes into the trip record, the
// plane spawner puts the real plane where its model stood, and the door closes behind it. Before take-off a tap on
// the building opens the hangar again. The runway controller places it by its left and right ends.
class Airport : public Engine::Behaviour, public PelkTouch::ISingleTouchObserver {
public:
    enum class AirportState : int32_t {
        Unknown = 0,
        Waiting = 1,       // closed; the building can be tapped
        InHangar = 2,      // open; the carousel takes touches
        LeavingHangar = 3, // a plane was chosen and is being brought out
    };

    // One display model of the open carousel.
    struct HangarPlaneData {
        Aerivo::PlaneType PlaneType = Aerivo::PlaneType::Unknown;
        std::string ResourcePath;                     // of the model's template; empty without one
        Engine::Asset<Engine::GameObject> Prefab;     // none until loaded
        Engine::Ref<Flying::HangarPlane> HangarPlane; // none until spawned

        static HangarPlaneData From(const Flying::PlaneSpawnConfig& config);
    };

    // The airport whose hangar is open, or none.
    static Airport* ActiveHangar();

    // Opens the hangar ("Open", then InHangar) when the flying scene agrees to enter it.
    virtual void EnterHangar();

    virtual PelkAudio::AudioSet* Audio();
    virtual Engine::Transform* BasePlanePosition() const { return m_BasePlanePosition.Get(); }
    virtual UI::Button* Button();
    virtual float DoorTime() const { return m_DoorTime; }
    virtual Engine::Transform* DoorTransform() const { return m_DoorTransform.Get(); }
    virtual Engine::Transform* DoorTransformDown() const { return m_DoorTransformDown.Get(); }
    virtual Engine::Transform* DoorTransformUp() const { return m_DoorTransformUp.Get(); }
    virtual Flying::PlaneSpawnSet* HangarPlaneSet() const { return m_HangarPlaneSet.get(); }
    virtual Engine::Transform* Interior() const { return m_Interior.Get(); }
    virtual Engine::Transform* InteriorCameraPosition() const { return m_InteriorCameraPosition.Get(); }
    virtual float LoadingOffset() const { return m_LoadingOffset; }
    // Its right end (position x + SizeX().y); setting it moves the airport so that the right end lies there.
    virtual float MaxX();
    virtual void SetMaxX(float x);
    // Its left end (position x + SizeX().x); setting it moves the airport so that the left end lies there.
    virtual float MinX();
    virtual void SetMinX(float x);
    virtual float PlaneSpacing() const { return m_PlaneSpacing; }
    virtual Flying::FlyingSceneController* Scene();
    // x: the offset of the left end from the position (negative); y: that of the right end.
    virtual Engine::Vector2 SizeX() const { return m_SizeX; }
    virtual void SetSizeX(const Engine::Vector2& size) { m_SizeX = size; }
    virtual Engine::Collider2D* TouchCollider();
    virtual int TouchPriority() const { return m_TouchPriority; }
    virtual Engine::Transform* Transform();
    virtual Engine::Transform* UI() const { return m_UI.Get(); }

    // The shared state pattern: setting the state it holds does nothing; otherwise the will-change hook runs, the
    // value and the game time are stored and the did-change hook runs. Set only by the airport itself.
    virtual AirportState State() const { return m_State; }
    virtual void SetState(AirportState state);
    virtual float StateStartTime() const { return m_StateStartTime; }
    virtual void SetStateStartTime(float time) { m_StateStartTime = time; }
    // Game time since the state was entered.
    virtual float StateTime() const;

    // The carousel while the hangar is open (or its door still moving), its list and the chosen entry.
    Utility::Scroller* Scroller() const;
    const std::vector<HangarPlaneData>* HangarPlanes() const { return m_HangarPlanes ? &*m_HangarPlanes : nullptr; }
    int SelectedPlaneIndex() const { return m_SelectedPlaneIndex; }
    Aerivo::PlaneType OriginalPlane() const { return m_OriginalPlane; }
    bool OriginalPlaneFlipped() const { return m_OriginalPlaneFlipped; }

    // A tap on the building opens the hangar; claimed only while it is closed and the passengers board.
    bool OnTouchBegan(PelkTouch::Touch& touch) override;
    void OnTouchMoved(PelkTouch::Touch& touch) override;
    void OnTouchEnded(PelkTouch::Touch& touch) override;
    void OnTouchCancelled(PelkTouch::Touch& touch) override;

    // The carousel chose a tile: the plane whose display model it is leaves the hangar.
    void OnScrollerSelect(Engine::Transform* tile);
    // The choose button: the carousel chooses the model nearest the middle.
    void OnButtonPressed(Engine::Object* reference);

    // The authoring defaults: the extent of its renderers (x, in its own space, of all of them, inactive ones
    // included; a renderer without size counts as its position; none at all: its own position), priority 20,
    // the first 2D collider and audio set among its children, door time 0.5, plane spacing 0.25.
    virtual void Reset();

    // The swap-with-any shuffle: each place in turn swaps with a uniformly random one (itself included).
    template <class T> static void Shuffle(std::vector<T>* list);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    virtual void OnStateWillChange(AirportState oldState, AirportState newState);
    virtual void OnStateDidChange(AirportState oldState, AirportState newState);

private:
    ENGINE_TYPE_ACCESS(Airport);

    void InitializeScroller();
    Flying::HangarPlane* SpawnHangarPlane(HangarPlaneData& data);
    void UpdateDoor();
    void UpdateInterior();
    void DestroyScroller();
    bool TouchHitsCollider(const PelkTouch::Touch& touch);

    Engine::Vector2 m_SizeX;
    int m_TouchPriority = 20;
    Engine::Ref<Engine::Collider2D> m_TouchCollider;
    Engine::Ref<Engine::Transform> m_DoorTransform;
    Engine::Ref<Engine::Transform> m_DoorTransformDown;
    Engine::Ref<Engine::Transform> m_DoorTransformUp;
    Engine::Ref<Engine::Transform> m_DoorTransformLeft;
    Engine::Ref<Engine::Transform> m_DoorTransformRight;
    float m_DoorTime = 0.5f;
    Engine::Ref<Engine::Transform> m_Interior;
    Engine::Ref<Engine::Transform> m_UI;
    Engine::Ref<Engine::Transform> m_InteriorCameraPosition;
    Engine::Asset<Flying::PlaneSpawnSet> m_HangarPlaneSet;
    Engine::Ref<Engine::Transform> m_BasePlanePosition;
    float m_PlaneSpacing = 0.25f;
    float m_LoadingOffset = 0;
    Engine::Ref<PelkAudio::AudioSet> m_Audio;
    Engine::Ref<UI::Button> m_Button;

    Engine::Ref<Engine::Transform> m_Transform;
    AirportState m_State = AirportState::Unknown;
    float m_StateStartTime = 0;
    Engine::Vector3 m_DoorVelocity;
    Aerivo::PlaneType m_OriginalPlane = Aerivo::PlaneType::Unknown;
    bool m_OriginalPlaneFlipped = false;
    // None until the hangar opens; kept until its door has closed again.
    std::optional<std::vector<HangarPlaneData>> m_HangarPlanes;
    int m_SelectedPlaneIndex = 0;
    Engine::Ref<Utility::Scroller> m_Scroller;
};

template <class T> void Airport::Shuffle(std::vector<T>* list) {
    if (!list || list->size() < 2) return;
    const int count = static_cast<int>(list->size());
    for (int i = 0; i < count; ++i) {
        const int j = Engine::Random::Range(0, count);
        if (j != i) std::swap((*list)[static_cast<size_t>(i)], (*list)[static_cast<size_t>(j)]);
    }
}

} // namespace Aerivo::Terrain
