/*
 * Exercises two editable label classes through their public calls: which characters an editor
 * accepts, who hears about a change, and how numbers are snapped, formatted, dragged and typed.
 * Tests of value, range and text conversion work on a bare label, while those that type into or
 * drag a label first place it in a DesktopHarness. A typical editing test opens the editor,
 * selects its text, sends characters through typeKeys and ends with pressKey, which also runs the
 * message loop so that the result is visible to the next expectation. ChangeRecorder counts
 * notifications, and tests that reuse one compare the count before and after a step.
 */
#include "ControlTestSupport.h"
#include "TestConverters.h"
#include "controls/CustomLabel.h"
#include "controls/NumericLabel.h"

using namespace controls_test;

namespace
{
// Sends one key press per character, so the editor's filter judges each character against the text
// left by the one before. Pasting, by contrast, hands the filter the whole string at once.
void typeKeys (juce::TextEditor& editor, const juce::String& text)
{
    for (auto c : text)
        editor.keyPressed (juce::KeyPress ((int) c, juce::ModifierKeys(), c));
}

// Return and Escape reach the label asynchronously.
void pressKey (juce::TextEditor& editor, int keyCode)
{
    editor.keyPressed (juce::KeyPress (keyCode));
    pumpMessages (20);
}

// Counts callbacks without looking at the label. The counters never reset themselves, so a test
// with several steps has to take differences.
struct ChangeRecorder : juce::Label::Listener
{
    void labelTextChanged (juce::Label*) override { ++changes; }
    void editorShown (juce::Label*, juce::TextEditor&) override { ++editorsShown; }
    int changes = 0, editorsShown = 0;
};
} // namespace

//==============================================================================
TEST (CustomLabel, InputFilterKeepsAllowedCharactersWithinLength)
{
    // The room for new text is the maximum minus the existing length plus the selected length.
    // With 19 characters present and 3 to 8 selected, 19 - 19 + 5 leaves room for 5. With 10
    // present and nothing selected, 9 remain. An empty allowed set admits every character, and a
    // maximum of 0 means no limit.
    struct Case
    {
        const char* allowed;
        int maximumLength;
        const char* existing;
        int selectionStart, selectionEnd;
        const char* typed;
        const char* expected;
    };

    const Case cases[] = {
        { "abc", 19, "", 0, 0, "aXbYc1", "abc" },
        { "", 19, "", 0, 0, "Any Text!", "Any Text!" },
        { "", 0, "", 0, 0, "0123456789012345678901234567890123456789", "0123456789012345678901234567890123456789" },
        { "ab", 19, "", 0, 0, "ababababababababababababababab", "abababababababababa" },
        { "ab", 19, "abababababababababa", 19, 19, "a", "" },
        { "ab", 19, "abababababababababa", 3, 8, "bbbbbbbbbb", "bbbbb" },
        { "ab", 19, "ababababab", 10, 10, "bbbbbbbbbbbbbbb", "bbbbbbbbb" },
    };

    for (const auto& c : cases)
    {
        CustomLabel::CustomInputFilter filter;
        filter.allowedCharacters = c.allowed;
        filter.maximumLength = c.maximumLength;

        juce::TextEditor editor;
        // The filter is not installed in this editor. The existing text therefore goes in
        // unfiltered, and filterNewText is called directly with the editor as its source for
        // length and selection.
        editor.setText (c.existing, false);
        editor.setHighlightedRegion ({ c.selectionStart, c.selectionEnd });
        EXPECT_EQ (filter.filterNewText (editor, c.typed), juce::String (c.expected)) << c.typed;
    }
}

