// Notification channels and fire times, with the recording notifier behind the interface.
#include "platform/device/Log.h"
#include "platform/host/HeadlessHost.h"
#include "platform/online/Notifier.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;

namespace {

class NotifierTest : public ::testing::Test {
 protected:
  NotifierTest() {
    log::set_stderr(false);
    notifier.register_channel({"12345", "Default Channel", "Generic notifications", 3});
    notifier.set_received_handler([this](const ReceivedNotification& r) { arrivals.push_back(r); });
  }
  ~NotifierTest() override { log::set_stderr(true); }

  LogCapture captured;
  World world;
  HeadlessHost host{world};
  RecordingNotifier notifier{world};
  std::vector<ReceivedNotification> arrivals;
};

TEST_F(NotifierTest, ANotificationFiresWhenItsDelayHasPassed) {
  ASSERT_TRUE(notifier.send({"Now", "at once", "icon_small", "icon_large", 0.0}, "12345"));
  ASSERT_TRUE(notifier.send({"Later", "a minute on", "icon_small", "icon_large", 60.0}, "12345"));
  EXPECT_TRUE(notifier.shown().empty());
  host.run_frames(1);
  ASSERT_EQ(notifier.shown().size(), 1u);
  EXPECT_EQ(notifier.shown()[0].notification.title, "Now");
  host.run_seconds(59.0);
  EXPECT_EQ(notifier.shown().size(), 1u);
  host.run_seconds(1.0);
  ASSERT_EQ(notifier.shown().size(), 2u);
  EXPECT_EQ(notifier.shown()[1].notification.title, "Later");
  EXPECT_NEAR(notifier.shown()[1].real_time, 60.0, 1e-6);

  ASSERT_EQ(arrivals.size(), 2u);
  EXPECT_EQ(arrivals[0].title, "Now");
  EXPECT_EQ(arrivals[0].text, "at once");
  EXPECT_EQ(arrivals[0].channel, "12345");
  EXPECT_NE(arrivals[0].id, arrivals[1].id);
}

TEST_F(NotifierTest, AChannelIsReplacedByItsId) {
  notifier.register_channel({"12345", "Renamed", "", 4});
  ASSERT_EQ(notifier.channels().size(), 1u);
  EXPECT_EQ(notifier.channels()[0].name, "Renamed");
}

TEST_F(NotifierTest, BadRequestsAreRefusedWithAnErrorLine) {
  EXPECT_FALSE(notifier.send({"T", "x", "", "", 0.0}, "nochannel"));
  EXPECT_FALSE(notifier.send({"T", "x", "", "", -1.0}, "12345"));
  EXPECT_FALSE(notifier.send({"T", "x", "", "", std::nan("")}, "12345"));
  EXPECT_EQ(captured.count(LogLevel::Error), 3u);
  host.run_frames(2);
  EXPECT_TRUE(notifier.shown().empty());
}

}  // namespace
