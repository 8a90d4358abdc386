#pragma once

#include "engine/render/ShaderPropertySet.h"

#include <string_view>

namespace Engine {

// Per-renderer overrides of material values, so one shared material can be drawn with different
// colours or textures. A renderer keeps a copy of the block it is given.
class MaterialPropertyBlock {
public:
    void SetColor(std::string_view name, const Color& value);
    void SetColor(int id, const Color& value) { m_Values.SetColor(id, value); }
    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value) { m_Values.SetFloat(id, value); }
    void SetTexture(std::string_view name, Asset<Texture> value);
    void SetTexture(int id, Asset<Texture> value) { m_Values.SetTexture(id, std::move(value)); }
    // Unset values read as clear black, 0 and null.
    Color GetColor(std::string_view name) const;
    Color GetColor(int id) const { return m_Values.FindColor(id).value_or(Color()); }
    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const { return m_Values.FindFloat(id).value_or(0.0f); }
    Asset<Texture> GetTexture(std::string_view name) const;
    Asset<Texture> GetTexture(int id) const { return m_Values.FindTexture(id).value_or(nullptr); }
    bool IsEmpty() const { return m_Values.Empty(); }
    void Clear() { m_Values.Clear(); }

    const ShaderPropertySet& Values() const { return m_Values; }

private:
    ShaderPropertySet m_Values;
};

} // namespace Engine
