/*
 * Surrounds each test with its own headless engine and collects the log messages it emits. SetUp
 * installs the log handler before creating the host, and TearDown destroys the host before
 * removing the handler, so messages from engine startup and shutdown are captured too. The handler
 * and the log queries share one list under a mutex.
 */
#include "EngineTest.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <cstdlib>
#include <unistd.h>

namespace Support {

void EngineTest::SetUp() {
    CallTrace::Clear();
    Engine::Log::ResetForTests();
    Engine::Log::SetConsoleEnabled(std::getenv("AERIVO_TEST_LOG") != nullptr);
    m_LogHandler = Engine::Log::AddHandler([this](const Engine::LogMessage& message) {
        std::lock_guard lock(m_LogMutex);
        m_Logs.push_back(message);
    });
    m_Host = std::make_unique<Engine::HeadlessHost>(FrameDelta);
    Engine::Random::InitState(Seed);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps parallel runs apart: BuffTest.Ends in process 42 gets
    // aerivo-tests/BuffTest.Ends.42.
    m_DataDir = std::filesystem::temp_directory_path() / "aerivo-tests" /
                (std::string(info->test_suite_name()) + "." + info->name() + "." + std::to_string(getpid()));
    std::filesystem::remove_all(m_DataDir);
    std::filesystem::create_directories(m_DataDir);
    Engine::Application::SetPersistentDataPath(m_DataDir.string());
}

void EngineTest::TearDown() {
    m_Host.reset();
    // The handler captures this, so it must go before the fixture does.
    Engine::Log::RemoveHandler(m_LogHandler);
    Engine::Log::ResetForTests();
    // With an error code, a failed delete doesn't throw.
    std::error_code ignored;
    std::filesystem::remove_all(m_DataDir, ignored);
    CallTrace::Clear();
}

std::vector<Engine::LogMessage> EngineTest::Logs() {
    std::lock_guard lock(m_LogMutex);
    return m_Logs;
}

size_t EngineTest::CountLogs(Engine::LogType type, const std::string& containing) {
    std::lock_guard lock(m_LogMutex);
    size_t count = 0;
    // Empty text matches every message of the type.
    for (const auto& message : m_Logs)
        if (message.type == type && (containing.empty() || message.message.find(containing) != std::string::npos))
            ++count;
    return count;
}

void EngineTest::ClearLogs() {
    std::lock_guard lock(m_LogMutex);
    m_Logs.clear();
}

} // namespace Support
