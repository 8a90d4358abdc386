/*
 * Runs the notification service against a fixed clock and a platform that only writes down what it
 * is told. Service() installs that platform, initialises the singleton and hands it back with an
 * empty call list. What the service then does is read in three places: the calls in m_Calls, the
 * list held in memory and the JSON in the stored settings. A test that needs earlier data writes
 * it to the settings before Service(), because initialising loads and checks it. The last test
 * joins a scheduler to the service by notification ID.
 */
#include "EngineTest.h"

#include "src/biz/INotificationUtilPlatform.h"
#include "src/biz/NotificationSchedulerBase.h"
#include "src/biz/NotificationService.h"
#include "src/biz/NotificationUtil.h"
#include "src/biz/PelkNotification.h"
#include "src/biz/PelkNotificationData.h"

#include "engine/core/GameObject.h"
#include "engine/core/WallClock.h"
#include "engine/data/RecordSerializer.h"
#include "engine/data/Reflect.h"
#include "engine/data/StoredSettings.h"
#include "engine/text/DateTime.h"

#include <nlohmann/json.hpp>

namespace BizTest {

// Definitions by unique ID; fire when the argument is above 0.
class TestNotification : public PelkBiz::INotification<int> {
public:
    explicit TestNotification(std::string id) : m_Id(std::move(id)) {}
    bool OnFireNotificationCheck(int argument) override { return argument > 0; }
    PelkBiz::PelkNotification GetNotification() override { return {}; }
    std::string GetUniqueID() override { return m_Id; }

private:
    std::string m_Id;
};

// Adds nothing to the base; it fixes the argument type to int, matching TestNotification, and
// gives the engine a concrete class to register and add to an object.
class TestScheduler : public PelkBiz::NotificationSchedulerBase<int> {};

} // namespace BizTest

ENGINE_TYPE(BizTest::TestScheduler, "BizTest.TestScheduler") {
    type.Base<Engine::Behaviour>();
}

namespace BizTest {
namespace {

using Engine::DateTime;
using Engine::DateTimeKind;
using PelkBiz::NotificationService;
using PelkBiz::PelkNotification;

// Records what reaches the platform as "schedule ID" / "cancel ID".
class RecordingPlatform : public PelkBiz::INotificationUtilPlatform {
public:
    // The vector is borrowed from the fixture. The platform itself is given away to
    // NotificationUtil, so this reference is how a test still sees the calls; none may arrive once
    // the fixture is gone.
    explicit RecordingPlatform(std::vector<std::string>& calls) : m_Calls(calls) {}
    void RequestAuthorizationWithOptions() override { m_Calls.push_back("authorize"); }
    void ScheduleNotification(const PelkNotification& n) override { m_Calls.push_back("schedule " + n.ID); }
    void CancelNotification(const PelkNotification& n) override { m_Calls.push_back("cancel " + n.ID); }

private:
    std::vector<std::string>& m_Calls;
};

// The settings key the service arrives at when initialised with "Test". Tests read and write the
// stored JSON under it directly, so it must follow any change in how the service builds its key.
constexpr const char* Key = "Test.Notifications.NotificationService";

// The wall clock stands at 2026-06-01 12:00:00 UTC, the local zone at +02:00.
class NotificationServiceTest : public Support::EngineTest {
public:
    std::vector<std::string> m_Calls;

    // With the offset of 120 minutes, noon UTC reads as 14:00 local. The tests with times written
    // without a zone depend on both values.
    void SetUp() override {
        EngineTest::SetUp();
        Engine::WallClock::SetLocalOffset(std::chrono::minutes(120));
        Engine::WallClock::Set(DateTime(2026, 6, 1, 12, 0, 0, 0, DateTimeKind::Utc).ToTimePoint());
    }
    // The clock is static and would otherwise stay fixed for whatever runs next in the process.
    void TearDown() override {
        Engine::WallClock::Reset();
        EngineTest::TearDown();
    }

    // The platform goes in before InitializeService(), so the authorisation request reaches the
    // recorder and not the mock. Clearing at the end removes that request and any cancellation
    // made while stored data was loaded, so a test sees only the calls it causes itself.
    NotificationService* Service() {
        PelkBiz::NotificationUtil::SetPlatform(std::make_unique<RecordingPlatform>(m_Calls));
        NotificationService* service = NotificationService::Instance();
        service->InitializeService("Test", "Trip Started");
        m_Calls.clear();
        return service;
    }

