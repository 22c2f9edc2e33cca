#pragma once

// The vibrato/chorus page: the scanner vibrato and chorus of the preset chosen in the
// instrument's global setting 41. The two custom presets (0 and 1) are edited here; of a
// factory preset only the selection is shown. Two toggle buttons mirror global settings 42
// and 43. The page listens to its own controls; every edit is written into the image and
// sent at once. Message thread only.

#include <array>

#include "controls/CustomComboBox.h"
#include "controls/CustomSliderBar.h"
#include "pages/EditorContext.h"
#include "pages/EditorPage.h"

class VibratoChorusPage : public EditorPage,
                          private juce::Slider::Listener,
                          private juce::ComboBox::Listener,
                          private juce::Button::Listener
{
public:
    /** The parameter rows, in the order of the row table. */
    enum Row
    {
        vibratoLevelRow,
        chorusLevelRow,
        frequencyRow,
        fmDepthRow,
        am1DepthRow,
        am1ColourRow,
        am2DepthRow,
        am2ColourRow,
        eqFrequencyRow,
        eqGainRow,
        chorusMixRow,
        numRows
    };

    /** The global settings that the two toggle buttons hold. */
    static constexpr std::array<int, 2> toggleSettings { 42, 43 };

    static constexpr int presetSetting = 41;

    explicit VibratoChorusPage (EditorContext& context);
    ~VibratoChorusPage() override;

    void refreshPage() override { refreshVibratoChorusPage(); }
    void refreshGlobalSetting (int index) override;
    void refillSelectors() override;
    void markUnstoredRecords (const UnstoredTest& differs) override;
    void choosePresetsOf (const SelectionIndices& step) override;
    void refreshToggles() override;
    void selectFirstItems() override;

    /** Shows record GlobalSettings[41]: its values for a custom preset, only the selection for
        a factory preset. Sets every control without notification. */
    void refreshVibratoChorusPage();

    CustomComboBox& getPresetSelector() noexcept { return presetSelector; }
    CustomSliderBar& getSlider (Row row) noexcept { return sliders[(size_t) row]; }
    juce::Label& getCaption (Row row) noexcept { return captions[(size_t) row]; }
    juce::Label& getHeading (int index) noexcept { return headings[(size_t) index]; }
    juce::Label& getFactoryHint() noexcept { return factoryHint; }
    PresetSlot shownStorableSlot() const override { return shownPreset(); }

    juce::Button* getPresetActionButton (PresetAction action) override
    {
        return action == PresetAction::store ? &storeButton : action == PresetAction::save ? &saveButton : &openButton;
    }
    juce::ImageButton& getStoreButton() noexcept { return storeButton; }
    juce::ImageButton& getSaveButton() noexcept { return saveButton; }
    juce::ImageButton& getOpenButton() noexcept { return openButton; }

    /** The toggle button bound to toggleSettings[index]. */
    juce::ImageButton& getToggleButton (int index) noexcept { return toggleButtons[(size_t) index]; }

private:
    void sliderValueChanged (juce::Slider* slider) override;
    void comboBoxChanged (juce::ComboBox* box) override;
    void buttonClicked (juce::Button* button) override;

    /** Writes value number `number` of the shown record, then sends it. */
    void writeValue (int number, float value);
    void refreshToggle (int index);
    bool showsEditableRecord() const noexcept;

    /** The custom preset shown, for the store, save and open flows. */
    PresetSlot shownPreset() const noexcept;

    EditorContext& context;

    juce::Label selectorCaption;
    CustomComboBox presetSelector;
    juce::ImageButton storeButton, saveButton, openButton;
    std::array<juce::Label, 2> headings;
    std::array<juce::Label, numRows> captions;
    std::array<CustomSliderBar, numRows> sliders;
    std::array<juce::Label, toggleSettings.size()> toggleCaptions;
    std::array<juce::ImageButton, toggleSettings.size()> toggleButtons;
    juce::Label factoryHint;

    PresetPage presetFlows { [this] { return shownPreset(); }, presetSelector, [this] { refreshVibratoChorusPage(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VibratoChorusPage)
};
