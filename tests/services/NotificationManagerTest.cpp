// Local notifications of the game: the channel, the request table, fire times and the arrival line.
#include "game/services/NotificationManager.h"
#include "platform/host/HeadlessHost.h"
#include "tests/services/ServicesFixture.h"

using namespace game;
using platform::LogLevel;

namespace {

// Each test adds a manager to the fixture's world, sends it a request and runs frames so that the
// recording notifier can deliver it. The results are then read from two places: the notifier's
// channels and shown lists, and the captured log. Nothing is shown until a frame has run, so a
// test must advance the host between sending and checking. The notifier records what arrives, so
// no desktop notification is needed.
class NotificationManagerTest : public test::ServicesFixture {
 protected:
  NotificationManager& AddManager() {
    NotificationManager& m = world.create("Notifications").add_component<NotificationManager>();
    host.run_frames(1);  // Start
    return m;
  }

  // Builds a complete table with all five keys, so a test can spoil one entry and know that it
  // alone causes the refusal. The title takes any value type, while the time is a whole number.
  static NotificationArgs Args(NotificationValue title, std::int64_t time) {
    return {{"title", std::move(title)},
            {"text", std::string("Current Level: 0")},
            {"icon_small", std::string("icon_small")},
            {"icon_large", std::string("icon_large")},
            {"time", time}};
  }