    // Counts from the fixture's noon, not from the current clock: InHours(-1) is 11:00 UTC and
    // InHours(6) stays 18:00 UTC even after a test moves the clock.
    static DateTime InHours(double hours) {
        return DateTime(2026, 6, 1, 12, 0, 0, 0, DateTimeKind::Utc).AddSeconds(hours * 3600);
    }
    // Reads the settings and not the service, so a change that is in memory but not yet saved
    // shows up as a difference.
    static std::vector<std::string> StoredIds() {
        PelkBiz::PelkNotificationData data;
        Engine::RecordSerializer::FromJson(Engine::StoredSettings::GetString(Key), data);
        std::vector<std::string> ids;
        for (const auto& n : data.notifications)
            ids.push_back(n.ID);
        return ids;
    }
};

TEST_F(NotificationServiceTest, DeterministicHashCodes) {
    struct Case {
        const char* text;
        int hash;
    };
    // Literal values pin the algorithm across runs and platforms. The second one is negative, so
    // users of the number must accept the whole range of a signed int.
    const Case cases[] = {{"", 757602046}, {"abc", -320589142}};
    for (const Case& c : cases)
        EXPECT_EQ(PelkNotification::GetDeterministicHashCode(c.text), c.hash) << c.text;
    // The number comes from the ID alone: these two differ in time and text and still share it.
    EXPECT_EQ(PelkNotification("daily", InHours(1), "a").IDNumber, PelkNotification("daily", InHours(5), "b").IDNumber);
    EXPECT_NE(PelkNotification::GetDeterministicHashCode("ab"), PelkNotification::GetDeterministicHashCode("ba"));
}

TEST_F(NotificationServiceTest, ScheduledTimeFormsAndParsing) {
    // The constructor writes a round-trip form: seven fractional digits, so 123 ms becomes
    // .1230000, and a Z that brings the UTC kind back when it is read.
    PelkNotification notification("n", DateTime(2026, 3, 1, 14, 5, 9, 123, DateTimeKind::Utc), "body",
                                  {{{"Action", "open"}}});
    EXPECT_EQ(notification.ScheduledTimeInvariantString(), "2026-03-01T14:05:09.1230000Z");
    EXPECT_EQ(notification.ScheduledTime().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(notification.ScheduledTime().Millisecond(), 123);
    // 1 March is written day first here, 01-03, but month first, 03/01, in the setter's form
    // below; the two strings are not interchangeable.
    EXPECT_EQ(notification.ScheduledTimeString(), "01-03-2026 14:05:09");

    // The setter writes the default form: milliseconds and kind are lost.
    notification.SetScheduledTime(DateTime(2026, 3, 1, 14, 5, 9, 123, DateTimeKind::Utc));
    EXPECT_EQ(notification.ScheduledTimeInvariantString(), "03/01/2026 14:05:09");
    EXPECT_EQ(notification.ScheduledTime().Millisecond(), 0);
    // The lost kind matters to the service, which takes such a time as local when it decides
    // whether it has passed.
    EXPECT_EQ(notification.ScheduledTime().Kind(), DateTimeKind::Unspecified);
}

TEST_F(NotificationServiceTest, TheStoredFormHasTheEightFieldNames) {
    PelkBiz::PelkNotificationData data;
    data.notifications.emplace_back("n", InHours(1), "body", PelkNotification::ExtraData{{"Action", "open"}});
    // The ordered variant keeps members as they were written; plain nlohmann::json sorts them, and
    // the comparison below would no longer check the order.
    const auto stored = nlohmann::ordered_json::parse(Engine::RecordSerializer::ToJson(data));
    ASSERT_EQ(stored["notifications"].size(), 1u);
    std::vector<std::string> names;
    for (const auto& [name, value] : stored["notifications"][0].items())
        names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"ID", "IDNumber", "BodyText", "ImageFile", "SoundFile",
                                               "m_ScheduledTimeInvariantString", "m_Keys", "m_Values"}));
    // The extra data is stored as two parallel lists, in which a key belongs to the value at the
    // same index.
    EXPECT_EQ(stored["notifications"][0]["m_Keys"], nlohmann::json::array({"Action"}));
    EXPECT_EQ(stored["notifications"][0]["m_Values"], nlohmann::json::array({"open"}));
}

TEST_F(NotificationServiceTest, InitializeAsksTheMockForAuthorisation) {
    // Taken directly and not through Service(), so no recorder is installed and the request can be
    // seen as the mock platform's log line.
    NotificationService* service = NotificationService::Instance();
    EXPECT_EQ(service->GetGameObject()->Name(), "[ Notification Service - Singleton ]");
    EXPECT_EQ(service->GetGameObject()->GetScene().Name(), "DontDestroyOnLoad");
    EXPECT_EQ(NotificationService::Instance(), service);
    service->InitializeService("Test", "Trip Started");
    EXPECT_EQ(service->PlayerPrefsKey(), Key);
    EXPECT_EQ(CountLogs(Engine::LogType::Log, "Request Authorization With Options - Mock Platform"), 1u);
}

