#pragma once

#include "engine/data/SettingsAsset.h"
#include "engine/data/TypeDeclaration.h"

#include <string>

namespace PelkLocalization {

// A key with its default text, for text components that look their text up by key.
class LocalizedStringDefinition : public Engine::SettingsAsset {
    ENGINE_TYPE_ACCESS(LocalizedStringDefinition);

public:
    const std::string& Key() const { return m_Key; }
    const std::string& DefaultValue() const { return m_DefaultValue; }

private:
    std::string m_Key;
    std::string m_DefaultValue;
};

} // namespace PelkLocalization
