/*
 * Stores a shader name and a set of property values keyed by integer id. The overloads taking a
 * name turn it into an id first, and the colour and main texture shortcuts use ids cached here, so
 * both routes reach the same values. Drawing state is touched only by SetPass, which makes this
 * the subsystem's current material.
 */
#include "engine/render/Material.h"
#include "engine/data/Reflect.h"

#include "engine/render/RenderSubsystem.h"
#include "engine/render/Texture.h"

namespace Engine {

int Material::ColorId() {
    // The name is looked up on the first call only; later calls reuse the id.
    static const int id = Shader::PropertyToID("_Color");
    return id;
}

int Material::TintColorId() {
    static const int id = Shader::PropertyToID("_TintColor");
    return id;
}

int Material::MainTexId() {
    static const int id = Shader::PropertyToID("_MainTex");
    return id;
}

Material::Material(std::string shaderName) : m_ShaderName(std::move(shaderName)) {
    // A new material is named after its shader. The copy constructor below does not do this and
    // leaves the name to Object.
    m_Name = m_ShaderName;
}

Material::Material(const Material& other) : Object(other), m_ShaderName(other.m_ShaderName), m_Values(other.m_Values) {}

Asset<Material> Material::Create(std::string shaderName) {
    return std::make_shared<Material>(std::move(shaderName));
}

Asset<Material> Material::Create(const Material& original) {
    return std::make_shared<Material>(original);
}

const Asset<Material>& Material::DefaultVertexColor() {
    return RenderSubsystem::Current().DefaultMaterial();
}

bool Material::BlendsByAlpha() const {
    // The shader name alone decides. The search is case-sensitive and matches anywhere, so a name
    // containing "Opaque" turns blending off and one containing "opaque" does not.
    return m_ShaderName.find("Opaque") == std::string::npos;
}

Color Material::GetColor() const {
    return GetColor(ColorId());
}

void Material::SetColor(const Color& color) {
    SetColor(ColorId(), color);
}

Asset<Texture> Material::MainTexture() const {
    return GetTexture(MainTexId());
}

void Material::SetMainTexture(Asset<Texture> texture) {
    SetTexture(MainTexId(), std::move(texture));
}

void Material::SetColor(std::string_view name, const Color& value) {
    SetColor(Shader::PropertyToID(name), value);
}

Color Material::GetColor(std::string_view name) const {
    return GetColor(Shader::PropertyToID(name));
}

Color Material::GetColor(int id) const {
    // A value that was set wins over the defaults below. Unset, the main colour is white, which
    // leaves a multiplied colour unchanged, and the tint is half grey at half alpha.
    if (auto value = m_Values.FindColor(id)) return *value;
    if (id == ColorId()) return Color::White();
    if (id == TintColorId()) return Color(0.5f, 0.5f, 0.5f, 0.5f);
    return Color();
}

void Material::SetFloat(std::string_view name, float value) {
    SetFloat(Shader::PropertyToID(name), value);
}

float Material::GetFloat(std::string_view name) const {
    return GetFloat(Shader::PropertyToID(name));
}

void Material::SetTexture(std::string_view name, Asset<Texture> value) {
    SetTexture(Shader::PropertyToID(name), std::move(value));
}

Asset<Texture> Material::GetTexture(std::string_view name) const {
    return GetTexture(Shader::PropertyToID(name));
}

bool Material::HasProperty(std::string_view name) const {
    return HasProperty(Shader::PropertyToID(name));
}

bool Material::HasProperty(int id) const {
    // The three built-in properties count as present even when never set. Any other id needs a
    // stored value or a declaration by the shader.
    return id == ColorId() || id == TintColorId() || id == MainTexId() || m_Values.Has(id) ||
           Shader::Declares(m_ShaderName, id);
}

bool Material::SetPass(int pass) {
    (void)pass;
    // Immediate draws use the material set last, so this must come before the GL or DrawMeshNow
    // calls it is meant for.
    RenderSubsystem::Current().SetPassMaterial(this);
    return true;
}

} // namespace Engine

// Only the link to the base type is registered here, not the shader name or the property values.
ENGINE_TYPE(Engine::Material, "Engine.Material") {
    type.Base<Engine::Object>();
}
