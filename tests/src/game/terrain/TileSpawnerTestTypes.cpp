#include "TileSpawnerTestSupport.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(TerrainTest::Ticker, "TerrainTest.Ticker") {
    type.Base<Engine::Behaviour>();
}