TEST_F(NotificationServiceTest, PastOrDuplicateNotificationsAreNotScheduled) {
    NotificationService* service = Service();
    // At noon, 13:00 is accepted and 11:00 is refused as past. The third is in the future but
    // repeats an ID, which is enough to refuse it although time and text differ; the first entry
    // stays as it was, with body "a".
    service->ScheduleNotification(PelkNotification("soon", InHours(1), "a"));
    service->ScheduleNotification(PelkNotification("past", InHours(-1), "b"));
    service->ScheduleNotification(PelkNotification("soon", InHours(3), "c"));
    EXPECT_EQ(m_Calls, (std::vector<std::string>{"schedule soon"}));
    EXPECT_EQ(StoredIds(), (std::vector<std::string>{"soon"}));
    ASSERT_EQ(service->GetCurrentListOfPelkNotifications().size(), 1u);
    EXPECT_EQ(service->GetCurrentListOfPelkNotifications()[0].BodyText, "a");
}

TEST_F(NotificationServiceTest, RemoveAndCancelAnswersWhetherItWasStored) {
    NotificationService* service = Service();
    service->ScheduleNotification(PelkNotification("a", InHours(1), "a"));
    service->ScheduleNotification(PelkNotification("b", InHours(2), "b"));
    m_Calls.clear();
    EXPECT_TRUE(service->RemoveAndCancelNotification(service->GetCurrentListOfPelkNotifications()[0]));
    // The platform is told to cancel even when the list has no such ID; only the return value
    // tells the two cases apart.
    EXPECT_FALSE(service->RemoveAndCancelNotification(PelkNotification("never", InHours(1), "x")));
    EXPECT_EQ(m_Calls, (std::vector<std::string>{"cancel a", "cancel never"}));
    ASSERT_EQ(service->GetCurrentListOfPelkNotifications().size(), 1u);
    // Not saved until the next save.
    EXPECT_EQ(StoredIds(), (std::vector<std::string>{"a", "b"}));
    // "b" is due at 14:00, so the check has nothing to drop; what counts here is that it writes
    // the list back.
    service->PerformNotificationsCheck();
    EXPECT_EQ(StoredIds(), (std::vector<std::string>{"b"}));
}

TEST_F(NotificationServiceTest, TheCheckDropsPassedAndUnreadableTimesAlsoOnResume) {
    PelkBiz::PelkNotificationData data;
    data.notifications.emplace_back("later", InHours(5), "x");
    data.notifications.emplace_back("gone", InHours(-5), "x");
    data.notifications.emplace_back("garbled", InHours(5), "x");
    // Setting the same time again changes its text to the form without zone. That text now occurs
    // once in the JSON, so the replacement below hits this entry and not "later", which is due at
    // the same moment.
    data.notifications.back().SetScheduledTime(InHours(5));
    // A time written without zone reads as local time: 13:30 local is 11:30 universal, already passed.
    data.notifications.emplace_back("local", InHours(5), "x");
    data.notifications.back().SetScheduledTime(DateTime(2026, 6, 1, 13, 30, 0));
    // And 14:30 local is 12:30 universal, still to come.
    data.notifications.emplace_back("local later", InHours(5), "x");
    data.notifications.back().SetScheduledTime(DateTime(2026, 6, 1, 14, 30, 0));
    std::string json = Engine::RecordSerializer::ToJson(data);
    const std::string good = data.notifications[2].ScheduledTimeInvariantString();
    // Only the serialised text is spoiled; the index 2 above is the place of "garbled" in the
    // list.
    json.replace(json.find(good), good.size(), "the day after tomorrow");
    Engine::StoredSettings::SetString(Key, json);

    // The stored data has to be in place by now. Of the five entries, "gone" (07:00 UTC) and
    // "local" (11:30 UTC) have passed and "garbled" cannot be read, which leaves 17:00 and 12:30
    // UTC.
    NotificationService* service = Service();
    EXPECT_EQ(StoredIds(), (std::vector<std::string>{"later", "local later"}));

    // At 18:00 UTC both survivors have passed, yet scheduling "next" for 19:00 does not remove
    // them; that waits for the next check.
    Engine::WallClock::Set(InHours(6).ToTimePoint());
    service->ScheduleNotification(PelkNotification("next", InHours(7), "x"));
    m_Calls.clear();
    // Pausing does nothing; the check runs on the way back.
    GetRuntime().SetPaused(true);
    EXPECT_TRUE(m_Calls.empty());
    GetRuntime().SetPaused(false);
    // Cancellations come in the reverse of list order, as from a walk that starts at the back.
    EXPECT_EQ(m_Calls, (std::vector<std::string>{"cancel local later", "cancel later"}));
    EXPECT_EQ(StoredIds(), (std::vector<std::string>{"next"}));
}