TEST (CustomLabel, EditorTypingAndPastingAreFiltered)
{
    DesktopHarness harness;
    CustomLabel label;
    harness.addAndMakeVisible (label);
    label.setBounds (0, 0, 200, 24);
    // The arguments mean edit on a single click, not on a double click, and do not discard the
    // text when focus is lost.
    label.setEditable (true, false, false);
    label.setAllowedCharacters ("ABCDEFGHIJKLMNOPQRSTUVWXYZ ");
    label.setEditorBorder ({ 1, 2, 3, 4 });
    EXPECT_EQ (label.getMaximumLength(), 19);
    EXPECT_EQ (label.getInputFilter().maximumLength, 19);

    label.showEditor();
    auto* editor = label.getCurrentTextEditor();
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->getBorder(), juce::BorderSize<int> (1, 2, 3, 4));
    EXPECT_EQ (editor->getLeftIndent(), 0);
    EXPECT_EQ (editor->getTopIndent(), 0);

    // Pasting 30 allowed characters keeps the first 19.
    editor->insertTextAtCaret ("ABCDEFGHIJKLMNOPQRSTUVWXYZABCD");
    EXPECT_EQ (editor->getText(), "ABCDEFGHIJKLMNOPQRS");

    // With 5 characters selected, typing replaces them with at most 5 new ones.
    editor->setHighlightedRegion ({ 2, 7 });
    // The first Z replaces all five selected characters, leaving 15. Four more bring the text back
    // to 19, and the last three are refused.
    typeKeys (*editor, "ZZZZZZZZ");
    EXPECT_EQ (editor->getText(), "ABZZZZZHIJKLMNOPQRS");

    // Characters outside the set are dropped.
    editor->setHighlightedRegion ({ 0, 19 });
    typeKeys (*editor, "a1B.C");
    EXPECT_EQ (editor->getText(), "BC");
}

TEST (CustomLabel, ListenersHearChangesLastAddedFirstAndNoEditorShown)
{
    DesktopHarness harness;
    CustomLabel label;
    label.setBounds (0, 0, 200, 24);
    harness.addAndMakeVisible (label);
    label.setEditable (true, false, false);

    // Writes its id into a shared log, so the log shows both who was called and in which order.
    struct Ordered : CustomLabel::Listener
    {
        Ordered (std::vector<int>& l, int i)
            : log (l)
            , id (i)
        {
        }
        void labelTextChanged (juce::Label* l) override
        {
            log.push_back (id);
            last = l;
        }
        std::vector<int>& log;
        int id;
        juce::Label* last = nullptr;
    };

    std::vector<int> log;
    Ordered first (log, 1), second (log, 2);
    label.addListener (&first);
    label.addListener (&second);
    // A repeated registration must neither add a second call nor move the listener: the log
    // expected below is 2, 1, with a single entry for this one.
    label.addListener (&first);

    ChangeRecorder framework;
    // The qualified call registers with the base class's own listener list instead of the one
    // CustomLabel::addListener fills. That list still hears text changes, but must not hear that
    // an editor was shown.
    label.juce::Label::addListener (&framework);

    label.showEditor();
    EXPECT_EQ (framework.editorsShown, 0);
    auto* editor = label.getCurrentTextEditor();
    ASSERT_NE (editor, nullptr);
    typeKeys (*editor, "NAME");
    pressKey (*editor, juce::KeyPress::returnKey);

    EXPECT_EQ (label.getText(), "NAME");
    EXPECT_EQ (log, (std::vector<int> { 2, 1 }));
    EXPECT_EQ (first.last, &label);
    EXPECT_EQ (framework.changes, 1);
    label.juce::Label::removeListener (&framework);
}

