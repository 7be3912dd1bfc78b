// Redo, a key of its own: it plays again the move undo took back (counted and shown as its swipe
// was, the characters where the move first took them), as often as undo took moves back; a new
// move leaves nothing to redo; and like undo it does nothing while a menu is up.
#include "tests/access/AccessSession.h"

namespace {

class RedoTest : public access_test::AccessSession {};

TEST_F(RedoTest, RedoPlaysAgainWhatUndoTookBackUntilANewMove) {
  open(2);
  ASSERT_TRUE(session->keys({"D"}));
  ASSERT_TRUE(session->keys({"D"}));
  const platform::Vec3 zada = session->zada_position();
  ASSERT_EQ(session->state().moves, 2);
  ASSERT_TRUE(session->keys({"U"}));
  ASSERT_TRUE(session->keys({"U"}));
  ASSERT_EQ(session->state().moves, 0);
  ASSERT_TRUE(session->keys({"Y"}));
  ASSERT_TRUE(session->keys({"Y"}));
  EXPECT_EQ(session->state().moves, 2);
  EXPECT_EQ(session->zada_position(), zada) << "where the moves first took her";
  ASSERT_TRUE(session->keys({"Y"}));
  EXPECT_EQ(session->state().moves, 2) << "nothing more to redo";

  ASSERT_TRUE(session->keys({"U"}));
  ASSERT_TRUE(session->keys({"A"}));  // a new move: left
  ASSERT_TRUE(session->keys({"Y"}));
  EXPECT_EQ(session->state().moves, 2) << "the new move left nothing to redo";
}

TEST_F(RedoTest, RedoWaitsForPlayAsUndoDoes) {
  open(2);
  ASSERT_TRUE(session->keys({"D"}));
  ASSERT_TRUE(session->keys({"U"}));
  ASSERT_TRUE(session->keys({"Escape"}));
  ASSERT_TRUE(session->keys({"Y"}));
  EXPECT_EQ(session->state().moves, 0) << "not under the pause panel";
  ASSERT_TRUE(session->keys({"Escape"}));
  session->wait(0.6);
  ASSERT_TRUE(session->keys({"Y"}));
  EXPECT_EQ(session->state().moves, 1);
}

}  // namespace
