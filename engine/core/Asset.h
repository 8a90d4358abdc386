#pragma once

#include <memory>

namespace Engine {

// A strong handle to a loaded asset (a mesh, a texture, a clip, a settings asset...). Assets are shared:
// every holder of a handle keeps the asset loaded, and the release of unused assets frees those that no
// holder outside the asset cache references. Assets made by code are held the same way.
template <class T> using Asset = std::shared_ptr<T>;

} // namespace Engine
