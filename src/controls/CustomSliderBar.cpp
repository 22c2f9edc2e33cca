#include "controls/CustomSliderBar.h"

SBLookAndFeel::SBLookAndFeel() { font.setHeight (fontHeight); }

SBLookAndFeel::~SBLookAndFeel() = default;

void SBLookAndFeel::setFontHeight (float newHeight)
{
    fontHeight = newHeight;
    font.setHeight (newHeight);
}

juce::Font SBLookAndFeel::getLabelFont (juce::Label&) { return font; }

//==============================================================================
CustomSliderBar::CustomSliderBar()
    : juce::Slider (juce::Slider::LinearBar, juce::Slider::TextBoxLeft)
    , look (std::make_unique<SBLookAndFeel>())
{
    setLookAndFeel (look.get());
}

CustomSliderBar::~CustomSliderBar()
{
    stopTimer();

    // Detaching rebuilds the value text box (and drops any open editor) on the default
    // look, so nothing is left pointing at the look destroyed below. Does nothing when
    // the look was already detached.
    setLookAndFeel (nullptr);

    look.reset();
}

double CustomSliderBar::getValueFromText (const juce::String& text)
{
    return ValueText::read (text, getTextValueSuffix(), valueFromTextFn);
}

juce::String CustomSliderBar::getTextFromValue (double value)
{
    return ValueText::write (value, getNumDecimalPlacesToDisplay(), getTextValueSuffix(), textFromValueFn);
}

void CustomSliderBar::mouseDown (const juce::MouseEvent& e)
{
    // A second press makes a double-click or a drag: the first click opens nothing.
    stopTimer();
    Slider::mouseDown (e);
}

void CustomSliderBar::mouseUp (const juce::MouseEvent& e)
{
    Slider::mouseUp (e);

    if (e.getNumberOfClicks() == 1 && e.mouseWasClicked() && ! e.mods.isPopupMenu() && isEnabled()
        && isTextBoxEditable() && getLocalBounds().contains (e.getEventRelativeTo (this).getPosition()))
        startTimer (juce::MouseEvent::getDoubleClickTimeout());
}

void CustomSliderBar::mouseDoubleClick (const juce::MouseEvent& e)
{
    // The framework ignores a double-click value outside the range; the bar takes the nearest
    // end of its range instead, as it does for a typed value.
    const auto returnValue = getDoubleClickReturnValue();

    if (isDoubleClickReturnEnabled() && isEnabled() && (returnValue < getMinimum() || returnValue > getMaximum()))
    {
        setValue (juce::jlimit (getMinimum(), getMaximum(), returnValue), juce::sendNotificationSync);
        return;
    }

    Slider::mouseDoubleClick (e);
}

void CustomSliderBar::timerCallback()
{
    stopTimer();

    if (isShowing() && isEnabled() && isTextBoxEditable())
        showTextBox();
}

void CustomSliderBar::lookAndFeelChanged()
{
    Slider::lookAndFeelChanged();

    // The value text box lies over the whole bar and would open its editor on the first click
    // of a double-click. The bar takes the clicks itself; the editor, once open, still takes
    // its own.
    for (auto* child : getChildren())
        if (auto* box = dynamic_cast<juce::Label*> (child))
            box->setInterceptsMouseClicks (false, true);
}