// Listeners are called from the last added to the first, so the deleter runs before the counter
// that was added earlier. Once the label is gone the loop has to stop without touching the label
// or its list again, which leaves the counter at 0.
TEST (CustomLabel, ListenerThatDeletesTheLabelStopsTheCalls)
{
    auto label = std::make_unique<CustomLabel>();

    struct Deleter : CustomLabel::Listener
    {
        void labelTextChanged (juce::Label*) override { owner.reset(); }
        std::unique_ptr<CustomLabel>& owner;
        explicit Deleter (std::unique_ptr<CustomLabel>& o)
            : owner (o)
        {
        }
    } deleter (label);

    struct Counter : CustomLabel::Listener
    {
        void labelTextChanged (juce::Label*) override { ++calls; }
        int calls = 0;
    } earlier;

    label->addListener (&earlier);
    label->addListener (&deleter);
    // Synchronous notification makes the deletion happen inside this very call, so setText itself
    // must cope with its object disappearing.
    label->setText ("x", juce::sendNotificationSync);

    EXPECT_EQ (label, nullptr);
    EXPECT_EQ (earlier.calls, 0);
}

//==============================================================================
TEST (NumericLabel, RangeSetsDecimalPlacesAndSign)
{
    struct Case
    {
        double minimum, maximum, interval;
        int decimals;
    };

    // The number of decimals follows the interval: 0.25 needs 2, while 0.5 needs 1 and 10 needs
    // none. An interval of 0 means no snapping and gives 7 decimals.
    for (auto c : { Case { 0, 120, 1, 0 },
                    Case { 0, 10, 0.1, 1 },
                    Case { 0, 10, 0.5, 1 },
                    Case { 0, 10, 0.25, 2 },
                    Case { 0, 10, 0, 7 },
                    Case { 0, 1, 0.0000001, 7 },
                    Case { 0, 1000, 10, 0 } })
    {
        NumericLabel label;
        label.setRange (c.minimum, c.maximum, c.interval);
        EXPECT_EQ (label.getNumDecimalPlaces(), c.decimals) << c.interval;
    }

    // A range that reaches below zero makes positive values carry a plus sign. Zero stays
    // unsigned.
    NumericLabel signedLabel;
    signedLabel.setRange (-10, 10, 1);
    for (auto [value, text] : { std::pair { 3.0, "+3" }, std::pair { 0.0, "0" }, std::pair { -4.0, "-4" } })
    {
        signedLabel.setValue (value, false);
        EXPECT_EQ (signedLabel.getText(), text);
    }
}

TEST (NumericLabel, SnapsLimitsAndNotifiesOnlyOnChange)
{
    NumericLabel label;
    label.setRange (0, 120, 1);
    ChangeRecorder recorder;
    label.addListener (&recorder);

    struct Case
    {
        double in, out;
        int changes;
    };

    // The cases share one label and must stay in this order, because each starts from the value
    // the previous one left. Halves go up, so 13.5 becomes 14 and 6.5 becomes 7. Then 13.6 also
    // snaps to 14 and reports nothing, as the comparison is made after snapping. At the end 0.49
    // becomes 0, a change from 120.
    for (auto c : { Case { 13.5, 14, 1 },
                    Case { 13.6, 14, 0 },
                    Case { 6.5, 7, 1 },
                    Case { -3, 0, 1 },
                    Case { 500, 120, 1 },
                    Case { 120, 120, 0 },
                    Case { 0.49, 0, 1 } })
    {
        const auto before = recorder.changes;
        label.setValue (c.in, true);
        EXPECT_EQ (label.getValue(), c.out) << c.in;
        EXPECT_EQ (recorder.changes - before, c.changes) << c.in;
    }

    label.setValue (50, false);
    EXPECT_EQ (label.getText(), "50");

    label.setRange (0, 40, 1); // re-limits the value, silently
    EXPECT_EQ (label.getValue(), 40);
    EXPECT_EQ (label.getText(), "40");

    // A range of zero width is valid, and every value collapses to its one point.
    NumericLabel empty;
    empty.setRange (5, 5, 1);
    empty.setValue (100, false);
    EXPECT_EQ (empty.getValue(), 5);
    label.removeListener (&recorder);
}

