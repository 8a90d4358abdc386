/*
 * Hooks immersive mode into the scene navigator, whose will-navigate event then leads to a static
 * plug-in call with the current activity.
 */
#include "src/biz/ImmersiveModeUtil.h"

#include "src/navigation/SceneNavigator.h"

#include "engine/native/NativePlugins.h"

namespace PelkBiz {

namespace {

// Tags the shared handler, so a second registration replaces the first.
const char s_HandlerTag = 0;

} // namespace

void ImmersiveModeUtil::RegisterWithSceneNavigator() {
    PelkNavigation::SceneNavigator* navigator = PelkNavigation::SceneNavigator::Instance();
    if (!navigator) return;
    // The removal must come first: after the Add it would also take away the handler just
    // registered, since both share the tag.
    navigator->OnWillNavigateToScene().RemoveAll(&s_HandlerTag);
    navigator->OnWillNavigateToScene().Add(&s_HandlerTag,
                                           [](PelkNavigation::SceneController*) { ActivateImmersiveMode(); });
}

void ImmersiveModeUtil::ActivateImmersiveMode() {
    Engine::NativePlugins& plugins = Engine::NativePlugins::Get();
    plugins.CallStatic(PluginClass, PluginMethod, {plugins.CurrentActivity()});
}

} // namespace PelkBiz
