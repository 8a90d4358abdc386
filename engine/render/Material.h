#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Object.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderPropertySet.h"

#include <string>
#include <string_view>

namespace Engine {

class Texture;

// A shader name and its values. What the renderer does with them:
//   colour = vertex colour x "_Color" (white unless set) x 2 x "_TintColor" (0.5 grey unless set),
//   times the "_MainTex" texel at the vertex uv when a texture is set;
//   blending by alpha, except for shaders whose name contains "Opaque" (they overwrite); the bend and wave
//   shaders (Shader) also move the vertices. A renderer's property block overrides every value it holds.
// The default material ("Unlit/VertexColor") shows the vertex colours as they are.
class Material : public Object {
public:
    explicit Material(std::string shaderName = Shader::DefaultName);
    // A copy is a new material with the same shader and values.
    Material(const Material& other);

    static Asset<Material> Create(std::string shaderName = Shader::DefaultName);
    static Asset<Material> Create(const Material& original);
    // The shared vertex-colour material of the running engine.
    static const Asset<Material>& DefaultVertexColor();

    const std::string& ShaderName() const { return m_ShaderName; }
    void SetShaderName(std::string name) { m_ShaderName = std::move(name); }
    bool BlendsByAlpha() const;

    // "_Color"
    Color GetColor() const;
    void SetColor(const Color& color);
    // "_MainTex"
    Asset<Texture> MainTexture() const;
    void SetMainTexture(Asset<Texture> texture);

    void SetColor(std::string_view name, const Color& value);
    void SetColor(int id, const Color& value) { m_Values.SetColor(id, value); }
    // Unset colours read white for "_Color", 0.5 grey for "_TintColor", clear black otherwise.
    Color GetColor(std::string_view name) const;
    Color GetColor(int id) const;
    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value) { m_Values.SetFloat(id, value); }
    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const { return m_Values.FindFloat(id).value_or(0.0f); }
    void SetTexture(std::string_view name, Asset<Texture> value);
    void SetTexture(int id, Asset<Texture> value) { m_Values.SetTexture(id, std::move(value)); }
    Asset<Texture> GetTexture(std::string_view name) const;
    Asset<Texture> GetTexture(int id) const { return m_Values.FindTexture(id).value_or(nullptr); }
    // True for values that were set, for the built-in "_Color", "_TintColor" and "_MainTex" and for what the
    // shader declares ("_Bend" of the bend shader...).
    bool HasProperty(std::string_view name) const;
    bool HasProperty(int id) const;

    // Makes this the material of the immediate drawing that follows (GL, Graphics::DrawMeshNow).
    bool SetPass(int pass = 0);

    const ShaderPropertySet& Values() const { return m_Values; }

    static int ColorId();
    static int TintColorId();
    static int MainTexId();

private:
    std::string m_ShaderName;
    ShaderPropertySet m_Values;
};

} // namespace Engine
