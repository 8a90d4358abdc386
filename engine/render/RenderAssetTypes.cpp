/*
 * Turns the bytes of mesh, material and image files into engine assets. Static initialisation ties
 * each file extension to one of three loaders. The two JSON loaders parse without exceptions, then
 * walk the tree with small readers that carry the JSON path along and throw MeshReadError at the
 * first bad value; the loader catches it and returns a result that holds only the message. The
 * image loader decodes first and then applies optional sidecar settings, where an unknown mode is
 * logged and does not fail the load.
 */
#include "engine/render/RenderAssetTypes.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/data/AssetDatabase.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/render/Texture2D.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Engine {

namespace {

using Json = nlohmann::json;

// The lambda runs for its side effect during static initialisation; the constant only gives it a
// place to run, and since nothing reads it, it is marked maybe_unused.
[[maybe_unused]] const bool s_LoadersRegistered = [] {
    AssetDatabase::RegisterLoader(".mesh", &RenderAssetTypes::LoadMesh);
    // The loader is not told which of these extensions matched, so the image format has to come
    // from the bytes.
    for (const char* extension : {".png", ".jpg", ".jpeg"})
        AssetDatabase::RegisterLoader(extension, &RenderAssetTypes::LoadImage);
    AssetDatabase::RegisterLoader(".mat", &RenderAssetTypes::LoadMaterial);
    return true;
}();

// Reading stops at the first bad value; the message names its JSON path.
struct MeshReadError {
    std::string message;
};

// Integers convert to float, while booleans, strings and null are refused. The type is tested
// first because get on another type would throw a library exception that the loaders do not catch.
float Number(const Json& value, const std::string& path) {
    if (!value.is_number()) throw MeshReadError{path + ": expected a number"};
    return value.get<float>();
}

// Both bounds are inclusive, so 2 and 2 demand exactly two numbers. Callers may index up to least
// without a further check and look at the size for the optional rest. A bad element is reported by
// its own place, such as $.vertices[3][1].
std::vector<float> Numbers(const Json& value, size_t least, size_t most, const std::string& path) {
    if (!value.is_array() || value.size() < least || value.size() > most)
        throw MeshReadError{Format("{0}: expected an array of {1} to {2} numbers", path, static_cast<int>(least),
                                   static_cast<int>(most))};
    std::vector<float> numbers;
    for (size_t i = 0; i < value.size(); ++i)
        numbers.push_back(Number(value[i], Format("{0}[{1}]", path, i)));
    return numbers;
}

// A missing key and an explicit null both give a null pointer, which callers treat as an empty
// list. The pointer leads into the parsed document, so it is good only while that document lives.
const Json* ArrayField(const Json& mesh, const char* key, const std::string& path) {
    auto found = mesh.find(key);
    if (found == mesh.end() || found->is_null()) return nullptr;
    if (!found->is_array()) throw MeshReadError{path + "." + key + ": expected an array"};
    return &*found;
}

// Text gives bytes divided by 255, so "#FF8000" becomes 1, 128/255 and 0 with alpha 1. An array is
// taken as it stands, without limiting its numbers to 0..1.
Color ReadColor(const Json& value, const std::string& path) {
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        // The digits must be checked before std::stoi sees them: it would throw a standard
        // exception for other characters, and the loaders catch only MeshReadError. The length
        // test comes first so that text[0] exists.
        const bool shape = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                           text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!shape) throw MeshReadError{path + ": expected \"#RRGGBB\" or \"#RRGGBBAA\""};
        auto channel = [&](size_t at) {
            return static_cast<float>(std::stoi(text.substr(at, 2), nullptr, 16)) / 255.0f;
        };
        return Color(channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f);
    }
    const std::vector<float> c = Numbers(value, 3, 4, path);
    return Color(c[0], c[1], c[2], c.size() == 4 ? c[3] : 1.0f);
}

