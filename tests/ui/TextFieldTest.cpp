// Typed text through the input queue and the text field: focus on a press, characters in order
// with touches, backspace, Enter, the masked look, the length limit and bad text from the host.
#include "UiFixture.h"

#include "platform/input/Input.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"

using namespace platform;
using namespace platform::testing;

namespace {

class TextFieldTest : public UiFixture {
 protected:
  // A field 600 × 80 at the centre of the screen (x 660..1260, y 500..580), its label inside.
  TextField& Field(const std::string& name, Vec2 position = {}) {
    GameObject& root = world.find("Canvas") ? *world.find("Canvas") : canvas("Canvas").object();
    GameObject& box = picture(name, root, kCenter, position, {600.0f, 80.0f});
    TextField& field = box.add_component<TextField>();
    Text& label = element(name + "Text", box, kCenter, {}, {580.0f, 70.0f}).add_component<Text>();
    field.label = label.ref_as(&label);
    return field;
  }
  std::string Label(const TextField& field) const { return field.label.get()->text(); }
  void Frame() { host.run_frames(1); }

  Input input{world};
};

TEST_F(TextFieldTest, APressFocusesAndTypedTextEditsTheFocusedFieldOnly) {
  TextField& email = Field("Email", {0.0f, 100.0f});
  TextField& other = Field("Other", {0.0f, -100.0f});
  email.placeholder = "e-mail";
  Frame();
  EXPECT_EQ(Label(email), "e-mail");
  input.type_text("ignored");  // nobody has the focus
  Frame();
  EXPECT_EQ(email.text(), "");
  EXPECT_FALSE(input.wants_text());

  ASSERT_TRUE(ui.click_at({960.0f, 640.0f}));
  EXPECT_TRUE(email.focused());
  EXPECT_TRUE(input.wants_text());
  input.type_text("zada@exampx");
  input.type_backspace();
  input.type_text("le.com");
  Frame();
  EXPECT_EQ(email.text(), "zada@example.com") << "the backspace took the 'x' typed before it";
  EXPECT_EQ(Label(email), "zada@example.com|");
  EXPECT_EQ(other.text(), "");

  // A press on the other field moves the focus; the first keeps its text and drops its caret.
  ASSERT_TRUE(ui.click_at({960.0f, 440.0f}));
  input.type_text("ü€😀");
  Frame();
  EXPECT_FALSE(email.focused());
  EXPECT_EQ(Label(email), "zada@example.com");
  EXPECT_EQ(other.text(), "ü€😀");
  input.type_backspace();
  input.type_backspace();
  Frame();
  EXPECT_EQ(other.text(), "ü") << "backspace removes whole characters, not bytes";
}

TEST_F(TextFieldTest, EnterSubmitsAndATouchOnTheBoardOrHidingEndsTheFocus) {
  TextField& field = Field("Password");
  int submitted = 0;
  field.add_submit_listener([&] { ++submitted; });
  ASSERT_TRUE(field.focus());
  // Enter ends the field's typing: what follows it in the same frame is not the field's.
  input.type_text("pw");
  input.type_submit();
  input.type_text("after");
  Frame();
  EXPECT_EQ(submitted, 1);
  EXPECT_EQ(field.text(), "pw");
  EXPECT_FALSE(field.focused());

  ASSERT_TRUE(field.focus());
  input.touch_down(1, {100.0f, 100.0f});
  Frame();
  EXPECT_FALSE(field.focused()) << "a touch outside the controls ends the typing";
  input.touch_up(1, {100.0f, 100.0f});

  ASSERT_TRUE(field.focus());
  field.object().parent()->set_active(false);
  EXPECT_FALSE(input.wants_text());
  EXPECT_FALSE(field.focused());
  field.object().parent()->set_active(true);
  field.set_interactable(false);
  EXPECT_FALSE(field.focus()) << "a field that takes no presses takes no typing";
}

TEST_F(TextFieldTest, MaskLengthLimitAndTheTextsAHostMaySend) {
  TextField& field = Field("Password");
  field.masked = true;
  field.max_length = 5;
  field.shown_length = 4;
  ASSERT_TRUE(field.focus());
  // Controls (tab, newline, DEL, a C1 control) are never typed; the sixth character is beyond the limit.
  input.type_text("ab\t\n\x7f");
  input.type_text(
      "c\xc2\x85"
      "def");
  Frame();
  EXPECT_EQ(field.text(), "abcde");
  EXPECT_EQ(Label(field), "\u2022\u2022\u2022\u2022|") << "four dots: the shown tail, never the text";

  // Malformed UTF-8 from the host: the good part before it counts, the rest is dropped with a warning.
  field.clear();
  input.type_text(
      "x\xff"
      "y");
  input.type_text("\xed\xa0\x80");  // an encoded surrogate
  input.type_text("\xc0\xaf");      // an overlong '/'
  Frame();
  EXPECT_EQ(field.text(), "x");
  EXPECT_EQ(captured.count(LogLevel::Warning), 3u);
  EXPECT_TRUE(captured.contains(LogLevel::Warning, "input: typed text of 3 bytes is not UTF-8 from byte 1 on"));

  field.set_text("\xff");
  EXPECT_EQ(field.text(), "");
  EXPECT_TRUE(captured.contains(LogLevel::Error, "text field Password: the text given is not UTF-8"));
  field.set_text("toolong");
  EXPECT_EQ(field.text(), "toolo");
}

TEST_F(TextFieldTest, InjectedTextFollowsTheScriptFrameByFrameAndOnlyOneFieldTakesIt) {
  // Nobody focused: the edits are there for the frame, and gone the next.
  ASSERT_TRUE(input.play({{InputEvent::typed(U'a'), InputEvent::backspace()}, {}}));
  Frame();
  ASSERT_EQ(input.typed().size(), 2u);
  EXPECT_EQ(input.typed()[1].kind, InputEvent::Kind::Backspace);
  Frame();
  EXPECT_TRUE(input.typed().empty()) << "the typed edits hold for one frame only";

  // Enter in the first field moves the focus on; the second field must not type the same edits
  // again in that frame.
  TextField& email = Field("Email", {0.0f, 100.0f});
  TextField& password = Field("Password", {0.0f, -100.0f});
  email.add_submit_listener([&] { password.focus(); });
  ASSERT_TRUE(email.focus());
  ASSERT_TRUE(input.play({{InputEvent::typed(U'a')}, {InputEvent::typed(U'b'), InputEvent::submit()}, {}}));
  Frame();
  EXPECT_EQ(email.text(), "a");
  EXPECT_TRUE(input.typed().empty()) << "the focused field took them";
  Frame();
  Frame();
  EXPECT_EQ(email.text(), "ab");
  EXPECT_TRUE(password.focused());
  EXPECT_EQ(password.text(), "");
}

TEST(Utf8, RoundTripsAndRefusesMalformedText) {
  std::u32string decoded;
  ASSERT_TRUE(decode_utf8("aé€😀", decoded));
  EXPECT_EQ(decoded, U"aé€😀");
  EXPECT_EQ(to_utf8(decoded), "aé€😀");
  const char* bad[] = {"\x80", "\xe2\x82", "\xf8\x88\x80\x80\x80", "\xf4\x90\x80\x80", "\xe0\x80\xaf"};
  for (const char* text : bad) {
    decoded.clear();
    EXPECT_FALSE(decode_utf8(text, decoded)) << text;
  }
  EXPECT_EQ(to_utf8(std::u32string(1, char32_t{0xD800})), "\xef\xbf\xbd");
}

}  // namespace
