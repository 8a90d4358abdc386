#pragma once

#include "engine/core/Object.h"

#include <string>

namespace Engine {

// The contents of a text file (.txt, .json, .csv, .xml, .bytes...) as it is on disk.
class TextAsset : public Object {
public:
    TextAsset() = default;
    explicit TextAsset(std::string text) : m_Text(std::move(text)) {}

    const std::string& Text() const { return m_Text; }
    // The same bytes (the file is not decoded).
    const std::string& Bytes() const { return m_Text; }

private:
    std::string m_Text;
};

} // namespace Engine
