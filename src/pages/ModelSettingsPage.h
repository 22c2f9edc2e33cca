#pragma once

// The model settings page: pedal level, key-click levels and equaliser, key contact punch and
// the nine drawbar levels of the tonewheel model chosen in its selector, each change written
// into the image and sent at once; a store button has the instrument keep the edited model.
// Pipe and transistor models have no such settings: while one is chosen the page hides them.
// Message thread only.

#include <array>

#include "controls/CustomComboBox.h"
#include "controls/CustomSliderBar.h"
#include "pages/EditorContext.h"
#include "pages/EditorPage.h"
#include "state/ModelSettingsParameters.h"

class ModelSettingsPage : public EditorPage,
                          private juce::Slider::Listener,
                          private juce::ComboBox::Listener,
                          private juce::Button::Listener
{
public:
    // The rows are described beside the image, where the check of the memory reads them too.
    using Conversion = ModelSettingsConversion;
    using Parameter = ModelSettingsParameter;
    static constexpr int numParameters = numModelSettingsParameters;
    static constexpr const std::array<Parameter, numParameters>& parameters = modelSettingsParameters;

    /** GlobalSettings indices of the model choice; the copies are written but never sent. */
    enum ModelChoice
    {
        modelGroupIndex = 20,
        modelNumberIndex = 21,
        modelGroupCopyIndex = 22,
        modelNumberCopyIndex = 23
    };

    enum Heading
    {
        pedalsHeading,
        clickHeading,
        toneGeneratorHeading,
        drawbarsHeading,
        numHeadings
    };

    struct Texts
    {
        static constexpr const char* title = "Tavelle Ember Editor";
        static constexpr const char* stored = "  Model settings have been stored successfully.  ";
        static constexpr const char* ok = "OK";
    };

    explicit ModelSettingsPage (EditorContext& context);
    ~ModelSettingsPage() override;

    void refreshPage() override { refreshModelSettingsPage(); }
    void refreshGlobalSetting (int index) override;
    void refillSelectors() override { buildModelSelector(); }
    /** The panels below the preset row stand in two columns, split in the middle. */
    static constexpr int focusColumnsTop = 130, focusColumnsSplitX = 512;
    FocusColumns focusColumns() const override { return { focusColumnsTop, focusColumnsSplitX }; }
    void markUnstoredRecords (const UnstoredTest& differs) override;
    void choosePresetsOf (const SelectionIndices& step) override;
    void selectFirstItems() override;

    /** (Re)fills the selector with the three model groups; the tonewheel names come from the image. */
    void buildModelSelector();

    /** Selects the model of the image's global settings and shows its record, or hides the
        settings when the model has none. Sends nothing. */
    void refreshModelSettingsPage();

    /** The stored value shown by a row's slider for a stored value. */
    static double shownValue (const Parameter& parameter, float stored);

    // The page's controls, reachable for the tests.
    juce::Label modelCaption;
    CustomComboBox modelSelector;
    juce::ImageButton storeButton;

    juce::Button* getPresetActionButton (PresetAction action) override
    {
        return action == PresetAction::store ? &storeButton : nullptr;
    }

    std::array<juce::Label, numHeadings> headings;
    std::array<juce::Label, numParameters> captions;
    std::array<CustomSliderBar, numParameters> sliders;

private:
    void sliderValueChanged (juce::Slider* slider) override;
    void comboBoxChanged (juce::ComboBox* box) override;
    void buttonClicked (juce::Button* button) override;

    void storeModelSettings();
    void setSettingsVisible (bool visible);

    EditorContext& context;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModelSettingsPage)
};