// Vertices are read first because the other lists are checked against their count. Every list is
// optional, so an object without any of them still yields a mesh with no geometry.
Asset<Mesh> ReadMesh(const Json& mesh, const std::string& path, const std::string& name) {
    if (!mesh.is_object()) throw MeshReadError{path + ": expected an object"};
    std::vector<Vector3> vertices;
    if (const Json* list = ArrayField(mesh, "vertices", path))
        for (size_t i = 0; i < list->size(); ++i) {
            const std::vector<float> v = Numbers((*list)[i], 2, 3, Format("{0}.vertices[{1}]", path, i));
            vertices.emplace_back(v[0], v[1], v.size() == 3 ? v[2] : 0.0f);
        }
    std::vector<int> triangles;
    if (const Json* list = ArrayField(mesh, "triangles", path)) {
        for (size_t i = 0; i < list->size(); ++i) {
            const Json& index = (*list)[i];
            // The comparison is made in 64 bits before the index is narrowed to int, so a huge
            // number cannot wrap round into the valid range.
            if (!index.is_number_integer() || index.get<int64_t>() < 0 ||
                index.get<int64_t>() >= static_cast<int64_t>(vertices.size()))
                throw MeshReadError{Format("{0}.triangles[{1}]: expected a vertex index below {2}", path, i,
                                           static_cast<int>(vertices.size()))};
            triangles.push_back(index.get<int>());
        }
        // Each triangle takes three indices: 6 entries make two triangles, 4 are refused, and an
        // empty list passes.
        if (triangles.size() % 3 != 0) throw MeshReadError{path + ".triangles: the count is not a multiple of 3"};
    }
    std::vector<Color> colors;
    if (const Json* list = ArrayField(mesh, "colors", path)) {
        for (size_t i = 0; i < list->size(); ++i)
            colors.push_back(ReadColor((*list)[i], Format("{0}.colors[{1}]", path, i)));
        // An empty list counts as no colours at all; otherwise the count must match exactly. The
        // uv list follows the same rule.
        if (!colors.empty() && colors.size() != vertices.size())
            throw MeshReadError{path + ".colors: expected one colour per vertex"};
    }
    std::vector<Vector2> uv;
    if (const Json* list = ArrayField(mesh, "uv", path)) {
        for (size_t i = 0; i < list->size(); ++i) {
            const std::vector<float> v = Numbers((*list)[i], 2, 2, Format("{0}.uv[{1}]", path, i));
            uv.emplace_back(v[0], v[1]);
        }
        if (!uv.empty() && uv.size() != vertices.size()) throw MeshReadError{path + ".uv: expected one uv per vertex"};
    }
    std::string meshName = name;
    // Unlike the lists, a name given as null is an error; only a missing key falls back to the
    // name passed in.
    if (auto found = mesh.find("name"); found != mesh.end()) {
        if (!found->is_string()) throw MeshReadError{path + ".name: expected a string"};
        meshName = found->get<std::string>();
    }
    return Mesh::Create(std::move(vertices), std::move(triangles), std::move(colors), std::move(uv), meshName);
}

// The members of an optional object of named values.
const Json* ObjectField(const Json& root, const char* key) {
    auto found = root.find(key);
    if (found == root.end() || found->is_null()) return nullptr;
    if (!found->is_object()) throw MeshReadError{Format("$.{0}: expected an object of values by name", key)};
    return &*found;
}

// Null is a valid value and gives no texture. Anything else must be an object with a guid, which
// the source's loadAsset callback turns into an asset; nothing is opened here.
Asset<Texture> ReadTexture(const Json& value, const std::string& path, const BinaryAssetSource& source) {
    if (value.is_null()) return nullptr;
    // A value that is not an object borrows its own end iterator, so one test below covers both a
    // wrong type and a missing guid.
    auto guid = value.is_object() ? value.find("guid") : value.end();
    if (guid == value.end() || !guid->is_string()) throw MeshReadError{path + ": expected {\"guid\": \"...\"} or null"};
    int64_t id = 0;
    if (auto found = value.find("id"); found != value.end()) {
        if (!found->is_number_integer()) throw MeshReadError{path + ".id: expected an integer"};
        id = found->get<int64_t>();
    }
    // The callback may be unset. Testing it here lets the file fail with a message that names the
    // path.
    if (!source.loadAsset) throw MeshReadError{path + ": textures cannot be loaded here"};
    std::string error;
    std::shared_ptr<Object> loaded = source.loadAsset(guid->get<std::string>(), id, error);
    // The cast gives null both when nothing was loaded and when the asset is of another type;
    // loaded tells the two apart in the message.
    auto texture = std::dynamic_pointer_cast<Texture>(loaded);
    if (!texture)
        throw MeshReadError{path + ": " +
                            (loaded          ? "the asset is not a texture"
                             : error.empty() ? "not found"
                                             : error)};
    return texture;
}

// For "art/Sail.mesh" this gives "Sail", the name used when the file itself sets none.
std::string Stem(const std::string& assetPath) {
    return std::filesystem::path(assetPath).stem().string();
}

} // namespace

