// Trigger volumes: enter, stay and exit across physics steps, and what happens when bodies vanish.
#include "PhysicsFixture.h"

#include <functional>
#include <string>
#include <vector>

using namespace platform;

namespace physics_test {
namespace {

using Journal = std::vector<std::string>;

// Writes every trigger call it gets as "<label> <enter|stay|exit> <other object's name>".
class TriggerLog : public Component {
 public:
  TriggerLog(Journal& journal, std::string label) : journal_(journal), label_(std::move(label)) {}
  void OnTriggerEnter(Collider& other) override { note("enter", other); }
  void OnTriggerStay(Collider& other) override { note("stay", other); }
  void OnTriggerExit(Collider& other) override { note("exit", other); }

 private:
  void note(const char* what, Collider& other) {
    journal_.push_back(label_ + " " + what + " " + other.object().name());
  }
  Journal& journal_;
  std::string label_;
};

class TriggerTest : public PhysicsFixture {
 public:
  // A trigger "switch" at the origin and a solid "walker" far away, both writing to the journal.
  void SetUp() override {
    PhysicsFixture::SetUp();
    switch_ = &trigger("switch", Vec3(0.0f));
    switch_->add_component<TriggerLog>(journal, "switch");
    walker_ = &box("walker", kAway);
    walker_->add_component<TriggerLog>(journal, "walker");
  }
  // Runs one frame and returns what the journal got in it.
  Journal step() {
    journal.clear();
    host.run_frames(1);
    return journal;
  }

