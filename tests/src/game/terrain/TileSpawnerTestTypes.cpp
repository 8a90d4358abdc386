/*
 * Registers the ticking behaviour under the type name that its template uses.
 */
#include "TileSpawnerTestSupport.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(SpawnTest::Ticker, "SpawnTest.Ticker") {
    type.Base<Engine::Behaviour>();
}