// A root without "meshes" is read as the mesh itself and yields no sub-assets. With a list, every
// mesh becomes a sub-asset under its id, and the first one doubles as the file's own asset.
BinaryAssetResult RenderAssetTypes::LoadMesh(const BinaryAssetSource& source) {
    BinaryAssetResult result;
    // The last argument turns parser exceptions off: malformed text comes back as a discarded
    // value, tested on the next line.
    const Json root = Json::parse(source.bytes, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        result.error = "$: not a JSON object";
        return result;
    }
    try {
        const std::string stem = Stem(source.assetPath);
        auto meshes = root.find("meshes");
        if (meshes == root.end()) {
            result.asset = ReadMesh(root, "$", stem);
            return result;
        }
        if (!meshes->is_array() || meshes->empty()) throw MeshReadError{"$.meshes: expected a non-empty array"};
        for (size_t i = 0; i < meshes->size(); ++i) {
            const std::string path = Format("$.meshes[{0}]", i);
            const Json& entry = (*meshes)[i];
            // An id left out is the position from 1. It can collide with one written in the file:
            // if the first entry has no id and the second says 1, the second is refused.
            int64_t id = static_cast<int64_t>(i) + 1;
            // An entry that is not an object passes through here untouched and is reported by
            // ReadMesh.
            if (entry.is_object())
                if (auto found = entry.find("id"); found != entry.end()) {
                    if (!found->is_number_integer() || found->get<int64_t>() <= 0)
                        throw MeshReadError{path + ".id: expected a positive integer"};
                    id = found->get<int64_t>();
                }
            for (const auto& [known, mesh] : result.subAssets)
                if (known == id) throw MeshReadError{Format("{0}.id: {1} is used twice", path, id)};
            // The fallback name joins file and id, so the second mesh of Sail.mesh is "Sail_2"
            // unless it names itself.
            Asset<Mesh> mesh = ReadMesh(entry, path, Format("{0}_{1}", stem, id));
            if (!result.asset) result.asset = mesh;
            result.subAssets.emplace_back(id, mesh);
        }
    } catch (const MeshReadError& error) {
        // Meshes read before the error are dropped, so a failed file never delivers part of its
        // contents.
        result = BinaryAssetResult();
        result.error = error.message;
    }
    return result;
}

// The shader is settled first because the material is created from it; the colours, floats and
// textures are then set on that material one by one.
BinaryAssetResult RenderAssetTypes::LoadMaterial(const BinaryAssetSource& source) {
    BinaryAssetResult result;
    const Json root = Json::parse(source.bytes, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        result.error = "$: not a JSON object";
        return result;
    }
    try {
        std::string shader = Shader::DefaultName;
        if (auto found = root.find("shader"); found != root.end()) {
            if (!found->is_string() || found->get<std::string>().empty())
                throw MeshReadError{"$.shader: expected a shader name"};
            shader = found->get<std::string>();
        }
        Asset<Material> material = Material::Create(shader);
        material->SetName(Stem(source.assetPath));
        if (const Json* colors = ObjectField(root, "colors"))
            for (const auto& [name, value] : colors->items())
                material->SetColor(name, ReadColor(value, "$.colors." + name));
        if (const Json* floats = ObjectField(root, "floats"))
            for (const auto& [name, value] : floats->items())
                material->SetFloat(name, Number(value, "$.floats." + name));
        // Textures come last because reading one may load another asset; a bad colour or float
        // ends the load before that happens.
        if (const Json* textures = ObjectField(root, "textures"))
            for (const auto& [name, value] : textures->items())
                material->SetTexture(name, ReadTexture(value, "$.textures." + name, source));
        result.asset = material;
    } catch (const MeshReadError& error) {
        result = BinaryAssetResult();
        result.error = error.message;
    }
    return result;
}

BinaryAssetResult RenderAssetTypes::LoadImage(const BinaryAssetSource& source) {
    BinaryAssetResult result;
    const auto* bytes = reinterpret_cast<const uint8_t*>(source.bytes.data());
    Asset<Texture2D> texture =
        Texture2D::FromImageBytes(std::span<const uint8_t>(bytes, source.bytes.size()), Stem(source.assetPath));
    // A null texture is the decoder's only sign of failure, and the sidecar is not looked at in
    // that case.
    if (!texture) {
        result.error = "not a PNG or JPEG image";
        return result;
    }
    // Empty or malformed sidecar text parses to a discarded value, which is not an object, so the
    // texture keeps its own defaults.
    const Json meta = Json::parse(source.metaText, nullptr, false);
    if (meta.is_object()) {
        // A missing mode, or one that is not text, changes nothing. Only text that matches no
        // known mode is logged, and the image still loads.
        if (auto found = meta.find("filterMode"); found != meta.end() && found->is_string()) {
            const std::string mode = found->get<std::string>();
            if (mode == "Point")
                texture->SetFilterMode(FilterMode::Point);
            else if (mode == "Bilinear")
                texture->SetFilterMode(FilterMode::Bilinear);
            else if (mode == "Trilinear")
                texture->SetFilterMode(FilterMode::Trilinear);
            else
                Log::Error(source.assetPath + ".meta: $.filterMode: expected Point, Bilinear or Trilinear");
        }
        if (auto found = meta.find("wrapMode"); found != meta.end() && found->is_string()) {
            const std::string mode = found->get<std::string>();
            if (mode == "Repeat")
                texture->SetWrapMode(TextureWrapMode::Repeat);
            else if (mode == "Clamp")
                texture->SetWrapMode(TextureWrapMode::Clamp);
            else
                Log::Error(source.assetPath + ".meta: $.wrapMode: expected Repeat or Clamp");
        }
    }
    result.asset = texture;
    return result;
}

} // namespace Engine
