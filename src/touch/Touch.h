#pragma once

#include "src/touch/ITouch.h"
#include "src/touch/TouchPhase.h"

#include "engine/core/math/Vector2.h"

#include <memory>
#include <span>

namespace PelkTouch {

// One finger (or the mouse) from the frame it goes down until the frame after its end. Only the dispatcher
// and the handlers change it; observers read it, and may keep it through shared_from_this().
class Touch : public ITouch, public std::enable_shared_from_this<Touch> {
public:
    // Stamped with the current game time.
    Touch();

    TouchPhase Phase() const override { return m_Phase; }
    void SetPhase(TouchPhase phase) { m_Phase = phase; }
    Engine::Vector2 Position() const override { return m_Position; }
    // Clamps to the screen; the first set also fixes the initial position, later ones keep the largest
    // distance ever reached from it.
    void SetPosition(const Engine::Vector2& position);

    float DistanceMovedInPixels() const { return m_DistanceMovedInPixels; }
    void SetDistanceMovedInPixels(float pixels) { m_DistanceMovedInPixels = pixels; }
    float MaxDistanceFromInitialPosition() const { return m_DistanceMovedInPixels; }
    // -1 (logged) when the screen does not report its density.
    float DistanceMovedInInches() const;
    bool HasEverBeenBound() const { return m_HasEverBeenBound; }
    void SetHasEverBeenBound(bool bound) { m_HasEverBeenBound = bound; }
    // The engine's finger id; -1 for the mouse.
    int Identifier() const { return m_Identifier; }
    void SetIdentifier(int identifier) { m_Identifier = identifier; }
    Engine::Vector2 InitialPosition() const { return m_InitialPosition; }
    void SetInitialPosition(const Engine::Vector2& position) { m_InitialPosition = position; }
    bool IsBound() const { return m_IsBound; }
    void SetIsBound(bool bound) { m_IsBound = bound; }
    bool IsInitialized() const { return m_IsInitialized; }
    void SetIsInitialized(bool initialized) { m_IsInitialized = initialized; }
    Engine::Vector2 PreviousPosition() const { return m_PreviousPosition; }
    void SetPreviousPosition(const Engine::Vector2& position) { m_PreviousPosition = position; }
    float Timestamp() const { return m_Timestamp; }
    void SetTimestamp(float seconds) { m_Timestamp = seconds; }
    // Pixels per second over the last frame.
    Engine::Vector2 Velocity() const { return m_Velocity; }
    void SetVelocity(const Engine::Vector2& velocity) { m_Velocity = velocity; }

    // Game seconds since the record was made, never below 0.
    float Duration() const;
    bool IsTap() const;

    bool IsBegan() const { return m_Phase == TouchPhase::Began; }
    bool IsMoved() const { return m_Phase == TouchPhase::Moved; }
    bool IsStationary() const { return m_Phase == TouchPhase::Stationary; }
    bool IsEnded() const { return m_Phase == TouchPhase::Ended; }
    bool IsCancelled() const { return m_Phase == TouchPhase::Cancelled; }
    bool IsBeganOrMoved() const { return static_cast<int>(m_Phase) < 2; }
    bool IsMovedOrStationary() const { return IsMoved() || IsStationary(); }
    bool IsCancelledOrEnded() const { return IsEnded() || IsCancelled(); }

private:
    Engine::Vector2 m_Position;
    float m_DistanceMovedInPixels = 0.0f;
    bool m_HasEverBeenBound = false;
    int m_Identifier = 0;
    Engine::Vector2 m_InitialPosition;
    bool m_IsBound = false;
    bool m_IsInitialized = false;
    TouchPhase m_Phase = TouchPhase::Began;
    Engine::Vector2 m_PreviousPosition;
    float m_Timestamp = 0.0f;
    Engine::Vector2 m_Velocity;
};

using TouchPtr = std::shared_ptr<Touch>;
// The records of one phase as handlers and multi-touch observers see them.
using TouchSpan = std::span<const TouchPtr>;

} // namespace PelkTouch
