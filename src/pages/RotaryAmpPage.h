#pragma once

// The rotary/amp page: the speaker simulation of the preset chosen in global setting 46, either
// a rotary speaker (speeds, ramp times, four microphones, gain and EQ) or an amplifier (pre-amp,
// power amp, cabinet, EQ). The two custom presets (0 and 1) are edited here; a factory preset
// shows only the three global rotary settings (47, 48, 124), and those only for a rotary
// speaker. The on/off toggle holds global setting 45. The page listens to its own controls;
// every edit is written into the image and sent at once. Message thread only.

#include <array>
#include <optional>

#include "controls/CustomComboBox.h"
#include "controls/CustomSliderBar.h"
#include "pages/EditorContext.h"
#include "pages/EditorPage.h"
#include "pages/RotaryAmpMicrophones.h"
#include "pages/RotaryAmpRows.h"

class RotaryAmpPage : public EditorPage,
                      private juce::Slider::Listener,
                      private juce::ComboBox::Listener,
                      private juce::Button::Listener,
                      private juce::Label::Listener,
                      private MicGrid::Listener
{
public:
    using SliderRow = RotaryAmpRows::SliderRow;
    using ComboRow = RotaryAmpRows::ComboRow;

    static constexpr int onOffSetting = 45;
    static constexpr int presetSetting = 46;

    explicit RotaryAmpPage (EditorContext& context);
    ~RotaryAmpPage() override;

    void refreshPage() override { refreshRotaryAmpPage(); }
    void refreshGlobalSetting (int index) override;
    void refillSelectors() override;
    /** The panels below the preset row stand in two columns, split in the middle. */
    static constexpr int focusColumnsTop = 130, focusColumnsSplitX = 512;
    FocusColumns focusColumns() const override { return { focusColumnsTop, focusColumnsSplitX }; }
    void markUnstoredRecords (const UnstoredTest& differs) override;
    void choosePresetsOf (const SelectionIndices& step) override;
    void refreshToggles() override;
    void selectFirstItems() override;

    /** Shows record GlobalSettings[46] in the custom or the factory view; without notification. */
    void refreshRotaryAmpPage();

    /** Selects the speaker type from byte 26 and shows the rotary or the amplifier rows by byte 0. */
    void showSpeakerTypeRows();

    /** The microphone position button and the grid's cabinet from byte 10. */
    void showMicPositionState();

    /** Moves marker i of the grid to the place the shown record (or the given one) holds for it. */
    void placeMicMarker (int microphone);
    void placeMicMarker (int microphone, const RotaryAmpPreset& record);

    /** Puts the grid's markers where the editor's first image has them. */
    void placeMarkersAsAtTheStart();

    /** Shows one of the global rows (Brake Mode 47, Memphis Style 48, Direct Level 124). */
    void refreshGlobalRow (int setting);

    juce::Label& getSelectorCaption() noexcept { return selectorCaption; }
    CustomComboBox& getPresetSelector() noexcept { return presetSelector; }
    CustomSliderBar& getSlider (SliderRow row) noexcept { return sliders[(size_t) row]; }
    juce::Label& getSliderCaption (SliderRow row) noexcept { return sliderCaptions[(size_t) row]; }
    CustomComboBox& getCombo (ComboRow row) noexcept { return combos[(size_t) row]; }
    juce::Label& getComboCaption (ComboRow row) noexcept { return comboCaptions[(size_t) row]; }
    juce::Label& getSpeakerHeading() noexcept { return speakerHeading; }
    juce::Label& getMicHeading() noexcept { return micHeading; }
    juce::Label& getFactoryHint() noexcept { return factoryHint; }
    juce::ImageButton& getOnOffButton() noexcept { return onOffButton; }
    PresetSlot shownStorableSlot() const override { return shownPreset(); }

    juce::Button* getPresetActionButton (PresetAction action) override
    {
        return action == PresetAction::store ? &storeButton : action == PresetAction::save ? &saveButton : &openButton;
    }
    juce::ImageButton& getStoreButton() noexcept { return storeButton; }
    juce::ImageButton& getSaveButton() noexcept { return saveButton; }
    juce::ImageButton& getOpenButton() noexcept { return openButton; }
    RotaryAmpMicrophones& getMicrophones() noexcept { return microphones; }

private:
    void sliderValueChanged (juce::Slider* slider) override;
    void comboBoxChanged (juce::ComboBox* box) override;
    void buttonClicked (juce::Button* button) override;
    void labelTextChanged (juce::Label* label) override;
    void micPositionChanged (MicGrid* grid, int microphone, float distance, float angle) override;

    void showCustomView();
    void showFactoryView (bool rotary);
    void showRecordValues();
    void showMicrophoneFields();
    void moveGlobalRows (bool factory);
    void setSetVisible (SpeakerSet set, bool visible);
    void setSliderRowVisible (size_t row, bool visible);
    void setComboRowVisible (size_t row, bool visible);
    void showSliderRow (size_t row);
    void showComboRow (size_t row);

    /** The record shown, or null while the selected index lies outside the record array. */
    RotaryAmpPreset* shownRecord() noexcept;

    /** Writes byte `number` of the shown record, then sends it. */
    void writeRecordByte (int number, int value);
    void writeGlobal (int setting, int value);

    // The preset flows; each turns its button off again when it is done.
    void storeRotaryAmpPreset();
    void saveRotaryAmpPresetFile();
    void openRotaryAmpPresetFile();

    /** The slot the flows work on: the shown custom preset, or none (-1). */
    PresetSlot shownPreset() const noexcept;

    EditorContext& context;

    /** True while the page refreshes: a place the grid re-announces then writes and sends nothing. */
    bool refreshing = false;

    /** While a typed place is handed to the grid: the record's place before it, which a refusal
        writes back exactly (the grid's re-announced place is in pixels and may read back a step
        off). */
    struct HeldPlace
    {
        int microphone;
        uint8_t angleStep, distance;
    };
    std::optional<HeldPlace> placeBeforeTyping;

    juce::Label selectorCaption;
    CustomComboBox presetSelector;
    juce::ImageButton onOffButton;
    juce::ImageButton storeButton, saveButton, openButton;
    juce::Label speakerHeading, micHeading;
    juce::Label factoryHint;
    std::array<juce::Label, RotaryAmpRows::numComboRows> comboCaptions;
    std::array<CustomComboBox, RotaryAmpRows::numComboRows> combos;
    std::array<juce::Label, RotaryAmpRows::numSliderRows> sliderCaptions;
    std::array<CustomSliderBar, RotaryAmpRows::numSliderRows> sliders;
    RotaryAmpMicrophones microphones;

    PresetPage presetFlows { [this] { return shownPreset(); }, presetSelector, [this] { refreshRotaryAmpPage(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RotaryAmpPage)
};
