/*
 * Checks the slider bar's conversion between value and text in both directions, its mouse and
 * keyboard handling, and that its look is not shared. Tables of cases run through configure(),
 * which gives a fresh bar its range, suffix and converter functions. The simpler tests call the
 * bar's conversion methods directly. Those that type or click put the bar into a harness window
 * first, so that the text goes through the real editor and the value is then limited, snapped and
 * shown again.
 */
#include "ControlTestSupport.h"
#include "TestConverters.h"
#include "controls/CustomSliderBar.h"
#include "state/Conversions.h"
#include "support/SliderTyping.h"

using namespace controls_test;

namespace
{
using test::valueBoxOf;

// Types into the bar's own text editor and presses Return, as a user does.
void typeIntoBar (CustomSliderBar& bar, const juce::String& text) { test::typeIntoSlider (bar, text); }

// A pair of functions to hand to a bar. Either may be empty, and the bar then does that direction
// itself.
struct Converters
{
    ValueText::FromTextFunction fromText;
    ValueText::ToTextFunction toText;
};

const Converters noConverters {};
const Converters wholeTable { degreesFromText, degreesToText };
const Converters textTable { offsetFromText, offsetToText };
const Converters decimalTable { millisecondsFromText, millisecondsToText };
// Covers a bar that has a function for showing its value but none for reading it.
const Converters toTextOnly { nullptr, timeToText };
const Converters angles { angleFromText, angleToText };

// The text is refreshed last, because assigning the two functions does not by itself change what
// the bar shows.
void configure (CustomSliderBar& bar,
                double minimum,
                double maximum,
                double interval,
                const juce::String& suffix,
                const Converters& c)
{
    bar.setBounds (0, 0, 242, 28);
    bar.setRange (minimum, maximum, interval);
    bar.setTextValueSuffix (suffix);
    bar.valueFromTextFn = c.fromText;
    bar.textFromValueFn = c.toText;
    bar.updateText();
}
} // namespace

TEST (CustomSliderBar, ReadsTypedTextWithSuffixAndConverters)
{
    struct Case
    {
        const char* suffix;
        Converters converters;
        const char* text;
        double expected;
    };

    // Without a converter, leading spaces and plus signs are skipped and reading stops at the
    // first character that does not fit: "+ +3" gives 3 and "-4,5 dB" gives -4. Text without a
    // number, or no text, gives 0. With a converter the result is the value behind the text, so
    // "90 deg" gives 64 and "91 deg" gives 65.
    const Case cases[] = {
        { " dB", noConverters, "   +12 dB", 12.0 },
        { " dB", noConverters, "+ +3", 3.0 },
        { " dB", noConverters, "abc", 0.0 },
        { " dB", noConverters, "-4,5 dB", -4.0 },
        { " dB", noConverters, "7.25 dB", 7.25 },
        { " dB", noConverters, "", 0.0 },
        { "", noConverters, "42", 42.0 },
        { " deg", wholeTable, "  90 deg", 64.0 },
        { " deg", wholeTable, "91 deg", 65.0 },
        { "", textTable, "+1.0", 76.0 },
        { "", textTable, "-5", 0.0 },
        { " ms", decimalTable, "10.2 ms", 46.0 },
        { "°", angles, "-100°", 26.0 },
    };

    for (const auto& c : cases)
    {
        CustomSliderBar bar;
        // The degree sign is not ASCII, so the literals have to be marked as UTF-8; a plain const
        // char* is taken by juce::String as ASCII.
        configure (bar, -1000.0, 1000.0, 0.01, juce::CharPointer_UTF8 (c.suffix), c.converters);
        EXPECT_DOUBLE_EQ (bar.getValueFromText (juce::CharPointer_UTF8 (c.text)), c.expected) << c.text;
    }
}

TEST (CustomSliderBar, ConverterSeesPlusSignButNotSpacesOrSuffix)
{
    CustomSliderBar bar;
    juce::String seen;
    bar.setTextValueSuffix (" dB");
    // The converter records its argument, so the test sees exactly what the bar passes on. The
    // sign has to survive, because texts such as "+1.0" carry one.
    bar.valueFromTextFn = [&seen] (const juce::String& t)
    {
        seen = t;
        return 1.0;
    };

    bar.getValueFromText ("  +7 dB");
    EXPECT_EQ (seen, "+7");
}

