#pragma once

#include "EngineTest.h"
#include "SampleTypes.h"

#include "engine/data/AssetDatabase.h"

#include <string>

namespace Support {

// The engine fixture with the asset root at tests/fixtures/data/<tree>.
class DataTest : public EngineTest {
public:
    static std::string Fixtures() { return AERIVO_TEST_FIXTURES "/data"; }

    void SetUp() override {
        EngineTest::SetUp();
        Engine::AssetDatabase::SetRoot(Fixtures() + "/" + Tree());
        Sample::Tracer::ActiveScenesAtAwake().clear();
    }
    virtual std::string Tree() const { return "assets"; }
};

} // namespace Support