TEST (NumericLabel, TextRoundTripsWithConvertersAndSuffix)
{
    NumericLabel angle;
    angle.setRange (0, 120, 1);
    // The degree sign is not ASCII, so the literal has to be wrapped as UTF-8 before it becomes a
    // juce::String.
    angle.setTextValueSuffix (juce::CharPointer_UTF8 ("°"));
    angle.valueFromTextFn = angleFromText;
    angle.textFromValueFn = angleToText;

    for (double step : { 0.0, 26.0, 59.0, 60.0, 61.0, 120.0 })
    {
        const auto text = angle.getTextFromValue (step);
        EXPECT_EQ (angle.getValueFromText (text), step) << text;
    }

    // One step is three degrees, offset by 180: value = (degrees + 180) / 3. Thus 0 degrees is 60
    // and -180 degrees is 0, which also explains the values expected for typed angles further
    // down.
    angle.setValue (60, false);
    EXPECT_EQ (angle.getText(), juce::String (juce::CharPointer_UTF8 ("0°")));
    angle.setValue (0, false);
    EXPECT_EQ (angle.getText(), juce::String (juce::CharPointer_UTF8 ("-180°")));

    NumericLabel plain;
    plain.setRange (0, 10, 0.5);
    plain.setTextValueSuffix (" cm");
    plain.setValue (2.5, false);
    EXPECT_EQ (plain.getText(), "2.5 cm");
    // Parsing accepts leading spaces, a plus sign and the suffix, although this range never
    // displays a plus itself.
    EXPECT_EQ (plain.getValueFromText ("  +2.5 cm"), 2.5);
    // A new suffix has to show at once, without another setValue.
    plain.setTextValueSuffix (" mm");
    EXPECT_EQ (plain.getText(), "2.5 mm");
}

TEST (NumericLabel, DraggingChangesTwoPixelsPerStep)
{
    DesktopHarness harness;
    NumericLabel field;
    field.setBounds (554, 300, 48, 28);
    field.setRange (0, 120, 1);
    field.setEditable (true, false, false);
    harness.addAndMakeVisible (field);
    ChangeRecorder recorder;
    field.addListener (&recorder);

    struct Case
    {
        float dy;
        double expected;
    };

    // Upward movement increases the value by half a step per pixel, then snapping applies. From
    // 10, seven pixels up give 13.5 and so 14, seven down give 6.5 and so 7, one up gives 10.5 and
    // so 11, and 400 up hit the limit of 120.
    for (auto c : { Case { -7.0f, 14.0 }, Case { 7.0f, 7.0 }, Case { -1.0f, 11.0 }, Case { -400.0f, 120.0 } })
    {
        field.setValue (10, false);
        const juce::Point<float> start (24.0f, 14.0f);
        harness.press (field, start);
        // The drag arrives in two moves, yet the result must depend on the total distance from the
        // press. Adding to an already snapped value would go wrong for seven pixels down: 8.25
        // snaps to 8, then 6.25 to 6 instead of 7.
        harness.drag (field, start + juce::Point<float> (0.0f, c.dy * 0.5f));
        harness.drag (field, start + juce::Point<float> (0.0f, c.dy));
        harness.release (field, start + juce::Point<float> (0.0f, c.dy));
        EXPECT_EQ (field.getValue(), c.expected) << c.dy;
        // A real drag opens no editor; a wiggle within the click tolerance is a click.
        EXPECT_EQ (field.getCurrentTextEditor() == nullptr, std::abs (c.dy) > 4.0f) << c.dy;
        // The one-pixel case leaves an editor open. It is closed with its contents discarded, so
        // the next case starts clean.
        field.hideEditor (true);
    }

    // Only a lower bound, since a single drag may report a change on each of its moves.
    EXPECT_GE (recorder.changes, 4);
    field.removeListener (&recorder);
}

