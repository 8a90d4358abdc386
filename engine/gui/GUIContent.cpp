/*
 * Holds the one shared empty content, built on first use.
 */
#include "engine/gui/GUIContent.h"

#include "engine/render/Texture2D.h"

namespace Engine {

const GUIContent& GUIContent::None() {
    static const GUIContent none;
    return none;
}

} // namespace Engine
