#pragma once

#include "CallTrace.h"

#include "engine/core/LogMessage.h"
#include "engine/host/HeadlessHost.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Support {

// A fresh engine per test: fixed 1/60 s frames, the shared random generator seeded with 12345, the log
// captured (and kept off the console unless AERIVO_TEST_LOG is set), a temporary persistent data folder.
class EngineTest : public ::testing::Test {
public:
    static constexpr double FrameDelta = 1.0 / 60.0;
    static constexpr int Seed = 12345;

    void SetUp() override;
    void TearDown() override;

    void Step(int frames = 1) { m_Host->Step(frames); }
    void StepWithDelta(double seconds) { m_Host->StepWithDelta(seconds); }
    Engine::HeadlessHost& Host() { return *m_Host; }
    Engine::Runtime& GetRuntime() { return m_Host->GetRuntime(); }

    std::vector<Engine::LogMessage> Logs();
    // Messages of the type (or, with `containing`, those whose text contains it).
    size_t CountLogs(Engine::LogType type, const std::string& containing = {});
    void ClearLogs();
    const std::filesystem::path& DataDir() const { return m_DataDir; }

private:
    std::unique_ptr<Engine::HeadlessHost> m_Host;
    std::mutex m_LogMutex;
    std::vector<Engine::LogMessage> m_Logs;
    int m_LogHandler = 0;
    std::filesystem::path m_DataDir;
};

} // namespace Support