TEST (NumericLabel, TypedWholeNumbersWithinTheMaximumLength)
{
    DesktopHarness harness;
    NumericLabel field;
    field.setBounds (634, 300, 48, 28);
    field.setRange (0, 120, 1);
    field.setTextValueSuffix (juce::CharPointer_UTF8 ("°"));
    field.valueFromTextFn = angleFromText;
    field.textFromValueFn = angleToText;
    field.setEditable (true, false, false);
    harness.addAndMakeVisible (field);
    ChangeRecorder recorder;
    field.addListener (&recorder);

    struct Case
    {
        const char* typed;
        const char* accepted;
        double value;
    };

    const Case cases[] = {
        { "-180", "-18", 54.0 }, // a fourth character cannot be typed
        { "9.5", "95", 91.0 },   // no decimal point
        { "a45", "45", 75.0 },
    };

    for (const auto& c : cases)
    {
        // None of the expected results is 60, so each case is a real change and must report
        // exactly once.
        field.setValue (60, false);
        harness.click (field, { 20.0f, 14.0f });
        auto* editor = field.getCurrentTextEditor();
        ASSERT_NE (editor, nullptr);
        // Without the selection the old text would use up the room for new characters.
        editor->selectAll();
        typeKeys (*editor, c.typed);
        EXPECT_EQ (editor->getText(), c.accepted);
        const auto before = recorder.changes;
        pressKey (*editor, juce::KeyPress::returnKey);
        EXPECT_EQ (field.getCurrentTextEditor(), nullptr);
        EXPECT_EQ (field.getValue(), c.value) << c.typed;
        EXPECT_EQ (recorder.changes - before, 1);
        EXPECT_EQ (field.getText(), field.getTextFromValue (c.value));
    }

    // Escape discards.
    harness.click (field, { 20.0f, 14.0f });
    auto* editor = field.getCurrentTextEditor();
    ASSERT_NE (editor, nullptr);
    editor->selectAll();
    typeKeys (*editor, "0");
    pressKey (*editor, juce::KeyPress::escapeKey);
    // Typing 0 would have given 60, so 75, left by the last case, proves that the text was
    // dropped.
    EXPECT_EQ (field.getValue(), 75.0);

    // Losing the focus applies the typed text.
    juce::TextButton elsewhere;
    elsewhere.setBounds (0, 0, 50, 20);
    harness.addAndMakeVisible (elsewhere);
    harness.click (field, { 20.0f, 14.0f });
    editor = field.getCurrentTextEditor();
    ASSERT_NE (editor, nullptr);
    editor->selectAll();
    typeKeys (*editor, "0");
    // Moving the focus away ends the edit, and the message loop has to run before the editor is
    // gone and the value is set.
    elsewhere.grabKeyboardFocus();
    pumpMessages (100);
    EXPECT_EQ (field.getCurrentTextEditor(), nullptr);
    EXPECT_EQ (field.getValue(), 60.0);
    field.removeListener (&recorder);
}

TEST (NumericLabel, TypedFractionsAreTruncatedTowardZero)
{
    DesktopHarness harness;
    NumericLabel field;
    field.setBounds (0, 0, 100, 28);
    harness.addAndMakeVisible (field);
    field.setRange (-100, 100, 0);
    // Adds a fraction that separates truncation from rounding and flooring. Typed 45 becomes 45.7,
    // which must end as 45 and not 46. Typed -4 becomes -3.9, which must end as -3 and not -4. The
    // interval of 0 keeps snapping out of the result.
    field.valueFromTextFn = [] (const juce::String& t)
    { return t.getDoubleValue() + (t.startsWithChar ('-') ? 0.1 : 0.7); };

    for (auto [typed, expected] : { std::pair { "45", 45.0 }, std::pair { "-4", -3.0 } })
    {
        field.setValue (1, false);
        field.showEditor();
        auto* editor = field.getCurrentTextEditor();
        ASSERT_NE (editor, nullptr);
        editor->selectAll();
        typeKeys (*editor, typed);
        pressKey (*editor, juce::KeyPress::returnKey);
        EXPECT_EQ (field.getValue(), expected) << typed;
    }
}
