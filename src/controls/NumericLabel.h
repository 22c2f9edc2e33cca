#pragma once

#include "controls/ValueText.h"
#include <juce_gui_basics/juce_gui_basics.h>

/** A small numeric field: a value within limits and on an interval's grid, shown as text with
    an optional suffix and converters, changed by dragging vertically or by typing a whole
    number. Value changes reach the framework's Label::Listener::labelTextChanged. */
class NumericLabel : public juce::Label
{
public:
    NumericLabel();
    ~NumericLabel() override;

    void setRange (double newMinimum, double newMaximum, double newInterval);
    double getMinimum() const noexcept { return minimum; }
    double getMaximum() const noexcept { return maximum; }
    double getInterval() const noexcept { return interval; }
    int getNumDecimalPlaces() const noexcept { return decimalPlaces; }

    /** Snaps and limits the value; shows it and, when asked, tells the listeners. Setting the
        value it already has does nothing. */
    void setValue (double newValue, bool notify);
    double getValue() const noexcept { return value; }

    void setTextValueSuffix (const juce::String& suffix);
    juce::String getTextValueSuffix() const { return suffix; }

    void setEditorBorder (juce::BorderSize<int> border) noexcept { editorBorder = border; }

    double getValueFromText (const juce::String& text) const;
    juce::String getTextFromValue (double v) const;

    /** Shows the current value; the text is set without notification. */
    void updateText();

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;

    /** Optional converters; when empty the field reads and writes plain numbers. */
    ValueText::FromTextFunction valueFromTextFn;
    ValueText::ToTextFunction textFromValueFn;

protected:
    juce::TextEditor* createEditorComponent() override;

    /** Also reached when the editor loses the focus: the typed value is applied. */
    void textEditorReturnKeyPressed (juce::TextEditor&) override;

private:
    juce::Point<float> mouseDownPosition;
    double valueAtMouseDown = 0.0;
    double minimum = 0.0;
    double maximum = 100.0;
    double value = 0.0;
    double interval = 1.0;
    int decimalPlaces = 0;
    juce::String suffix;
    bool showPlusSign = false;
    juce::BorderSize<int> editorBorder { 0, 0, 0, 0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NumericLabel)
};
