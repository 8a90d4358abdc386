#pragma once

namespace Engine {

// Single: the loaded scene replaces every other loaded scene (their objects are destroyed) and becomes the
// active scene. Additive: it is added to the loaded scenes; the active scene stays.
enum class LoadSceneMode { Single, Additive };

} // namespace Engine
