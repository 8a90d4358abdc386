/*
 * Exercises the desktop side of the plug-in bridge, where classes and methods are looked up by
 * name and each call gives a result holding a value or an error. The tests go from fixed answers
 * to state kept between calls, then to failures and to a class replaced by a fake. The bridge also
 * records the calls made, failed ones included, and the tests read that record to see what was
 * asked. The plug-in classes belong to the current engine, so a new Runtime does not see a fake
 * registered before it. The last two tests cover value conversion and disk space.
 */
#include "EngineTest.h"

#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/native/DesktopPlugins.h"
#include "engine/native/DiskSpace.h"
#include "engine/native/NativeObject.h"
#include "engine/native/NativePlugins.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <functional>
#include <map>
#include <optional>

using Engine::DesktopPlugins;
using Engine::NativeArgs;
using Engine::NativeClass;
using Engine::NativePlugins;
using Engine::NativeValue;

namespace {

// Sets environment variables for one test and puts the old values back.
class ScopedEnvironment {
public:
    // The old value is saved only on the first call for a name, so setting the same variable twice
    // still restores the value from before the test. A null value removes the variable.
    void Set(const char* name, const char* value) {
        if (!m_Saved.count(name)) {
            const char* old = std::getenv(name);
            // Copied into a string at once, because the pointer from getenv may become invalid
            // when the environment changes. nullopt records that the variable was not set, which
            // differs from being set to an empty text.
            m_Saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // Runs at the end of the scope, also when a failed ASSERT leaves the test early, so later
    // tests see the old environment.
    ~ScopedEnvironment() {
        for (const auto& [name, value] : m_Saved)
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
    }

private:
    std::map<std::string, std::optional<std::string>> m_Saved;
};

class NativePluginsTest : public Support::EngineTest {};

TEST_F(NativePluginsTest, DesktopAnswersEachCallTheFrameworkMakes) {
    ScopedEnvironment environment;
    // LC_ALL takes precedence over LC_MESSAGES, so a value from the developer's shell would hide
    // the French locale set next.
    environment.Set("LC_ALL", nullptr);
    environment.Set("LC_MESSAGES", "fr_CA.UTF-8");
    // A list in order of preference, separated by colons. It gives the two preferred identifiers,
    // fr-CA and en, in the locale answer expected below.
    environment.Set("LANGUAGE", "fr_CA:en");
    environment.Set("TZ", "Europe/Paris");
    // A fixed figure makes the _GetAvailableBytes row exact. The total is not overridden, so its
    // row only asks for a positive number.
    Engine::DiskSpace::SetAvailableBytesOverride(123456789);

    NativePlugins& plugins = NativePlugins::Get();
    const NativeValue activity = plugins.CurrentActivity();
    struct Case {
        const char* className;
        const char* method;
        NativeArgs args;
        std::function<bool(const NativeValue&)> check;
    };
    // The inner lambda captures expected by value, because the parameter of the outer one is gone
    // by the time the check runs.
    auto is = [](NativeValue expected) { return [expected](const NativeValue& v) { return v == expected; }; };
    auto positive = [](const NativeValue& v) { return v.IsInt() && v.AsInt64() > 0; };
    // The input claims that the app is installed, while the expected answer says false. The row
    // would therefore fail if the plug-in just handed its input back. The keys of the answer come
    // in alphabetical order, so the comparison can be on plain text.
    const std::string apps = R"([{"bundle_id":"com.tovrel.other","name":"Other","installed":true}])";
    // Each row is one static call with its arguments and a check on the value. Methods with
    // nothing to return are expected to succeed with a null value, written NativeValue().
    const Case cases[] = {
        {DesktopPlugins::DeviceInfo, "getAppBundleId", {activity}, is("com.tovrel.aerivo")},
        {DesktopPlugins::DeviceInfo, "getAppVersionCode", {activity}, is(1)},
        {DesktopPlugins::DeviceInfo, "getAppStoreName", {activity}, is("")},
        {DesktopPlugins::DeviceInfo, "getLanguage", {}, is("fr")},
        {DesktopPlugins::DeviceInfo, "getCountry", {}, is("CA")},
        {DesktopPlugins::DeviceInfo, "getOSVersion", {}, is(33)},
        {DesktopPlugins::DeviceInfo, "getTimeZone", {}, is("Europe/Paris")},
        {DesktopPlugins::DeviceInfo, "hasCamera", {activity}, is(false)},
        {DesktopPlugins::DeviceInfo, "isLowMemory", {activity}, [](const NativeValue& v) { return v.IsBool(); }},
        {DesktopPlugins::DeviceInfo, "totalMemory", {activity}, positive},
        {DesktopPlugins::DeviceInfo,
         "getAndroidID",
         {activity},
         [](const NativeValue& v) { return v.AsString().size() == 16; }},
        {DesktopPlugins::DeviceInfo, "getInstalledAppsWithPackageNamePrefix", {activity, "com.tovrel"}, is("")},
        {DesktopPlugins::DeviceInfo,
         "getInstalledAppsWithPackageNames",
         {activity, apps},
         is(R"([{"bundle_id":"com.tovrel.other","installed":false,"name":"Other"}])")},
        {DesktopPlugins::Localization,
         "_PelkLocalization_currentLocaleJson",
         {},
         is(R"({"localeIdentifier":"fr-CA","preferredLanguageIdentifiers":["fr-CA","en"]})")},
        {DesktopPlugins::DiskUtil, "_GetAvailableBytes", {false}, is(123456789)},
        {DesktopPlugins::DiskUtil, "_GetTotalBytes", {false}, positive},
        {DesktopPlugins::Immersive, "activateImmersiveMode", {activity}, is(NativeValue())},
        {DesktopPlugins::Mixpanel, "trackEvent", {"Takeoff"}, is(NativeValue())},
        {DesktopPlugins::BizDebug, "isDebuggingEnabled", {}, is(false)},
    };
    for (const Case& c : cases) {
        // Puts the class and method into failure messages, since all rows share the same
        // assertions.
        SCOPED_TRACE(std::string(c.className) + "." + c.method);
        const Engine::NativeCallResult result = plugins.CallStatic(c.className, c.method, c.args);
        EXPECT_TRUE(result.Ok()) << result.error;
        EXPECT_TRUE(c.check(result.value)) << result.value.Describe();
    }
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
    // The table holds this call once, so a count of 1 shows that one call makes one record.
    EXPECT_EQ(plugins.CountCalls(DesktopPlugins::Immersive, "activateImmersiveMode"), 1u);
}

TEST_F(NativePluginsTest, ObjectsTheActivityAndStatefulCallsAreRecorded) {
    NativePlugins& plugins = NativePlugins::Get();
    auto activity = plugins.CurrentActivity();
    // Repeated reads must give the same activity, not a new object each time.
    EXPECT_EQ(activity, plugins.CurrentActivity());
    EXPECT_EQ(activity->ClassName(), NativePlugins::ActivityClass);
    EXPECT_TRUE(plugins.Call(activity, "moveTaskToBack", {true}).value.AsBool());
    // An ASSERT, because the next line calls back() on the record, which is undefined for an empty
    // vector.
    ASSERT_EQ(plugins.CountCalls(NativePlugins::ActivityClass, "moveTaskToBack"), 1u);
    // Arguments are recorded as text, so the bool true is kept as "true".
    EXPECT_EQ(plugins.Calls().back().args, std::vector<std::string>{"true"});

    auto view = plugins.New(DesktopPlugins::PromoWebView, {activity}).value.AsObject();
    // The view is dereferenced below, so a null object has to end the test here.
    ASSERT_TRUE(view);
    plugins.Call(view, "display", {"https://example.test/parents"});
    // The display call leaves its argument in the object's own state under "url", where a test can
    // read it.
    EXPECT_EQ(view->State()["url"].AsString(), "https://example.test/parents");
    EXPECT_EQ(view->ConstructorArgs().size(), 1u);

    plugins.CallStatic(DesktopPlugins::Mixpanel, "setDistinctID", {"abc"});
    // The two static calls share no object, so the identifier has to be kept by the bridge between
    // them. The debugging switch below works the same way: false in the table of the first test,
    // true once enabled.
    EXPECT_EQ(plugins.CallStatic(DesktopPlugins::Mixpanel, "getDistinctID").value.AsString(), "abc");
    plugins.CallStatic(DesktopPlugins::BizDebug, "enableDebugging");
    EXPECT_TRUE(plugins.CallStatic(DesktopPlugins::BizDebug, "isDebuggingEnabled").value.AsBool());

    auto shot = plugins.CallStatic(DesktopPlugins::SaveScreenshot, "instance").value.AsObject();
    // Asking for the instance twice must give one shared object.
    EXPECT_EQ(shot, plugins.CallStatic(DesktopPlugins::SaveScreenshot, "instance").value.AsObject());
    EXPECT_TRUE(plugins.Call(shot, "SaveImage", {"a.png", "/tmp/a.png", activity}).Ok());
}

TEST_F(NativePluginsTest, MissingClassesAndMethodsGiveNullAndALoggedError) {
    NativePlugins& plugins = NativePlugins::Get();
    auto throwing = std::make_shared<NativeClass>("com.tovrel.test.Broken");
    // Stands for a plug-in that fails while running. The bridge must turn the exception into an
    // error result and not let it reach the caller.
    throwing->Static("explode", [](const NativeArgs&) -> NativeValue { throw std::runtime_error("boom"); });
    plugins.Register(throwing);
    // The calls are wrapped in functions so that each runs inside the loop, after the logs are
    // cleared, and not while the table is being built.
    struct Case {
        std::function<Engine::NativeCallResult()> call;
        const char* error;
    };
    const Case cases[] = {
        {[&] { return plugins.CallStatic("com.tovrel.missing.Thing", "go"); },
         "NativePlugins: there is no plug-in class 'com.tovrel.missing.Thing' (static call 'go')"},
        {[&] { return plugins.CallStatic(DesktopPlugins::DeviceInfo, "getNothing"); },
         "NativePlugins: the plug-in class 'com.tovrel.pelkbiz.DeviceInfo' has no static method 'getNothing'"},
        {[&] { return plugins.CallStatic("com.tovrel.test.Broken", "explode"); },
         "NativePlugins: com.tovrel.test.Broken.explode failed: runtime_error: boom"},
        {[&] { return plugins.New("com.tovrel.missing.Thing"); },
         "NativePlugins: there is no plug-in class 'com.tovrel.missing.Thing'"},
        {[&] { return plugins.Call(nullptr, "display"); },
         "NativePlugins: 'display' was called on a null plug-in object"},
        {[&] { return plugins.Call(plugins.CurrentActivity(), "finish"); },
         "NativePlugins: objects of the plug-in class 'Engine.HostActivity' have no method 'finish'"},
    };
    for (const Case& c : cases) {
        // Without this, entries of earlier rows would stay in the log and the count of 1 would not
        // speak for this row alone.
        ClearLogs();
        const Engine::NativeCallResult result = c.call();
        EXPECT_FALSE(result.Ok());
        EXPECT_TRUE(result.value.IsNull());
        // The same text goes to the caller and to the log, so one string per row checks both.
        EXPECT_EQ(result.error, c.error);
        EXPECT_EQ(CountLogs(Engine::LogType::Error, c.error), 1u);
        // Even a call on a null object or an unknown class leaves a record, marked as not ok.
        EXPECT_FALSE(plugins.Calls().back().ok);
    }
}

TEST_F(NativePluginsTest, AFakeReplacesTheDesktopAnswerForOneEngine) {
    // The fake has the same class name as the desktop class, and that name is the key it replaces.
    // Nothing is merged: getCountry, which the desktop class answers, fails once the fake is in
    // place.
    auto fake = std::make_shared<NativeClass>(DesktopPlugins::DeviceInfo);
    fake->Static("getLanguage", [](const NativeArgs&) { return NativeValue("ja"); });
    NativePlugins::Get().Register(fake);
    EXPECT_EQ(NativePlugins::Get().CallStatic(DesktopPlugins::DeviceInfo, "getLanguage").value.AsString(), "ja");
    // The fake's class has only what the test gave it.
    EXPECT_FALSE(NativePlugins::Get().CallStatic(DesktopPlugins::DeviceInfo, "getCountry").Ok());
    {
        // While this second engine lives, NativePlugins::Get() answers with its plug-ins, so the
        // desktop class is found again and getCountry works.
        Engine::Runtime fresh;
        EXPECT_NE(NativePlugins::Get().Find(DesktopPlugins::DeviceInfo), fake);
        EXPECT_TRUE(NativePlugins::Get().CallStatic(DesktopPlugins::DeviceInfo, "getCountry").Ok());
    }
}

TEST(NativeValueTest, ReadersConvertPlainMeanings) {
    EXPECT_EQ(NativeValue(true).AsString(), "true");
    // 2 to the power of 40 does not fit in 32 bits, so a reader that narrowed the number would
    // give another text.
    EXPECT_EQ(NativeValue(int64_t(1) << 40).AsString(), "1099511627776");
    EXPECT_EQ(NativeValue(2.5).AsString(), "2.5");
    EXPECT_EQ(NativeValue().AsString("none"), "none");
    EXPECT_TRUE(NativeValue("true").AsBool());
    // The argument of a reader is the fallback, returned when the value has no such meaning.
    EXPECT_FALSE(NativeValue("maybe").AsBool(false));
    EXPECT_EQ(NativeValue("42").AsInt64(), 42);
    // The whole text has to be a number: "42x" gives the fallback -1, not the leading 42.
    EXPECT_EQ(NativeValue("42x").AsInt64(-1), -1);
    // The fraction is dropped, not rounded, so 3.9 gives 3.
    EXPECT_EQ(NativeValue(3.9).AsInt64(), 3);
    // Far outside the range of 64 bits, where a plain C++ cast would be undefined, so the fallback
    // is returned.
    EXPECT_EQ(NativeValue(1e300).AsInt64(-1), -1);
    EXPECT_DOUBLE_EQ(NativeValue("0.25").AsDouble(), 0.25);
    EXPECT_EQ(NativeValue("a").Describe(), "\"a\"");
    // A null object pointer is described in the same way as a null value.
    EXPECT_EQ(NativeValue(std::shared_ptr<Engine::NativeObject>()).Describe(), "null");
}

TEST_F(NativePluginsTest, DiskSpaceOfAFolderNotYetMadeIsItsParentsAndTheOverrideWins) {
    // The folder is never created, so the figures have to come from a parent folder that exists.
    const std::string folder = (DataDir() / "cache" / "not" / "yet").string();
    const uint64_t available = Engine::DiskSpace::AvailableBytes(folder);
    EXPECT_GT(available, 0u);
    EXPECT_GE(Engine::DiskSpace::TotalBytes(folder), available);
    // So small that it cannot be mistaken for the real figure. Clearing the override with nullopt
    // must bring back a number above 5.
    Engine::DiskSpace::SetAvailableBytesOverride(5);
    EXPECT_EQ(Engine::DiskSpace::AvailableBytes(folder), 5u);
    Engine::DiskSpace::SetAvailableBytesOverride(std::nullopt);
    EXPECT_GT(Engine::DiskSpace::AvailableBytes(folder), 5u);
}

} // namespace