  static inline const Vec3 kAway{5, 0, 0};
  static inline const Vec3 kInside{0.5f, 0, 0};
  GameObject* switch_ = nullptr;
  GameObject* walker_ = nullptr;
};

TEST_F(TriggerTest, EnterThenStayThenExitAcrossSteps) {
  EXPECT_EQ(step(), Journal{});
  walker_->set_position(kInside);
  EXPECT_EQ(step(), (Journal{"switch enter walker", "walker enter switch"}));
  EXPECT_EQ(physics.contact_count(), 1u);
  EXPECT_EQ(step(), (Journal{"switch stay walker", "walker stay switch"}));
  walker_->set_position(Vec3(0, 0.4f, 0));  // moving inside the volume is still a stay
  EXPECT_EQ(step(), (Journal{"switch stay walker", "walker stay switch"}));
  walker_->set_position(kAway);
  EXPECT_EQ(step(), (Journal{"switch exit walker", "walker exit switch"}));
  EXPECT_EQ(physics.contact_count(), 0u);
  EXPECT_EQ(step(), Journal{});
}

TEST_F(TriggerTest, DeactivatedOrDisabledBodyLeavesAtTheNextStep) {
  walker_->set_position(kInside);
  step();

  // Deactivated: only the trigger side hears, since the walker's components are inactive.
  walker_->set_active(false);
  EXPECT_EQ(step(), (Journal{"switch exit walker"}));
  EXPECT_EQ(step(), Journal{});
  walker_->set_active(true);
  EXPECT_EQ(step(), (Journal{"switch enter walker", "walker enter switch"}));

  // Disabled collider: the object stays active, so both sides hear.
  walker_->get_component<BoxCollider>()->set_enabled(false);
  EXPECT_EQ(step(), (Journal{"switch exit walker", "walker exit switch"}));
  walker_->get_component<BoxCollider>()->set_enabled(true);
  EXPECT_EQ(step(), (Journal{"switch enter walker", "walker enter switch"}));

  // The trigger itself deactivated: the walker hears it leave.
  switch_->set_active(false);
  EXPECT_EQ(step(), (Journal{"walker exit switch"}));
  switch_->get_component<BoxCollider>()->set_enabled(false);
  switch_->set_active(true);
  EXPECT_EQ(step(), Journal{});
}

TEST_F(TriggerTest, DestroyedBodyLeavesAtOnceAndOnlyTheOtherSideHears) {
  walker_->set_position(kInside);
  step();
  const ObjRef walker = walker_->ref();
  world.destroy(*walker_);
  // The walker still exists during this frame's step; it goes at the end of the frame and the
  // switch hears it leave then, while the walker's collider can still be looked at.
  EXPECT_EQ(step(), (Journal{"switch stay walker", "walker stay switch", "switch exit walker"}));
  EXPECT_FALSE(walker.alive());
  EXPECT_EQ(physics.contact_count(), 0u);
  EXPECT_EQ(step(), Journal{});
}

// Asks for a physics step of its own when something leaves (which must be refused).
class StepOnExit : public Component {
 public:
  void OnTriggerExit(Collider&) override { world().service<Physics>().step(); }
};

TEST_F(TriggerTest, ExitOfADestroyedBodyCannotStartAStepOfItsOwn) {
  switch_->add_component<StepOnExit>();
  walker_->set_position(kInside);
  step();
  world.destroy(*walker_);
  world.flush_destroyed();
  EXPECT_EQ(journal.back(), "switch exit walker");
  EXPECT_TRUE(captured.contains(LogLevel::Error, "physics step asked for from inside a trigger call"));
  EXPECT_EQ(step(), Journal{});
}

TEST_F(TriggerTest, DestroyedTriggerLetsTheBodyKnowAndBothGoingSaysNothing) {
  walker_->set_position(kInside);
  step();
  world.destroy(*switch_);
  world.flush_destroyed();
  EXPECT_EQ(journal.back(), "walker exit switch");
  EXPECT_EQ(step(), Journal{});

  GameObject& second = trigger("second", Vec3(0.0f));
  second.add_component<TriggerLog>(journal, "second");
  step();
  world.destroy(second);
  world.destroy(*walker_);
  EXPECT_EQ(step(), (Journal{"second stay walker", "walker stay second"}));
  EXPECT_EQ(physics.collider_count(), 0u);
}

TEST_F(TriggerTest, OnlySolidBodiesOfOtherObjectsThatReallyGoInCount) {
  struct Case {
    const char* label;
    std::function<void(TriggerTest&)> build;
    bool counts;
  };
  const std::vector<Case> cases = {
      {"a box sharing a face", [](TriggerTest& t) { t.walker_->set_position(Vec3(1, 0, 0)); }, false},
      {"a box a sliver deeper than the contact tolerance",
       [](TriggerTest& t) { t.walker_->set_position(Vec3(0.999f, 0, 0)); }, true},
      {"another trigger", [](TriggerTest& t) { t.trigger("other volume", Vec3(0.2f, 0, 0)); }, false},
      {"a solid box on the trigger's own object",
       [](TriggerTest& t) { t.switch_->add_component<BoxCollider>(Vec3(0.0f), Vec3(0.5f)); }, false},
      {"a solid box on a child of the trigger",
       [](TriggerTest& t) { t.world.create("child", t.switch_).add_component<BoxCollider>(Vec3(0.0f), Vec3(0.5f)); },
       false},
      {"a solid box on the trigger's parent",
       [](TriggerTest& t) {
         GameObject& holder = t.box("holder", Vec3(0.0f), Vec3(3.0f));
         t.switch_->set_parent(&holder);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    world.clear();
    SetUp();
    c.build(*this);
    const Journal events = step();
    const bool entered = !events.empty() && events.front().rfind("switch enter", 0) == 0;
    EXPECT_EQ(entered, c.counts) << (events.empty() ? "" : events.front());
    if (!c.counts) {
      EXPECT_EQ(events, Journal{});
    }
  }
}

TEST_F(TriggerTest, EnterAndStayComeInCreationOrderThenExits) {
  GameObject& later = trigger("later", Vec3(0.0f));
  later.add_component<TriggerLog>(journal, "later");
  GameObject& runner = box("runner", kInside);
  runner.add_component<TriggerLog>(journal, "runner");
  walker_->set_position(kInside);
  EXPECT_EQ(step(), (Journal{"switch enter walker", "walker enter switch", "switch enter runner", "runner enter switch",
                             "later enter walker", "walker enter later", "later enter runner", "runner enter later"}));
  walker_->set_position(kAway);
  EXPECT_EQ(step(), (Journal{"switch stay runner", "runner stay switch", "later stay runner", "runner stay later",
                             "switch exit walker", "walker exit switch", "later exit walker", "walker exit later"}));
}

TEST_F(TriggerTest, DisabledComponentsGetNoTriggerCalls) {
  walker_->get_component<TriggerLog>()->set_enabled(false);
  walker_->set_position(kInside);
  EXPECT_EQ(step(), (Journal{"switch enter walker"}));
}

// Reacts to the first body that comes in: destroys it, puts a new box in its place and asks for a
// physics step of its own (which must be refused).
class Trap : public Component {
 public:
  explicit Trap(Journal& journal) : journal_(journal) {}
  void OnTriggerEnter(Collider& other) override {
    if (sprung_) return;
    sprung_ = true;
    world().destroy(other.object());
    GameObject& replacement = world().create("replacement");
    replacement.set_position(object().position());
    replacement.add_component<BoxCollider>(Vec3(0.0f), Vec3(0.5f));
    replacement.add_component<TriggerLog>(journal_, "replacement");
    world().service<Physics>().step();
  }

 private:
  Journal& journal_;
  bool sprung_ = false;
};

TEST_F(TriggerTest, GameCodeInATriggerCallMayDestroyCreateAndMoveSafely) {
  switch_->add_component<Trap>(journal);
  walker_->set_position(kInside);
  EXPECT_EQ(step(), (Journal{"switch enter walker", "walker enter switch", "switch exit walker"}));
  EXPECT_TRUE(captured.contains(LogLevel::Error, "physics step asked for from inside a trigger call"));
  // The box made during the step comes in at the next one.
  EXPECT_EQ(step(), (Journal{"switch enter replacement", "replacement enter switch"}));
  EXPECT_EQ(physics.contact_count(), 1u);
}

}  // namespace
}  // namespace physics_test
