#pragma once

namespace PelkBiz {

// Immersive full screen through the maker's plug-in, applied again before every scene change.
class ImmersiveModeUtil {
public:
    static constexpr const char* PluginClass = "com.tovrel.pelkbiz.Immersive";
    static constexpr const char* PluginMethod = "activateImmersiveMode";

    // When the scene navigator exists: one shared handler on its will-navigate event (subscribing again replaces
    // it), which calls ActivateImmersiveMode.
    static void RegisterWithSceneNavigator();
    // Asks the plug-in, given the current activity.
    static void ActivateImmersiveMode();
};

} // namespace PelkBiz
