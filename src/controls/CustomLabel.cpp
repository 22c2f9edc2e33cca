/*
 * Filters what is typed into an editable label and passes its text changes on to listeners of its
 * own. The label registers with its base as a listener, so a change arrives in labelTextChanged
 * and goes out from there. Only editor input meets the filter; text set by code does not.
 */
#include "controls/CustomLabel.h"

juce::String CustomLabel::CustomInputFilter::filterNewText (juce::TextEditor& editor, const juce::String& newInput)
{
    auto t = newInput;

    // Runs before the length cut, so rejected characters use up no room: with digits allowed and
    // two places left, "1a23" yields "12".
    if (allowedCharacters.isNotEmpty())
        t = t.retainCharacters (allowedCharacters);

    // With a maximum of 19, 18 characters present and 3 of them selected, 19 - 15 = 4 new ones
    // fit.
    if (maximumLength > 0)
        t = t.substring (0, maximumLength - (editor.getTotalNumChars() - editor.getHighlightedRegion().getLength()));

    return t;
}

//==============================================================================
CustomLabel::CustomLabel()
    : juce::Label (juce::String(), juce::String())
{
}

CustomLabel::~CustomLabel()
{
    // The base destroys an open editor after our filter is gone; unhook the filter first.
    if (auto* editor = getCurrentTextEditor())
        editor->setInputFilter (nullptr, false);

    juce::Label::removeListener (this);
}

void CustomLabel::addListener (Listener* listener)
{
    if (listener != nullptr)
        listeners.addIfNotAlreadyThere (listener);

    if (! listeningToSelf)
    {
        listeningToSelf = true;
        juce::Label::addListener (this);
    }
}

void CustomLabel::setAllowedCharacters (const juce::String& characters)
{
    allowedCharacters = characters;
    // An open editor points to this same filter, so new limits apply to its next input.
    filter.allowedCharacters = characters;
    maximumLength = 19;
    filter.maximumLength = 19;
}

juce::TextEditor* CustomLabel::createEditorComponent()
{
    auto* editor = juce::Label::createEditorComponent();
    editor->setBorder (editorBorder);
    editor->setIndents (0, 0);
    // The false leaves ownership with the label, whose member the filter is.
    editor->setInputFilter (&filter, false);
    return editor;
}

void CustomLabel::labelTextChanged (juce::Label*)
{
    // A listener may delete the label; the checker then ends the loop before another member is
    // touched.
    juce::Component::BailOutChecker checker (this);

    for (int i = listeners.size(); --i >= 0;)
    {
        if (i < listeners.size())
            listeners.getUnchecked (i)->labelTextChanged (this);

        if (checker.shouldBailOut())
            return;
    }
}
