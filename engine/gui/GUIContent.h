#pragma once

#include "engine/core/Asset.h"

#include <string>

namespace Engine {

class Texture2D;

// What a control shows: a text, an image (drawn left of the text) and a tooltip. Plain value; copy freely.
class GUIContent {
public:
    GUIContent() = default;
    GUIContent(std::string value) : text(std::move(value)) {}   // NOLINT: texts convert to contents
    GUIContent(const char* value) : text(value ? value : "") {} // NOLINT
    GUIContent(std::string value, Asset<Texture2D> picture, std::string tip = {})
        : text(std::move(value)), image(std::move(picture)), tooltip(std::move(tip)) {}

    // The empty content (no text, no image).
    static const GUIContent& None();

    std::string text;
    Asset<Texture2D> image;
    std::string tooltip;
};

} // namespace Engine
