/*
 * Keeps a number on its interval's grid and within its limits, and shows it as the label's text.
 * Dragging and typing both end in setValue, which snaps, limits, stores, rewrites the text and
 * then notifies. updateText itself notifies nobody, so redrawing the text is not taken for a
 * change of value.
 */
#include "controls/NumericLabel.h"
#include <cmath>

NumericLabel::NumericLabel()
    : juce::Label (juce::String(), juce::String())
{
    // setValue writes the text only on a change, so a field left at its first value would
    // otherwise stay empty.
    updateText();
}

NumericLabel::~NumericLabel() = default;

void NumericLabel::setRange (double newMinimum, double newMaximum, double newInterval)
{
    if (newMinimum == minimum && newMaximum == maximum && newInterval == interval)
        return;

    minimum = newMinimum;
    maximum = newMaximum;
    interval = newInterval;
    decimalPlaces = 7;
    showPlusSign = newMinimum < 0.0;

    if (newInterval != 0.0)
    {
        // Counts the decimals the interval needs by dropping trailing zeros from its seven-place
        // form: 0.25 becomes 2500000, loses five zeros and leaves two places. An interval of 0
        // keeps seven places and turns snapping off.
        auto v = std::llabs (std::llround (newInterval * 10000000.0));

        while (v > 0 && (v % 10) == 0 && decimalPlaces > 0)
        {
            --decimalPlaces;
            v /= 10;
        }
    }

    setValue (value, false);
}

void NumericLabel::setValue (double x, bool notify)
{
    // Steps count from the minimum and halves go up: with minimum 0 and interval 5, 12.5 becomes
    // 15. Limiting comes afterwards, so the maximum can be reached even when it is off the grid.
    if (interval > 0.0)
        x = std::floor ((x - minimum) / interval + 0.5) * interval + minimum;

    if (x <= minimum || minimum >= maximum)
        x = minimum;
    else
        x = juce::jmin (x, maximum);

    if (x == value)
        return;

    value = x;
    updateText();

    if (notify)
        callChangeListeners();
}

void NumericLabel::setTextValueSuffix (const juce::String& newSuffix)
{
    if (newSuffix == suffix)
        return;

    suffix = newSuffix;
    updateText();
}

double NumericLabel::getValueFromText (const juce::String& text) const
{
    return ValueText::read (text, suffix, valueFromTextFn);
}

juce::String NumericLabel::getTextFromValue (double v) const
{
    return ValueText::write (v, decimalPlaces, suffix, textFromValueFn);
}

void NumericLabel::updateText()
{
    auto s = getTextFromValue (value);

    if (showPlusSign && value > 0.0)
        s = "+" + s;

    if (s != getText())
        setText (s, juce::dontSendNotification);
}

void NumericLabel::mouseDown (const juce::MouseEvent& e)
{
    // Drags are measured from the press, so snapping errors do not add up from one event to the
    // next.
    mouseDownPosition = e.position;
    valueAtMouseDown = value;
}

void NumericLabel::mouseDrag (const juce::MouseEvent& e)
{
    // Two pixels upwards raise the value by one.
    setValue (valueAtMouseDown + (mouseDownPosition.y - e.position.y) * 0.5f, true);
}

juce::TextEditor* NumericLabel::createEditorComponent()
{
    const auto maximumText =
        decimalPlaces > 0 ? juce::String (maximum, decimalPlaces) : juce::String (juce::roundToInt (maximum));

    auto* editor = juce::Label::createEditorComponent();
    // The length comes from the maximum without its suffix: 100 with no decimals allows three
    // characters.
    editor->setInputFilter (new juce::TextEditor::LengthAndCharacterRestriction (maximumText.length(), "0123456789-"),
                            true);
    editor->setBorder (editorBorder);
    editor->setIndents (4, 2);
    return editor;
}

void NumericLabel::textEditorReturnKeyPressed (juce::TextEditor& editor)
{
    // An editor the label has already let go is ignored, so its text is not applied twice.
    if (getCurrentTextEditor() != &editor)
        return;

    // Read first, because hideEditor discards the editor and its text.
    const auto typed = std::trunc (getValueFromText (editor.getText()));

    juce::Component::BailOutChecker checker (this);
    hideEditor (true);

    if (checker.shouldBailOut())
        return;

    // Restores the formatted text even when the typed value equals the current one and setValue
    // returns early.
    updateText();
    setValue (typed, true);
}
