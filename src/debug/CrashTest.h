#pragma once

#include "src/debug/CrashTestItem.h"

#include "engine/core/Behaviour.h"

#include <functional>
#include <string>
#include <vector>

namespace PelkDebug {

class DevUIPage;

// The developer page "Crash Test" (also in release builds): a button per kind of failure, each acting at once
// inside the GUI pass that reported the press. The page catches nothing: a raised exception leaves the pass and is
// logged by the GUI, and the buttons below it are drawn again in the next pass. Three entries end the process: a
// stack overflow on the main thread, an uncaught exception on a new thread and a segmentation fault. Other
// components add entries of their own. Lives on the object "CrashTest" for the whole run.
class CrashTest : public Engine::Behaviour {
public:
    static constexpr const char* ObjectName = "CrashTest";
    static constexpr const char* PageName = "Crash Test";
    static constexpr float ButtonWidth = 300.0f;

    // A new object "CrashTest", kept across scene loads, with the component.
    static CrashTest* Create();
    // A button below the built-in ones, in the order added; a name already there gets the new action in its
    // place. Ignored for an empty name or no action.
    static void AddCrashTestItem(const std::string& name, std::function<void()> crashMethod);
    static const std::vector<CrashTestItem>& CustomCrashes();

    void OnDrawDevUIPage(DevUIPage& page);

    static void ResetStatics();

protected:
    void Start() override;
};

} // namespace PelkDebug
