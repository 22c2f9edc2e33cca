#pragma once

// The reverb page: the reverb preset chosen in global setting 38 and the reverb's place in
// the signal chain (global setting 39). The two custom presets (0 and 1) are edited here; a
// factory preset shows only the routing, moved up into the first row. The page listens to its
// own controls; every edit is written into the image and sent at once. Message thread only.

#include <array>

#include "controls/CustomComboBox.h"
#include "controls/CustomSliderBar.h"
#include "pages/EditorContext.h"
#include "pages/EditorPage.h"

class ReverbPage : public EditorPage,
                   private juce::Slider::Listener,
                   private juce::ComboBox::Listener,
                   private juce::Button::Listener
{
public:
    /** The slider rows, in the order of the row table. */
    enum Row
    {
        timeRow,
        dampingRow,
        lowGainRow,
        highGainRow,
        numRows
    };

    static constexpr int presetSetting = 38;
    static constexpr int routingSetting = 39;

    /** Where the routing row sits for a custom preset, and for a factory preset. */
    static constexpr int customRoutingY = 316;
    static constexpr int factoryRoutingY = 136;

    explicit ReverbPage (EditorContext& context);
    ~ReverbPage() override;

    void refreshPage() override { refreshReverbPage(); }
    void refreshGlobalSetting (int index) override;
    void refillSelectors() override;
    void markUnstoredRecords (const UnstoredTest& differs) override;
    void choosePresetsOf (const SelectionIndices& step) override;
    void selectFirstItems() override;

    /** Shows record GlobalSettings[38] and the routing; without notification. */
    void refreshReverbPage();

    /** Selects the routing from GlobalSettings[39]; nothing else changes. */
    void refreshReverbRouting();

    CustomComboBox& getPresetSelector() noexcept { return presetSelector; }
    CustomComboBox& getTypeBox() noexcept { return typeBox; }
    CustomComboBox& getRoutingBox() noexcept { return routingBox; }
    CustomSliderBar& getSlider (Row row) noexcept { return sliders[(size_t) row]; }
    juce::Label& getCaption (Row row) noexcept { return captions[(size_t) row]; }
    juce::Label& getTypeCaption() noexcept { return typeCaption; }
    juce::Label& getRoutingCaption() noexcept { return routingCaption; }
    juce::Label& getHeading() noexcept { return heading; }
    juce::Label& getFactoryHint() noexcept { return factoryHint; }
    PresetSlot shownStorableSlot() const override { return shownPreset(); }

    juce::Button* getPresetActionButton (PresetAction action) override
    {
        return action == PresetAction::store ? &storeButton : action == PresetAction::save ? &saveButton : &openButton;
    }
    juce::ImageButton& getStoreButton() noexcept { return storeButton; }
    juce::ImageButton& getSaveButton() noexcept { return saveButton; }
    juce::ImageButton& getOpenButton() noexcept { return openButton; }

private:
    void sliderValueChanged (juce::Slider* slider) override;
    void comboBoxChanged (juce::ComboBox* box) override;
    void buttonClicked (juce::Button* button) override;

    /** Writes byte `number` of the shown record, then sends it. */
    void writeByte (int number, int value);
    bool showsEditableRecord() const noexcept;

    /** The custom preset shown, for the store, save and open flows. */
    PresetSlot shownPreset() const noexcept;

    EditorContext& context;

    juce::Label selectorCaption;
    CustomComboBox presetSelector;
    juce::ImageButton storeButton, saveButton, openButton;
    juce::Label heading;
    juce::Label typeCaption;
    CustomComboBox typeBox;
    std::array<juce::Label, numRows> captions;
    std::array<CustomSliderBar, numRows> sliders;
    juce::Label routingCaption;
    juce::Label factoryHint;
    CustomComboBox routingBox;

    PresetPage presetFlows { [this] { return shownPreset(); }, presetSelector, [this] { refreshReverbPage(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ReverbPage)
};
