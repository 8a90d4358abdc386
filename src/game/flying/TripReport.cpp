#include "src/game/flying/TripReport.h"

#include "src/game/flying/FlyingSceneController.h"
#include "src/game/flying/PlaneController.h"
#include "src/game/moments/MomentManager.h"

#include "engine/core/Time.h"
#include "engine/data/EnumName.h"

#include <algorithm>
#include <utility>

namespace Aerivo::Flying {

void TripReport::Update() {
    FlyingSceneController* scene = FlyingSceneController::Current();
    if (scene != m_Scene) {
        m_SceneChanges = {};
        m_SceneStatesEntered.clear();
        m_ToldEarly.clear();
        if (scene) {
            m_SceneChanges = scene->OnSceneStateDidChange().Add(
                [this](FlyingSceneState left, FlyingSceneState entered) { OnSceneStateDidChange(left, entered); });
            m_SceneState = scene->State();
            Write("flying state " + Engine::EnumName(m_SceneState, "Unknown"));
        }
    } else if (scene) {
        for (const FlyingSceneState entered : std::exchange(m_SceneStatesEntered, {})) {
            if (entered == m_SceneState) continue;
            m_SceneState = entered;
            Write("flying state " + Engine::EnumName(m_SceneState, "Unknown"));
        }
    }
    m_Scene = scene;

    PlaneController* plane = PlaneController::Current();
    if (plane && (plane != m_Plane || plane->State() != m_PlaneState)) {
        m_PlaneState = plane->State();
        Write("plane state " + Engine::EnumName(m_PlaneState, "Unknown"));
    }
    m_Plane = plane;

    UpdateMoments(Moments::MomentManager::Instance());
}

void TripReport::OnSceneStateDidChange(FlyingSceneState left, FlyingSceneState entered) {
    // A change made while the scene reacts to entering a state is announced before that state's own: the state
    // it left is told first, and the earlier change, announced after, is then told already.
    if (!m_ToldEarly.empty() && m_ToldEarly.back() == entered) {
        m_ToldEarly.pop_back();
        return;
    }
    const FlyingSceneState last = m_SceneStatesEntered.empty() ? m_SceneState : m_SceneStatesEntered.back();
    if (last != left) {
        m_SceneStatesEntered.push_back(left);
        m_ToldEarly.push_back(left);
    }
    m_SceneStatesEntered.push_back(entered);
}

void TripReport::UpdateMoments(Moments::MomentManager* manager) {
    if (manager != m_Moments) m_MomentsTold.clear();
    m_Moments = manager;
    if (!manager) return;
    for (const auto& [kind, moments] : manager->Moments()) {
        size_t& told = m_MomentsTold[kind];
        // Moments of a kind only grow during a trip; fewer means a new trip began.
        if (moments.size() < told) told = 0;
        for (; told < moments.size(); ++told)
            Write("moment " + kind);
    }
    // Kinds the manager no longer holds were cleared with its trip.
    std::erase_if(m_MomentsTold, [manager](const auto& entry) {
        const auto& table = manager->Moments();
        return std::none_of(table.begin(), table.end(), [&](const auto& kind) { return kind.first == entry.first; });
    });
}

void TripReport::Write(const std::string& what) {
    if (m_Writer) m_Writer("aerivo: " + what + " (frame " + std::to_string(Engine::Time::FrameCount()) + ")");
}

} // namespace Aerivo::Flying
