#include "src/debug/CrashTest.h"

#include "src/debug/DevUI.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/data/Reflect.h"
#include "engine/gui/GUILayout.h"

#include <csignal>
#include <map>
#include <thread>
#include <vector>

ENGINE_TYPE(PelkDebug::CrashTest, "PelkDebug.CrashTest") {
    type.Base<Engine::Behaviour>();
}

namespace PelkDebug {

namespace {

std::vector<CrashTestItem> s_CustomCrashes;

// Volatile, so the optimiser can neither fold the faults away nor see that the recursion never ends.
volatile bool s_KeepRecursing = true;
volatile int s_Zero = 0;

// The name of an object that may be missing, read as a managed runtime would: a missing one raises.
const std::string& NameOf(const Engine::Object* object) {
    if (!object) throw Engine::NullReferenceException("The object whose name was read does not exist.");
    return object->Name();
}

// Each frame fills a buffer of its own and reads it after the call, so no frame can be dropped or turned into
// a loop: the stack really overflows.
[[gnu::noinline]] int Recurse(int depth) {
    volatile char frame[256];
    frame[depth % sizeof(frame)] = static_cast<char>(depth);
    const int deeper = s_KeepRecursing ? Recurse(depth + 1) : 0;
    return deeper + frame[depth % sizeof(frame)];
}

void AddUnique(std::map<std::string, std::string>& map, const std::string& key, const std::string& value) {
    if (!map.emplace(key, value).second)
        throw Engine::ArgumentException(Engine::Format("The key \"{0}\" is in the map already.", key), "key");
}

[[gnu::noinline]] const std::string& At(const std::vector<std::string>& array, size_t index) {
    if (index >= array.size())
        throw Engine::IndexOutOfRangeException(
            Engine::Format("Index {0} is outside an array of {1} elements.", index, array.size()));
    return array[index];
}

void ThrowDivideByZero() {
    throw Engine::DivideByZeroException("A number was divided by zero.");
}

struct BuiltInEntry {
    const char* label;
    void (*press)();
};

const BuiltInEntry BuiltInEntries[] = {
    {"Application Exception", [] { throw Engine::ApplicationException("The application raised an error."); }},
    {"Null Reference",
     [] {
         const Engine::GameObject* missing = nullptr;
         Engine::Log::Info(NameOf(missing));
     }},
    {"Float Divide By Zero",
     [] {
         Engine::Log::Info(Engine::Format("{0}", 1.0f / static_cast<float>(s_Zero)));
         ThrowDivideByZero();
     }},
    {"Integer Divide By Zero",
     [] {
         // A real integer division by zero would raise SIGFPE and end the process.
         if (s_Zero == 0) ThrowDivideByZero();
         Engine::Log::Info(Engine::Format("{0}", 1 / s_Zero));
     }},
    {"Stack Overflow", [] { Engine::Log::Info(Engine::Format("{0}", Recurse(0))); }},
    {"Duplicates in Dictionary",
     [] {
         std::map<std::string, std::string> map;
         AddUnique(map, "key1", "value1");
         AddUnique(map, "key1", "value1");
     }},
    {"Out of Range in Array",
     [] {
         const std::vector<std::string> array(3);
         Engine::Log::Info(At(array, 10));
     }},
    {"Null Reference in Thread",
     [] {
         // Uncaught on its thread, the exception ends the process (through the engine's unhandled-exception hook).
         std::thread thread([] {
             const Engine::GameObject* missing = nullptr;
             Engine::Log::Info(NameOf(missing));
         });
         thread.join();
     }},
    {"Native Crash", [] { std::raise(SIGSEGV); }},
};

} // namespace

ENGINE_STATIC_RESET(CrashTest::ResetStatics);

void CrashTest::ResetStatics() {
    s_CustomCrashes.clear();
}

CrashTest* CrashTest::Create() {
    Engine::GameObject* object = Engine::GameObject::Create(ObjectName);
    Engine::Object::DontDestroyOnLoad(object);
    return object->AddComponent<CrashTest>();
}

void CrashTest::AddCrashTestItem(const std::string& name, std::function<void()> crashMethod) {
    if (name.empty() || !crashMethod) return;
    for (CrashTestItem& item : s_CustomCrashes)
        if (item.Name == name) {
            item.CrashMethod = std::move(crashMethod);
            return;
        }
    s_CustomCrashes.push_back({name, std::move(crashMethod)});
}

const std::vector<CrashTestItem>& CrashTest::CustomCrashes() {
    return s_CustomCrashes;
}

void CrashTest::Start() {
    DevUI::AddPage(
        PageName, this, [this](DevUIPage& page) { OnDrawDevUIPage(page); }, {}, false, true);
}

void CrashTest::OnDrawDevUIPage(DevUIPage&) {
    for (const BuiltInEntry& entry : BuiltInEntries)
        if (Engine::GUILayout::Button(entry.label, {Engine::GUILayout::Width(ButtonWidth)})) entry.press();
    // A copy: an entry's action may add entries.
    const std::vector<CrashTestItem> items = s_CustomCrashes;
    for (const CrashTestItem& item : items)
        if (Engine::GUILayout::Button(item.Name, {Engine::GUILayout::Width(ButtonWidth)})) item.CrashMethod();
}

} // namespace PelkDebug