TEST (CustomSliderBar, ShowsValueWithConverterAndSuffix)
{
    struct Case
    {
        double value, interval;
        const char* suffix;
        Converters converters;
        const char* expected;
    };

    // Without a converter the interval decides the decimals: 0.1 shows "2.5 %" and 1 shows "3 dB".
    // In the "1500 ms" case the suffix is empty, so the unit comes from the converter itself.
    // Value 77 shows "+1.0", although the reading test above turns "+1.0" into 76, so this pair is
    // not one to one.
    const Case cases[] = {
        { 3.0, 1.0, " dB", noConverters, "3 dB" },
        { 2.5, 0.1, " %", noConverters, "2.5 %" },
        { -7.0, 1.0, "", noConverters, "-7" },
        { 64.0, 1.0, " deg", wholeTable, "90 deg" },
        { 64.0, 1.0, "", textTable, "0.0" },
        { 77.0, 1.0, "", textTable, "+1.0" },
        { 46.0, 1.0, " ms", decimalTable, "10.2 ms" },
        { 0.0, 1.0, "", toTextOnly, "1500 ms" },
        { 60.0, 1.0, "°", angles, "0°" },
    };

    for (const auto& c : cases)
    {
        CustomSliderBar bar;
        configure (bar, -127.0, 127.0, c.interval, juce::CharPointer_UTF8 (c.suffix), c.converters);
        // Even without notifying listeners, setting the value updates the text box, which must
        // then agree with getTextFromValue().
        bar.setValue (c.value, juce::dontSendNotification);
        auto* box = valueBoxOf (bar);
        ASSERT_NE (box, nullptr);
        EXPECT_EQ (box->getText(), juce::String (juce::CharPointer_UTF8 (c.expected)));
        EXPECT_EQ (bar.getTextFromValue (c.value), juce::String (juce::CharPointer_UTF8 (c.expected)));
    }
}

TEST (CustomSliderBar, TypedTextRoundTripsThroughTheEditor)
{
    struct Case
    {
        double minimum, maximum, interval;
        const char* suffix;
        Converters converters;
        std::vector<double> values;
    };

    const Case cases[] = {
        { -12.0, 12.0, 0.1, " dB", noConverters, { -12.0, -0.1, 0.0, 3.7, 12.0 } },
        { 0.0, 10.0, 1.0, "", noConverters, { 0.0, 4.0, 10.0 } },
        { 0.0, 127.0, 1.0, " deg", wholeTable, { 0.0, 1.0, 64.0, 126.0, 127.0 } },
        { 0.0, 127.0, 1.0, "", textTable, { 0.0, 64.0, 127.0 } },
        { 0.0, 127.0, 1.0, " ms", decimalTable, { 0.0, 46.0, 100.0, 127.0 } },
        { 0.0, 120.0, 1.0, "°", angles, { 0.0, 26.0, 60.0, 120.0 } },
    };

    DesktopHarness harness;

    for (const auto& c : cases)
    {
        for (auto v : c.values)
        {
            CustomSliderBar bar;
            harness.addAndMakeVisible (bar);
            configure (bar, c.minimum, c.maximum, c.interval, juce::CharPointer_UTF8 (c.suffix), c.converters);
            // Starts from another value than the one to be typed, so the test cannot pass if the
            // typing has no effect. In the first table -12 is typed over 12, and 12 over -12.
            bar.setValue (c.maximum == v ? c.minimum : c.maximum, juce::dontSendNotification);
            typeIntoBar (bar, bar.getTextFromValue (v));
            // The tolerance allows for values such as 3.7, which have no exact binary form and
            // pass through text and snapping to the interval.
            EXPECT_NEAR (bar.getValue(), v, 1e-9) << bar.getTextFromValue (v);
            EXPECT_EQ (valueBoxOf (bar)->getText(), bar.getTextFromValue (v));
        }
    }
}

