#pragma once

// The panel in which the user names a custom preset before it is stored: a child of the main
// component, hidden except while a store flow runs its modal loop. Message thread only.

#include <juce_gui_basics/juce_gui_basics.h>

#include "controls/CustomLabel.h"
#include "controls/PictureComponent.h"

class StorePresetDialog : public PictureComponent,
                          private juce::Button::Listener,
                          private CustomLabel::Listener,
                          private juce::KeyListener
{
public:
    struct Texts
    {
        static constexpr const char* title = "Store Custom Preset";
        static constexpr const char* message = "The custom preset will be stored into the Tavelle Ember";
        static constexpr const char* nameCaption = "Preset Name:";
        static constexpr const char* initialName = "Custom";
        static constexpr const char* allowedCharacters =
            " abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-+!#$%&(.)_";
    };

    /** The dialog's results. */
    enum Result
    {
        cancelled = 0,
        confirmed = 1
    };

    StorePresetDialog();
    ~StorePresetDialog() override;

    /** Centres the panel in the parent's 1024 x 715 and adds it there without showing it. */
    void buildStorePresetDialog (juce::Component& parent);

    /** Shows the panel with these texts and runs its modal loop; returns 1 to store, 0 to cancel.
        An edit still open in the name field is committed on 1 and dropped on 0. */
    int runStoreDialog (const juce::String& title, const juce::String& name);

    /** Sets the three texts that a store flow shows. */
    void setDialogTexts (const juce::String& title, const juce::String& name);

    juce::String getPresetName() const { return presetNameField.getText(); }

    /** While it runs, the dialog keeps the keyboard: Tab and Shift+Tab go round the name field
        and the two buttons, Return stores (or presses the focused button), Escape cancels, and
        no other key reaches the editor behind it. */
    bool keyPressed (const juce::KeyPress& key) override;

    /** The controls Tab goes round, in order. */
    std::vector<juce::Component*> focusOrder() { return { &presetNameField, &storeConfirmButton, &storeCancelButton }; }

    /** The one of focusOrder() that holds the focus (the name field while it is being edited
        too), or nullptr. */
    juce::Component* focusedControl();

    /** The mark's colour: the editor's keyboard highlight. */
    static constexpr juce::uint32 focusMarkColour = 0xFFFFC83A;

    juce::Label storeDialogTitle;
    juce::Label storeDialogMessage;
    juce::Label presetNameCaption;
    CustomLabel presetNameField;
    juce::ImageButton storeConfirmButton;
    juce::ImageButton storeCancelButton;

private:
    void buttonClicked (juce::Button* button) override;
    void labelTextChanged (juce::Label* label) override;
    bool keyPressed (const juce::KeyPress& key, juce::Component* origin) override;
    void paintOverChildren (juce::Graphics& g) override;
    void focusOfChildComponentChanged (FocusChangeType) override;
    void moveFocus (bool forwards);

    /** A name committed because Tab left the field is kept, not stored. */
    bool committingByTab = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StorePresetDialog)
};
