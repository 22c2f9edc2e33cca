#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** An editable text field whose typed input is limited to a set of characters and a length,
    whose editor gets a border of its own, and which tells listeners of its own about text
    changes. */
class CustomLabel : public juce::Label, public juce::Label::Listener
{
public:
    /** Told after the label's text has changed. The signature matches the framework's
        Label::Listener, so one override can serve both. */
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void labelTextChanged (juce::Label* label) = 0;
    };

    /** Keeps only allowed characters (all when empty) and no more than fit into the maximum
        length (no limit when 0 or less), counting the selection as replaced. */
    class CustomInputFilter : public juce::TextEditor::InputFilter
    {
    public:
        juce::String filterNewText (juce::TextEditor&, const juce::String& newInput) override;

        juce::String allowedCharacters;
        int maximumLength = 0;
    };

    CustomLabel();
    ~CustomLabel() override;

    /** Adds a listener once; listeners are told from the last added to the first. */
    void addListener (Listener* listener);

    /** Restricts typing to these characters and to 19 characters in all. */
    void setAllowedCharacters (const juce::String& characters);
    juce::String getAllowedCharacters() const { return allowedCharacters; }
    int getMaximumLength() const noexcept { return maximumLength; }

    void setEditorBorder (juce::BorderSize<int> border) noexcept { editorBorder = border; }
    juce::BorderSize<int> getEditorBorder() const noexcept { return editorBorder; }

    const CustomInputFilter& getInputFilter() const noexcept { return filter; }

protected:
    juce::TextEditor* createEditorComponent() override;
    void editorShown (juce::TextEditor*) override {}

public:
    void labelTextChanged (juce::Label* label) override;

private:
    juce::Array<Listener*> listeners;
    juce::String allowedCharacters;
    int maximumLength = 20;
    juce::BorderSize<int> editorBorder { 0, 0, 0, 0 };
    CustomInputFilter filter;
    bool listeningToSelf = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomLabel)
};
