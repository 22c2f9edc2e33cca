#pragma once

// The effects page: the instrument's one insert effect. A category selector picks one of six
// category panels (global setting 33); each panel has its own preset selector (global setting
// 34) and the rows that edit the shown record. The two custom presets (0 and 1) show every row
// and send record edits; a factory preset shows only the two rows that follow the instrument's
// AMOUNT and RATE (global settings 35 and 36), and their edits are sent as those settings.
// The page listens to its own controls; every edit is written into the image and sent at once.
// Message thread only.
//
// The rows are built from the tables in EffectPanelRows; the panel views and their helpers live
// in EffectPanelViews.cpp, the controls' listeners and what they send in EffectsPageEdits.cpp.

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "controls/CustomComboBox.h"
#include "controls/CustomSliderBar.h"
#include "pages/EditorContext.h"
#include "pages/EditorPage.h"
#include "pages/EffectPanelRows.h"

class EffectsPage : public EditorPage,
                    private juce::Slider::Listener,
                    private juce::ComboBox::Listener,
                    private juce::Button::Listener
{
public:
    static constexpr int numCategories = DeviceCounts::effectCategories;

    static constexpr int onSetting = 32;
    static constexpr int categorySetting = 33;
    static constexpr int presetSetting = 34;
    static constexpr int amountSetting = 35;
    static constexpr int rateSetting = 36;

    /** One row of a panel: its caption and its slider or combo box, as its table entry says. */
    struct Row
    {
        explicit Row (const EffectRows::RowEntry& rowEntry)
            : entry (rowEntry)
        {
        }

        const EffectRows::RowEntry& entry;
        juce::Label caption;
        std::unique_ptr<CustomSliderBar> slider;
        std::unique_ptr<CustomComboBox> box;

        juce::Component& control() noexcept;
        void setVisible (bool visible);
        void moveTo (int captionX, int y);
        void moveHome() { moveTo (entry.captionX, entry.y); }
    };

    /** A category's panel: a plain component over the whole page with its preset selector and rows. */
    struct Panel : public juce::Component
    {
        CustomComboBox presetSelector;
        std::vector<std::unique_ptr<Row>> rows;
        juce::Label factoryHint;
    };

    explicit EffectsPage (EditorContext& context);
    ~EffectsPage() override;

    /** The instrument's category and preset, and the on/off state, as the image holds them. */
    void refreshPage() override;
    void refreshGlobalSetting (int index) override;
    void refreshReportedRecord (int category) override;

    /** After a dump: every preset selector holds the category's names, every panel shows its
        first preset. Sends nothing. */
    void refillSelectors() override;

    /** Each panel shows its first preset, as the page starts; sends nothing. */
    void showFirstPresets();

    /** The first category and every panel's first preset, each with its record's own values. */
    void showStartState() override
    {
        showEffectCategory (0);
        showFirstPresets();
    }
    void markUnstoredRecords (const UnstoredTest& differs) override;
    void choosePresetsOf (const SelectionIndices& step) override;
    void refreshToggles() override;
    void selectFirstItems() override;

    /** Selects the category without notification and shows its panel; outside 0 to 5 no panel. */
    void showEffectCategory (int category);

    /** Shows preset GlobalSettings[34] on the panel of category GlobalSettings[33]. */
    void showEffectPresetSelection();

    /** Copies GlobalSettings[35] into the AMOUNT byte of the shown record and shows it. */
    void applyEffectAmount();

    /** Copies GlobalSettings[36] into the RATE byte(s) of the shown record and shows them. */
    void applyEffectRate();

    // The panel refreshes: the record of the panel's current preset in the custom view (presets 0
    // and 1) or the factory view (2 and up). Without notification.
    void refreshRingModPanel() { refreshEffectPanel (0); }
    void refreshOverdrivePanel() { refreshEffectPanel (1); }
    void refreshPhaserFlangerPanel() { refreshEffectPanel (2); }
    void refreshWahPanel() { refreshEffectPanel (3); }
    void refreshTremoloPanel() { refreshEffectPanel (4); }
    void refreshDelayPanel() { refreshEffectPanel (5); }
    void refreshEffectPanel (int category);

    // Helpers of the panel views.
    void updateRateAssignCaptions();
    void showPhaserOrFlanger();
    void updateWahControlCaption();
    void updateTremoloWaveRow();

    CustomComboBox& getCategorySelector() noexcept { return categorySelector; }
    juce::Label& getCategoryCaption() noexcept { return categoryCaption; }
    juce::Label& getPresetCaption() noexcept { return presetCaption; }
    juce::Label& getHeading() noexcept { return heading; }
    juce::ImageButton& getOnOffButton() noexcept { return onOffButton; }
    PresetSlot shownStorableSlot() const override
    {
        const auto* flows = shownPresetFlows();
        return flows != nullptr ? flows->shownSlot() : PresetSlot {};
    }

    juce::Button* getPresetActionButton (PresetAction action) override
    {
        return action == PresetAction::store ? &storeButton : action == PresetAction::save ? &saveButton : &openButton;
    }
    juce::ImageButton& getStoreButton() noexcept { return storeButton; }
    juce::ImageButton& getSaveButton() noexcept { return saveButton; }
    juce::ImageButton& getOpenButton() noexcept { return openButton; }
    Panel& getPanel (int category) noexcept { return *panels[(size_t) category]; }
    CustomComboBox& getPresetSelector (int category) noexcept { return getPanel (category).presetSelector; }

    /** The row of a panel by its caption in the table (not the caption it shows now); null if none. */
    Row* findRow (int category, juce::StringRef caption, EffectRows::RowSet set = EffectRows::RowSet::shared);

private:
    void sliderValueChanged (juce::Slider* slider) override;
    void comboBoxChanged (juce::ComboBox* box) override;
    void buttonClicked (juce::Button* button) override;

    void buildPanel (int category);
    void presetChosen (int category, int preset);
    void panelComboChanged (int category, Row& row, int itemIndex);

    // The store, save and open flows, run for the shown panel.
    void storeEffectPreset();
    void saveEffectPresetFile();
    void openEffectPresetFile();

    /** The slot a flow begun on the category's panel works on; none (-1) once another panel or
        a factory preset is shown. */
    PresetSlot shownPreset (int category) const noexcept;

    /** The shown panel's flows, or nullptr when no panel is shown. */
    const PresetPage* shownPresetFlows() const noexcept;

    /** The custom preset the flows work on: the shown category and its preset, if that is 0 or 1. */
    std::optional<std::pair<int, int>> shownCustomPreset() const noexcept;

    /** Store, Save and Open follow the shown panel's preset. */
    void updateActionButtons();

    void showCustomView (int category, const EffectPreset& record);
    void showFactoryView (int category, const EffectPreset* record);

    /** Record (category, preset); null outside the image. */
    EffectPreset* recordOf (int category, int preset) noexcept;
    EffectPreset* shownRecordOf (int category) noexcept;

    Row* rowWithRole (int category, EffectRows::Role role) noexcept;
    Row* rowOfSlider (int category, const juce::Slider* slider) noexcept;
    void showByte (Row& row, const EffectPreset& record);

    /** Writes the AMOUNT or RATE setting into its byte(s) of the shown record and shows them. */
    void applyEffectGlobal (EffectRows::Factory factory, int setting);

    void sendGlobal (int index, uint8_t value);
    /** Chooses on the instrument the preset the panel shows, when it plays another. */
    void chooseShownPreset (int category, int preset);
    void sendRecordByte (int category, int preset, int byteNumber, uint8_t value);

    EditorContext& context;

    juce::Label categoryCaption;
    CustomComboBox categorySelector;
    juce::Label presetCaption;
    juce::ImageButton onOffButton;
    juce::ImageButton storeButton, saveButton, openButton;
    juce::Label heading;
    std::array<std::unique_ptr<Panel>, numCategories> panels;
    std::vector<PresetPage> presetFlows; // one per panel, built with the panels

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EffectsPage)
};