TEST (CustomSliderBar, TypedTextIsLimitedAndSnapped)
{
    DesktopHarness harness;
    CustomSliderBar bar;
    harness.addAndMakeVisible (bar);
    configure (bar, 0.0, 10.0, 0.5, " dB", noConverters);
    // 99 is above the range and ends at its maximum of 10. Below, 2.3 is 4.6 steps of 0.5 and
    // snaps to the fifth, 2.5; it is typed without the suffix, which the shown text gets back.
    typeIntoBar (bar, "+ 99 dB");
    EXPECT_DOUBLE_EQ (bar.getValue(), 10.0);
    typeIntoBar (bar, "2.3");
    EXPECT_DOUBLE_EQ (bar.getValue(), 2.5);
    EXPECT_EQ (valueBoxOf (bar)->getText(), "2.5 dB");
}

TEST (CustomSliderBar, TypedExponentsOfAnyLengthReadAsTheirNumber)
{
    // The framework's number reader keeps an exponent in an int; these overflow it.
    const Converters tone { toneFromText, toneToText };
    const Converters preDelay { preDelayFromText, preDelayToText };

    struct Case
    {
        Converters converters;
        const char* suffix;
        const char* text;
        double expected;
    };

    // 2147483648 is one more than a 32-bit int can hold, and 4294967296 would wrap to 0, turning
    // "5e4294967296" into a plain 5. Huge numbers must end at the top value and tiny ones read as
    // zero, which is 64 for the first converter and 0 for the second. Zeros in the exponent change
    // nothing, so "4E+000..." is 4. Without a converter, reading stops at the "e" and gives 1.
    const Case cases[] = {
        { tone, "", "1e2147483648", 127.0 },
        { tone, "", "-1e2147483648", 0.0 },
        { tone, "", "1e-2147483648", 64.0 },
        { tone, "", "4E+00000000000000000000", 114.0 },
        { tone, "", "0.000001e99999999999999999999", 127.0 },
        { preDelay, " ms", "5e4294967296 ms", 127.0 },
        { preDelay, " ms", "5e-4294967297 ms", 0.0 },
        { noConverters, "", "1e2147483648", 1.0 },
    };

    DesktopHarness harness;

    for (const auto& c : cases)
    {
        CustomSliderBar bar;
        harness.addAndMakeVisible (bar);
        configure (bar, 0.0, 127.0, 1.0, c.suffix, c.converters);
        // 50 is none of the expected results, so a text that was ignored would show.
        bar.setValue (50.0, juce::dontSendNotification);
        typeIntoBar (bar, c.text);
        EXPECT_DOUBLE_EQ (bar.getValue(), c.expected) << c.text;
    }
}

