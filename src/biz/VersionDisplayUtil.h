#pragma once

#include "engine/core/Behaviour.h"
#include "engine/gui/GUIStyle.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

#include <nlohmann/ordered_map.hpp>

#include <optional>
#include <string>

namespace PelkBiz {

// The hidden version overlay: three or more fingers held on the screen for 3 s show the app's version in a box
// at the top of the screen for 10 s (tracked as "Display Version"). When the build carries a build manifest, a
// tap on the version line unfolds its entries below it and keeps the box at least 20 s. Both waits follow game
// time.
class VersionDisplayUtil : public Engine::Behaviour {
public:
    using BuildInfo = nlohmann::ordered_map<std::string, std::string>;

    static constexpr int MinTouchCount = 3;
    static constexpr int TouchDuration = 3;
    static constexpr int DisplayDuration = 10;
    // Seconds the box stays, at least, once the manifest is unfolded.
    static constexpr float ExtendedInfoDuration = 20;
    // The build manifest: a text asset in the built-in resources holding a JSON object of texts.
    static constexpr const char* BuildManifestPath = "BuildManifest";

    bool Display = false;
    std::string VersionText;
    // The build manifest's entries, in the file's order; none without a readable manifest.
    std::optional<BuildInfo> CloudBuildInfo;
    // Game seconds at which the box hides.
    float DisplayExpiryTime = 0;
    bool ShowExtendedInfo = false;

    bool HasExtendedInfo() const { return CloudBuildInfo.has_value(); }
    // Whether a hold of the fingers is under way (or has shown the box and the fingers are still down).
    bool IsHolding() const { return m_TouchingCoroutine.has_value(); }

    // Keeps the box at least `seconds` of game time from now; never shortens it.
    void ExtendDisplayExpiryTime(float seconds);

    // The label style of the GUI skin at 24, bold; at 18; and that one italic, aligned middle right with a right
    // margin of at least 10. Made on first use.
    const Engine::GUIStyle& VersionStyle();
    const Engine::GUIStyle& CloudBuildStyle();
    const Engine::GUIStyle& CloudBuildRightStyle();

    // The manifest's text as a dictionary of texts; none, with the fault logged, when it is not one.
    static std::optional<BuildInfo> ParseBuildInfo(const std::string& text);

protected:
    void Start() override;
    void Update() override;
    void OnGUI() override;

private:
    Engine::Routine HoldRoutine();
    Engine::Routine DisplayRoutine();

    std::optional<Engine::GUIStyle> m_VersionStyle;
    std::optional<Engine::GUIStyle> m_CloudBuildStyle;
    std::optional<Engine::GUIStyle> m_CloudBuildRightStyle;
    std::optional<Engine::RoutineHandle> m_TouchingCoroutine;
};

} // namespace PelkBiz