  platform::HeadlessHost host{world};
  platform::RecordingNotifier notifier{world};
};

TEST_F(NotificationManagerTest, TheStartRegistersTheGamesOneChannel) {
  AddManager();
  ASSERT_EQ(notifier.channels().size(), 1u);
  const platform::NotificationChannel& c = notifier.channels()[0];
  EXPECT_EQ(c.id, "12345");
  EXPECT_EQ(c.name, "Default Channel");
  EXPECT_EQ(c.description, "Generic notifications");
  EXPECT_EQ(c.importance, 3);
  // This adds a second manager to the same world, so the count staying at 1 shows that
  // registration goes by id.
  AddManager();  // every start registers it again, under the same id
  EXPECT_EQ(notifier.channels().size(), 1u);
}

TEST_F(NotificationManagerTest, TimeZeroFiresAtOnceAndSixtyAMinuteLater) {
  NotificationManager& m = AddManager();
  m.SendNotification(Args(std::string("Test Message"), 0));
  m.SendNotification(Args(std::string("Later"), 60));
  host.run_frames(1);
  ASSERT_EQ(notifier.shown().size(), 1u);
  const platform::RecordingNotifier::Shown& now = notifier.shown()[0];
  EXPECT_EQ(now.notification.title, "Test Message");
  EXPECT_EQ(now.notification.text, "Current Level: 0");
  EXPECT_EQ(now.notification.icon_small, "icon_small");
  EXPECT_EQ(now.notification.icon_large, "icon_large");
  EXPECT_EQ(now.channel.id, "12345");
  // With the frame already run, this is still short of 60 seconds; the next full second carries
  // the clock past it.
  host.run_seconds(59.0);
  EXPECT_EQ(notifier.shown().size(), 1u);
  host.run_seconds(1.0);
  ASSERT_EQ(notifier.shown().size(), 2u);
  EXPECT_EQ(notifier.shown()[1].notification.title, "Later");
}

TEST_F(NotificationManagerTest, AnyValueIsShownInItsTextForm) {
  NotificationManager& m = AddManager();
  m.SendNotification(Args(std::int64_t{42}, 0));
  m.SendNotification(Args(2.5, 0));
  m.SendNotification(Args(true, 0));
  host.run_frames(1);
  ASSERT_EQ(notifier.shown().size(), 3u);
  EXPECT_EQ(notifier.shown()[0].notification.title, "42");
  EXPECT_EQ(notifier.shown()[1].notification.title, "2.5");
  EXPECT_EQ(notifier.shown()[2].notification.title, "true");
}

TEST_F(NotificationManagerTest, EveryArrivalIsWrittenToTheLogInOneEntry) {
  NotificationManager& m = AddManager();
  m.SendNotification(Args(std::string("Test Message"), 0));
  host.run_frames(1);
  ASSERT_EQ(notifier.shown().size(), 1u);
  // The id is read back from the shown record, so the test doesn't depend on how ids are given
  // out.
  const std::string expected = "Notification received : " + std::to_string(notifier.shown()[0].id) +
                               " Notification received: .Title: Test Message .Body: Current Level: 0"
                               " .Channel: 12345";
  // Counting by prefix catches an arrival split over several entries or logged twice, which a
  // plain search for the text would miss.
  std::size_t entries = 0;
  for (const platform::LogLine& line : captured.lines())
    if (line.text.rfind("Notification received", 0) == 0) {
      ++entries;
      EXPECT_EQ(line.level, LogLevel::Info);
      EXPECT_EQ(line.text, expected);
    }
  EXPECT_EQ(entries, 1u);
}

TEST_F(NotificationManagerTest, ATableMissingAKeyOrWithABadTimeIsRefused) {
  NotificationManager& m = AddManager();
  for (const char* key : {"title", "text", "icon_small", "icon_large", "time"}) {
    NotificationArgs args = Args(std::string("T"), 0);
    args.erase(key);
    // Clearing on each round ties the error found to the key just erased, not to an earlier one.
    captured.clear();
    m.SendNotification(args);
    EXPECT_TRUE(captured.contains(LogLevel::Error, std::string("no \"") + key + "\"")) << key;
  }
  NotificationArgs fraction = Args(std::string("T"), 0);
  fraction["time"] = 1.5;
  m.SendNotification(fraction);
  m.SendNotification(Args(std::string("T"), -5));
  // The last clear came before the "time" round, so three errors remain: the missing time, 1.5 and
  // -5.
  EXPECT_EQ(captured.count(LogLevel::Error), 3u);
  // A refused request must also leave nothing scheduled, which only a frame can show.
  host.run_frames(1);
  EXPECT_TRUE(notifier.shown().empty());
}

TEST_F(NotificationManagerTest, TheLevelStartsRequestIsPostedAtOnce) {
  NotificationManager& m = AddManager();
  // This overload takes the five values as typed fields in order, without the key table.
  m.SendNotification({"Test Message", "Current Level: 4", "icon_small", "icon_large", 0});
  EXPECT_EQ(m.sent(), 1);
  EXPECT_EQ(m.last().text, "Current Level: 4");
  host.run_frames(1);
  ASSERT_EQ(notifier.shown().size(), 1u);
  EXPECT_EQ(notifier.shown()[0].notification.text, "Current Level: 4");
  EXPECT_TRUE(captured.contains(LogLevel::Info, ".Body: Current Level: 4"));
}

TEST_F(NotificationManagerTest, WithoutANotifierARequestIsOnlyLogged) {
  // A separate world is needed because the fixture's own already has a notifier.
  platform::World bare;
  NotificationManager& m = bare.create("Notifications").add_component<NotificationManager>();
  bare.frame(1.0 / 60.0);
  m.SendNotification({"Test Message", "Current Level: 0", "icon_small", "icon_large", 0});
  // The request counts as sent even though nothing can post it.
  EXPECT_EQ(m.sent(), 1);
  EXPECT_TRUE(captured.contains(LogLevel::Info, "no notification service"));
  bare.clear();
}

TEST_F(NotificationManagerTest, TheManagerCreatedLastIsTheInstance) {
  NotificationManager& a = AddManager();
  EXPECT_EQ(NotificationManager::instance.get(), &a);
  world.destroy(a.object());
  // The instance is checked after a frame, once the destruction has been carried out; the
  // reference a must not be used from here on.
  host.run_frames(1);
  EXPECT_FALSE(NotificationManager::instance);
}

}  // namespace