TEST (CustomSliderBar, DoubleClickReturnsToDefaultClickOpensTheEditorDragMoves)
{
    DesktopHarness harness;
    CustomSliderBar bar;
    configure (bar, 0.0, 10.0, 0.1, "", noConverters);
    bar.setTopLeftPosition (100, 100);
    bar.setDoubleClickReturnValue (true, 5.0);
    bar.setValue (9.0, juce::dontSendNotification);
    harness.addAndMakeVisible (bar);

    // Records the value at each notification, so the test can tell how often the bar reported and
    // what.
    struct Counter : juce::Slider::Listener
    {
        void sliderValueChanged (juce::Slider* s) override { values.push_back (s->getValue()); }
        std::vector<double> values;
    } counter;
    bar.addListener (&counter);

    auto* box = valueBoxOf (bar);
    ASSERT_NE (box, nullptr);
    const auto editorOpen = [box] { return box->getCurrentTextEditor() != nullptr; };
    // A single click opens the editor only once a second click can no longer follow. Whether it
    // stays closed can therefore be judged only after this real waiting time; the harness clock
    // merely stamps the mouse events.
    const auto waitPastTheDoubleClickTime = [] { pumpMessages (juce::MouseEvent::getDoubleClickTimeout() + 150); };
    const juce::Point<float> spot (60.0f, 14.0f);

    // The value text is editable, yet a double-click returns to the default and opens nothing.
    harness.press (bar, spot);
    harness.release (bar, spot);
    // pressAgain() moves the event clock by 30 ms instead of 2000, which makes this the second
    // click of a double-click.
    harness.pressAgain (bar, spot);
    harness.release (bar, spot);
    EXPECT_DOUBLE_EQ (bar.getValue(), 5.0);
    // Exactly one report is expected. Had the first click moved the bar to the mouse, x = 60 of
    // 242 would have reported about 2.5 before the default.
    EXPECT_EQ (counter.values, std::vector<double> { 5.0 });
    waitPastTheDoubleClickTime();
    EXPECT_FALSE (editorOpen());

    // A single click opens the value for typing; keys typed through the window reach it.
    harness.click (bar, spot);
    waitPastTheDoubleClickTime();
    ASSERT_TRUE (editorOpen());
    EXPECT_DOUBLE_EQ (bar.getValue(), 5.0);
    auto* peer = harness.getPeer();
    ASSERT_NE (peer, nullptr);
    // With all the text selected, the typed keys replace it instead of adding to it.
    box->getCurrentTextEditor()->selectAll();
    for (auto key : { juce::KeyPress ('2', {}, '2'), juce::KeyPress ('.', {}, '.'), juce::KeyPress ('5', {}, '5') })
        peer->handleKeyPress (key);
    peer->handleKeyPress (juce::KeyPress (juce::KeyPress::returnKey));
    pumpMessages (30);
    EXPECT_FALSE (editorOpen());
    EXPECT_DOUBLE_EQ (bar.getValue(), 2.5);

    // A drag moves the bar with the mouse and opens nothing.
    counter.values.clear();
    harness.press (bar, spot);
    // Moves in steps of 10 pixels, as a hand would, and ends at x = 200. That is 200 / 242 * 10 =
    // 8.26, or 8.3 on the 0.1 interval, so the tolerance of 0.3 leaves room for the snapping.
    for (float x = 70.0f; x <= 200.0f; x += 10.0f)
        harness.drag (bar, { x, 14.0f });
    harness.release (bar, { 200.0f, 14.0f });
    EXPECT_NEAR (bar.getValue(), 200.0 / bar.getWidth() * 10.0, 0.3);
    EXPECT_FALSE (counter.values.empty());
    waitPastTheDoubleClickTime();
    EXPECT_FALSE (editorOpen());

    // Where a page makes the text read-only, a double-click returns to the default as well.
    bar.setTextBoxIsEditable (false);
    harness.press (bar, spot);
    harness.release (bar, spot);
    harness.pressAgain (bar, spot);
    harness.release (bar, spot);

    EXPECT_DOUBLE_EQ (bar.getValue(), 5.0);
    ASSERT_FALSE (counter.values.empty());
    // The earlier drag left its own reports in the list, so only the last one is compared.
    EXPECT_DOUBLE_EQ (counter.values.back(), 5.0);
    // The counter is declared after the bar and destroyed before it, so it has to be removed here
    // or the bar would keep a pointer to a dead listener.
    bar.removeListener (&counter);
}

TEST (CustomSliderBar, LookAndFontsBelongToOneBar)
{
    CustomSliderBar configured, other;

    EXPECT_EQ (&configured.getLookAndFeel(), &configured.getOwnedLookAndFeel());
    EXPECT_EQ (configured.getSliderStyle(), juce::Slider::LinearBar);
    EXPECT_FLOAT_EQ (configured.getOwnedLookAndFeel().getFontHeight(), 20.0f);

    configured.getOwnedLookAndFeel().setFontHeight (22.0f);
    juce::Font shared (juce::Font::getDefaultSansSerifFontName(), 22.0f, juce::Font::plain);
    configured.getOwnedLookAndFeel().setFont (shared);
    configured.getLookAndFeel().setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xFFF0F0F0));
    // Changing the look object does not tell the bar, so it is notified by hand. This can replace
    // the text box, which is why the box is looked up only afterwards.
    configured.lookAndFeelChanged();

    auto* box = valueBoxOf (configured);
    ASSERT_NE (box, nullptr);
    EXPECT_EQ (&box->getLookAndFeel(), &configured.getOwnedLookAndFeel());
    EXPECT_FLOAT_EQ (configured.getOwnedLookAndFeel().getLabelFont (*box).getHeight(), 22.0f);
    EXPECT_EQ (box->findColour (juce::Label::textColourId).getARGB(), 0xFFF0F0F0u);

    // The second bar was never touched and must still have the default height of 20 and its own
    // text colour, which would fail if both bars shared one look.
    auto* otherBox = valueBoxOf (other);
    ASSERT_NE (otherBox, nullptr);
    EXPECT_FLOAT_EQ (other.getOwnedLookAndFeel().getLabelFont (*otherBox).getHeight(), 20.0f);
    EXPECT_NE (otherBox->findColour (juce::Label::textColourId).getARGB(), 0xFFF0F0F0u);
}
