#pragma once

// The contact map page: which of the instrument's contact maps is in use (extended setting 69)
// and, while the custom map is in use, the contact order of every key of the manual shown. The
// manual selector only chooses which of the two records the page shows. Each change of a key's
// order is written into the image and sent at once as one frame for that key. The page listens
// to its own controls and to the two contact editors. Message thread only.

#include "controls/ContactMap.h"
#include "controls/ContactOrder.h"
#include "controls/CustomComboBox.h"
#include "controls/PictureComponent.h"
#include "pages/EditorContext.h"
#include "pages/EditorPage.h"

class ContactMapPage : public EditorPage,
                       private juce::ComboBox::Listener,
                       private juce::Button::Listener,
                       private ContactMap::Listener,
                       private ContactOrder::Listener
{
public:
    /** Key 0 of a manual is this entry of NoteNames ("C1"). */
    static constexpr int firstKeyNote = 24;

    /** Drawn in a key's column for a byte that names no contact, so the rows stay aligned. */
    static constexpr juce::juce_wchar unknownContact = '?';

    explicit ContactMapPage (EditorContext& context);
    ~ContactMapPage() override;

    void refreshPage() override { refreshContactMapPage(); }
    void refillSelectors() override;
    void markUnstoredRecords (const UnstoredTest& differs) override;
    void selectFirstItems() override;

    /** Shows the contact map in use and, for the custom map, manual currentContactMap in both
        editors; without notification. The selected key stays selected. */
    void refreshContactMapPage();

    /** Writes the 61 key texts of manual currentContactMap into the map. */
    void updateContactMapTexts();

    /** Loads the order editor from the map's text of the key and marks its first cell. */
    void loadContactOrder (int key);

    /** A key's text: the contact numbers 1 to 9 from top to bottom, one character per byte. */
    static juce::String keyText (const ContactKey& contacts);

    CustomComboBox& getPresetSelector() noexcept { return presetSelector; }
    CustomComboBox& getManualSelector() noexcept { return manualSelector; }
    ContactMap& getContactMap() noexcept { return contactMap; }
    ContactOrder& getContactOrder() noexcept { return contactOrder; }
    juce::Label& getSelectorCaption() noexcept { return selectorCaption; }
    juce::Label& getKeyNameLabel() noexcept { return keyNameLabel; }
    juce::Label& getDrawbarIndexLabel() noexcept { return drawbarIndexLabel; }
    PresetSlot shownStorableSlot() const override { return shownPreset(); }

    juce::Button* getPresetActionButton (PresetAction action) override
    {
        return action == PresetAction::store ? &storeButton : action == PresetAction::save ? &saveButton : &openButton;
    }
    juce::ImageButton& getStoreButton() noexcept { return storeButton; }
    juce::ImageButton& getSaveButton() noexcept { return saveButton; }
    juce::ImageButton& getOpenButton() noexcept { return openButton; }
    juce::ImageButton& getResetButton() noexcept { return resetButton; }

private:
    void comboBoxChanged (juce::ComboBox* box) override;
    void buttonClicked (juce::Button* button) override;
    void contactKeySelected (ContactMap* map, int key) override;
    void contactOrderChanged (ContactOrder* order) override;

    // The preset flows; each turns its button off again when it is done.
    void storeContactMap();
    void saveContactMapFile();
    void openContactMapFile();
    void resetContactMap();

    /** The slot the flows work on: the shown manual's record of the custom map, or none (-1)
        while another contact map is in use. */
    PresetSlot shownPreset() const noexcept;

    EditorContext& context;

    juce::Label selectorCaption;
    CustomComboBox presetSelector;
    juce::ImageButton storeButton, saveButton, openButton, resetButton;
    juce::Label mapHeading, manualHeading;
    CustomComboBox manualSelector;
    PictureComponent background, strip;
    ContactMap contactMap;
    juce::Label keyCaption, keyNameLabel;
    juce::Label orderCaption;
    ContactOrder contactOrder;
    juce::Label drawbarIndexLabel;

    PresetPage presetFlows { [this] { return shownPreset(); }, presetSelector, [this] { refreshContactMapPage(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ContactMapPage)
};