TEST_F(NotificationServiceTest, BadStoredJsonStartsEmpty) {
    Engine::StoredSettings::SetString(Key, "{not json");
    NotificationService* service = Service();
    EXPECT_TRUE(service->GetCurrentListOfPelkNotifications().empty());
    // The unreadable text costs one logged error and the old list, but the service stays usable,
    // and the next schedule overwrites the setting.
    EXPECT_EQ(CountLogs(Engine::LogType::Error, "[NotificationService]"), 1u);
    service->ScheduleNotification(PelkNotification("a", InHours(1), "a"));
    EXPECT_EQ(StoredIds(), (std::vector<std::string>{"a"}));
}

TEST_F(NotificationServiceTest, TheCampaignJoinsOneEventOnly) {
    NotificationService* service = Service();
    service->SetLastFiredNotification(PelkNotification("spring", InHours(1), "x", {{{"Action", "open-shop"}}}));
    PelkBiz::AnalyticsEventInfo other{{"a", 1}};
    // An event with another name leaves its info alone and does not use up the fired notification,
    // which the next matching event still receives.
    service->OnTrackEvent("Other", other);
    EXPECT_EQ(other.size(), 1u);

    PelkBiz::AnalyticsEventInfo first;
    service->OnTrackEvent("Trip Started", first);
    // The ID becomes the campaign and the "Action" entry of the extra data the action. Comparing
    // the whole object also shows that nothing else was added.
    EXPECT_EQ(nlohmann::json(first),
              (nlohmann::json{{"Notification Campaign", "spring"}, {"Notification Action", "open-shop"}}));
    PelkBiz::AnalyticsEventInfo second;
    service->OnTrackEvent("Trip Started", second);
    EXPECT_TRUE(second.empty());
    EXPECT_FALSE(service->LastFiredNotification().has_value());
}

TEST_F(NotificationServiceTest, MismatchedExtraDataListsLogTheErrorAndAddNoAction) {
    std::string json = Engine::RecordSerializer::ToJson(
        PelkNotification("spring", InHours(1), "x", {{{"Action", "open"}, {"Other", "y"}}}));
    // Cuts the five characters ,"y"] down to ], so the stored lists hold two keys and one value.
    json.replace(json.find(R"(,"y"])"), 5, "]");
    PelkNotification notification;
    ASSERT_TRUE(Engine::RecordSerializer::FromJson(json, notification));
    // Reading the JSON succeeds; the mismatch is noticed when the lists are paired, and then none
    // of the pairs is returned, not even the intact first one.
    EXPECT_FALSE(notification.GetExtraData().has_value());
    EXPECT_EQ(CountLogs(Engine::LogType::Error, "[PelkNotification] incorrect number of keys (2) and values (1)"), 1u);

    NotificationService* service = Service();
    service->SetLastFiredNotification(notification);
    PelkBiz::AnalyticsEventInfo info;
    service->OnTrackEvent("Trip Started", info);
    // The campaign comes from the ID, so it survives the loss of the extra data.
    EXPECT_EQ(nlohmann::json(info), (nlohmann::json{{"Notification Campaign", "spring"}}));
}

TEST_F(NotificationServiceTest, TheSchedulerFindsItsScheduledNotificationsAndRemovesThem) {
    NotificationService* service = Service();
    service->ScheduleNotification(PelkNotification("mine", InHours(1), "a"));
    service->ScheduleNotification(PelkNotification("theirs", InHours(1), "b"));
    service->ScheduleNotification(PelkNotification("mine too", InHours(2), "c"));
    m_Calls.clear();

    auto* scheduler = Engine::GameObject::Create("Scheduler")->AddComponent<TestScheduler>();
    // The definitions are matched to the service's list by ID. "unscheduled" has no counterpart
    // there and is left out, hence two matches from three definitions.
    scheduler->Notifications().push_back(std::make_shared<TestNotification>("mine"));
    scheduler->Notifications().push_back(std::make_shared<TestNotification>("mine too"));
    scheduler->Notifications().push_back(std::make_shared<TestNotification>("unscheduled"));
    Step();
    ASSERT_EQ(scheduler->ScheduledNotifications().size(), 2u);

    scheduler->RemovePreviouslyScheduledNotifications();
    EXPECT_TRUE(scheduler->ScheduledNotifications().empty());
    // Again last to first. "theirs" is neither cancelled nor removed, because no definition of
    // this scheduler carries its ID.
    EXPECT_EQ(m_Calls, (std::vector<std::string>{"cancel mine too", "cancel mine"}));
    ASSERT_EQ(service->GetCurrentListOfPelkNotifications().size(), 1u);
    EXPECT_EQ(service->GetCurrentListOfPelkNotifications()[0].ID, "theirs");
}

} // namespace
} // namespace BizTest
