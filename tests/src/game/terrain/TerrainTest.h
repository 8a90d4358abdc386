#pragma once

#include "MapTest.h"

#include "src/game/terrain/StandardTileSet.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/data/AssetDatabase.h"
#include "engine/native/SystemInfo.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace TerrainTest {

// The engine fixture with an asset root of its own, tile templates written on demand and the GL renderer a test
// can set (a slow device is known by it).
class TerrainTest : public Support::MapTest {
public:
    static void SetRenderer(const std::string& renderer) {
        Engine::SystemInfo::Values values = Engine::SystemInfo::Get();
        values.graphicsDeviceName = renderer;
        Engine::SystemInfo::Set(values);
    }

    // A template "Tiles/<name>.template": a Tile on the root (with its extra fields) and a child "Foreground"
    // whose linear curve runs from a to b; `children` adds further children (JSON objects, comma-separated).
    // The guid of the last template written.
    const std::string& LastGuid() const { return m_LastGuid; }

    Engine::Asset<Engine::GameObject> WriteTile(const std::string& name, float ax, float ay, float bx, float by,
                                                const std::string& tileFields = "", const std::string& children = "") {
        const std::string guid = Engine::Format("00000000000000000000000000{0:X6}", ++m_NextGuid);
        m_LastGuid = guid;
        Write("Tiles/" + name + ".template",
              Engine::Format(R"({{"guid": "{0}", "root": {{"id": 1, "name": "{1}",
                  "components": [{{"type": "Aerivo.Terrain.Tile", "fields": {{{2}}}}}],
                  "children": [{{"id": 2, "name": "Foreground", "components": [{{"type": "Aerivo.Terrain.TileCurve",
                      "fields": {{"m_AnchorA": [{3}, {4}], "m_AnchorB": [{5}, {6}],
                                  "m_Curve": {{"keys": [[0, 0, 1, 1], [1, 1, 1, 1]]}}}}}}]}}{7}{8}]}}}})",
                             guid, name, tileFields, ax, ay, bx, by, children.empty() ? "" : ", ", children));
        return Engine::AssetDatabase::LoadAsset<Engine::GameObject>(guid);
    }

    // A standard tile set of (template, weight) entries, unlimited.
    static std::shared_ptr<Aerivo::Terrain::StandardTileSet>
    MakeSet(const std::vector<std::pair<Engine::Asset<Engine::GameObject>, int>>& entries) {
        auto set = std::make_shared<Aerivo::Terrain::StandardTileSet>();
        set->SetName("Set");
        for (const auto& [prefab, weight] : entries) {
            Aerivo::Terrain::TileConfig config;
            config.Prefab = prefab;
            config.RandomWeight = weight;
            set->TileConfigs().push_back(config);
        }
        return set;
    }

private:
    int m_NextGuid = 0x7100;
    std::string m_LastGuid;
};

} // namespace TerrainTest
