/*
 * Keeps colours, floats and textures in three separate flat lists of id and value pairs. The
 * setters go through Put and the finders through Find, both of which search a list from the front.
 * The lists are independent, so one id may hold a value in each of them.
 */
#pragma once

#include "engine/core/Asset.h"
#include "engine/core/math/Color.h"

#include <optional>
#include <utility>
#include <vector>

namespace Engine {

class Texture;

// Named values by property id: what a material holds and what a property block overrides.
class ShaderPropertySet {
public:
    void SetColor(int id, const Color& value) { Put(m_Colors, id, value); }
    void SetFloat(int id, float value) { Put(m_Floats, id, value); }
    void SetTexture(int id, Asset<Texture> value) { Put(m_Textures, id, std::move(value)); }
    std::optional<Color> FindColor(int id) const { return Find(m_Colors, id); }
    std::optional<float> FindFloat(int id) const { return Find(m_Floats, id); }
    // Set to null counts as set (it hides the material's texture in a block).
    std::optional<Asset<Texture>> FindTexture(int id) const { return Find(m_Textures, id); }
    // Tests whether a value is present, not what it is, so a stored 0.0f or null texture still
    // counts.
    bool Has(int id) const { return FindColor(id) || FindFloat(id) || FindTexture(id); }
    bool Empty() const { return m_Colors.empty() && m_Floats.empty() && m_Textures.empty(); }
    void Clear() {
        m_Colors.clear();
        m_Floats.clear();
        m_Textures.clear();
    }

private:
    template <class T> static void Put(std::vector<std::pair<int, T>>& list, int id, T value) {
        // Replacing in place keeps an id at most once per list, so Find can stop at its first
        // match.
        for (auto& entry : list)
            if (entry.first == id) {
                entry.second = std::move(value);
                return;
            }
        list.emplace_back(id, std::move(value));
    }
    template <class T> static std::optional<T> Find(const std::vector<std::pair<int, T>>& list, int id) {
        for (const auto& entry : list)
            if (entry.first == id) return entry.second;
        // An empty optional tells an id that was never set from one that holds zero.
        return std::nullopt;
    }

    std::vector<std::pair<int, Color>> m_Colors;
    std::vector<std::pair<int, float>> m_Floats;
    std::vector<std::pair<int, Asset<Texture>>> m_Textures;
};

} // namespace Engine
