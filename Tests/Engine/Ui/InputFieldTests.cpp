/*
 * Exercises InputField through simulated taps, keys and drags: focus, editing, filtering,
 * clipboard, rebuilding and caret scrolling. The fixture puts one empty field on a canvas and logs
 * its submit and end-edit callbacks in a shared list, so tests can check their order as well as
 * their text. Input::Get().IsTyping tells whether some field still holds the keyboard.
 */
#include "Engine/Input/Input.h"
#include "Engine/Ui/TextInput.h"
#include "Engine/Ui/Ui.h"
#include "Tests/Support/DrivenUiTest.h"

namespace Testing
{
namespace
{
class InputFieldTest : public DrivenUiTest
{
protected:
    InputFieldTest()
    {
        field->OnSubmit.Subscribe(this, [this](const std::string& text) { events.push_back("submit " + text); });
        field->OnEndEdit.Subscribe(this, [this](const std::string& text) { events.push_back("end " + text); });
    }

    // Must stay declared before field, whose initializer builds on this canvas; members initialize
    // in declaration order.
    Node& canvas = Ui::RootCanvas("Canvas");
    Ref<InputField> field = Ui::TextInput(canvas, "Field", {.placeholder = "Name"}, Ui::Centered({400, 144}));
    std::vector<std::string> events;
};

TEST_F(InputFieldTest, EndsTheEditBeforeTheTappedButtonClicks)
{
    Ui::Button(canvas, "Send", {}, Ui::TopBand(144)).OnClick.Subscribe(this, [this] { events.push_back("click"); });
    EXPECT_FALSE(field->IsUpdating());
    TypeInto("Name", "Ana");
    ExpectNoText("Name");
    Tap(Named{"Send"});
    // Typed after the tap has ended the edit, so it must reach neither the text nor the event
    // list.
    Type("lost");

    EXPECT_THAT(events, testing::ElementsAre("end Ana", "click"));
    EXPECT_EQ(field->Text(), "Ana");
    EXPECT_FALSE(Input::Get().IsTyping);
    EXPECT_FALSE(field->IsUpdating());
}

TEST_F(InputFieldTest, SurvivesASubmitHandlerThatDestroysIt)
{
    // Runs beside the fixture's own submit handler and destroys the field in the middle of its
    // callback. The "end hi" event must still follow.
    field->OnSubmit.Subscribe(this, [this] { canvas.DestroyChildren(); });
    TypeInto("Name", "hi");
    Input::Get().Push(KeyChanged{Key::Enter, true});
    Type("more");

    EXPECT_THAT(events, testing::ElementsAre("submit hi", "end hi"));
    EXPECT_FALSE(Input::Get().IsTyping);
}

TEST_F(InputFieldTest, ARebuildMakesAFieldThatHasTheKeyboardAnewAndHandsOnOneWithout)
{
    InputField* shown = field.Get();
    // Destroys and rebuilds the field with no step between, then compares node addresses: equal
    // means the new field took over the old node. The old address is only compared, never
    // dereferenced.
    const auto isHandedOn = [&] {
        const Node* const before = &shown->GetNode();
        canvas.DestroyChildren();
        shown = &Ui::TextInput(canvas, "Field", {.placeholder = "Name"}, Ui::Centered({400, 144}));
        Step();
        return &shown->GetNode() == before;
    };
    EXPECT_TRUE(isHandedOn());
    TypeInto("Name", "Ana");
    // A focused field must not pass its node on, or the new field would inherit a half-finished
    // edit. The rebuild also releases the keyboard, so the next one reuses the node again.
    EXPECT_FALSE(isHandedOn());
    EXPECT_FALSE(Input::Get().IsTyping);
    EXPECT_TRUE(isHandedOn());
    // Destroyed on its own while it has the keyboard, it no longer holds its node back.
    TypeInto("Name", "Bo");
    shown->DestroyComponent();
    EXPECT_TRUE(isHandedOn());
}

TEST_F(InputFieldTest, TakesOnlyWhatItsKindAndLimitAllow)
{
    // Each case is kind, limit, typed and kept, where limit 0 means none. Integer takes a minus
    // only in front, so "-1a2.-3" gives "-123". Decimal keeps the first separator and drops the
    // second. Text turns a line break into a space, drops the control character, replaces an
    // invalid byte with U+FFFD and leaves markup as typed.
    const std::tuple<InputKind, int, const char*, const char*> cases[] = {
        {InputKind::Integer, 0, "-1a2.-3", "-123"},           {InputKind::Decimal, 0, "12,5.0 KUSD", "12,50"},
        {InputKind::Phone, 0, "+62 (778) x1", "+62 (778) 1"}, {InputKind::Text, 4, "ab\n😀c", "ab "},
        {InputKind::Text, 0, "<b>\x01\xFF", "<b>\uFFFD"},
    };
    for (const auto& [kind, limit, typed, kept] : cases)
    {
        field->SetKind(kind);
        field->SetCharacterLimit(limit);
        // Found by node name, because the placeholder is hidden once an earlier case has left
        // text. That text must be replaced, not added to.
        TypeInto(Named{"Field"}, typed);
        EXPECT_EQ(field->Text(), kept);
    }
}

TEST_F(InputFieldTest, EditsByWholeCharactersWithCaretSelectionAndClipboard)
{
    TypeInto("Name", "aé😀z");
    // Left puts the caret before z, so Backspace removes the whole four-byte emoji. Home and Right
    // then put it after a, where Delete removes the two-byte é, leaving "az".
    PressKey(Key::Left);
    PressKey(Key::Backspace);
    PressKey(Key::Home);
    PressKey(Key::Right);
    PressKey(Key::Delete);
    EXPECT_EQ(field->Text(), "az");

    const Box2 box = field->Rect().ScreenBox();
    DragBetween(box.At({0.02f, 0.5f}), box.At({0.9f, 0.5f}));
    PressWithControl(Key::X);
    // The placeholder returning shows that the cut took the whole text.
    ExpectText("Name");
    PressWithControl(Key::V);
    PressWithControl(Key::V);
    EXPECT_EQ(field->Text(), "azaz");
}

TEST_F(InputFieldTest, MakesItsTextLabelOnlyForAValueTheKeyboardOrACaller)
{
    const Node& area = *canvas.FindDescendant("Text Area");
    const auto hasText = [](const Node& node) { return node.FindChild("Text") != nullptr; };
    Step();
    EXPECT_FALSE(hasText(area)) << "an empty field at rest";

    // Pressing alone gives the field the keyboard, and that is enough to create the label before
    // anything is typed.
    PointerDown(Reach("Name"));
    Step();
    ASSERT_TRUE(hasText(area));
    EXPECT_EQ(area.ChildCount(), 2) << "after the placeholder, in whose place it draws";
    const Node* caret = area.FindDescendant("Caret");
    ASSERT_NE(caret, nullptr);
    EXPECT_TRUE(caret->Get<Graphic>()->IsEnabled());
    PointerUp(Reach(Named{"Field"}));
    Type("Bo");
    ExpectText("Bo");
    ExpectNoText("Name");
    EXPECT_EQ(field->TextLabel(), area.FindChild("Text")->Get<UiLabel>());

    const InputField& filled = Ui::TextInput(canvas, "Filled", {.text = "Hi"}, Ui::TopBand(144));
    ExpectText("Hi");
    EXPECT_TRUE(hasText(*filled.GetNode().FindChild("Text Area")));

    InputField& asked = Ui::TextInput(canvas, "Asked", {.style = {.size = 40, .wrap = true}}, Ui::TopBand(144, 200));
    // Asking for the label creates it even though the field is empty and unfocused; asking again
    // returns the same one.
    UiLabel* label = asked.TextLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Style().size, 40);
    EXPECT_FALSE(label->Style().wrap) << "one line, as the field edits it";
    EXPECT_EQ(asked.TextLabel(), label);
}

TEST_F(InputFieldTest, KeepsTheCaretInViewInALongText)
{
    // Looks the caret up on each call and tests its center against the field's box on screen.
    const auto caretIsInView = [&] {
        return field->Rect().ScreenBox().Contains(UiRect::Of(*canvas.FindDescendant("Caret")).ScreenBox().Center());
    };
    TypeInto("Name", std::string(80, 'm'));
    EXPECT_TRUE(caretIsInView());
    // The text is far wider than the field, so Home must scroll it back from its end to its start.
    PressKey(Key::Home);
    EXPECT_TRUE(caretIsInView());
}
} // namespace
} // namespace Testing
