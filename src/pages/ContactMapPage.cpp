/*
 * Shows which contact map the instrument uses and, while that is the custom one, edits the contact
 * order of one key at a time. A refresh copies the device image into the key map's texts, then
 * loads the order editor from the selected key's text. An edit goes the other way:
 * contactOrderChanged writes the image and the key's text, then sends that key. Contacts are bytes
 * 0 to 8 in the image and digits 1 to 9 on screen, so each crossing adds or subtracts one. The
 * preset flows find their record through shownPreset.
 */
#include "pages/ContactMapPage.h"

#include "look/EmbeddedAssets.h"
#include "pages/PageBuilders.h"
#include "state/OptionLists.h"

namespace
{
// Both the item index in the preset selector and the value of the setting byte.
constexpr int customContactMap = 0;
constexpr int numContacts = ContactOrder::numCells;
// Digits as shown, not image bytes: stored, this order becomes the bytes 8 down to 0.
constexpr juce::uint8 defaultOrder[numContacts] { 9, 8, 7, 6, 5, 4, 3, 2, 1 };

/** Whether the text holds each contact number "1" to "9" exactly once. */
bool isContactOrder (const juce::String& text)
{
    // Must come first: the loop reads just nine characters, so a longer text that starts with a
    // good order would pass without it.
    if (text.length() != numContacts)
        return false;

    uint8_t contacts[numContacts];

    for (int j = 0; j < numContacts; ++j)
    {
        const auto c = text[j];
        contacts[j] = (uint8_t) (c >= '1' && c <= '9' ? c - '1' : 255); // anything else fails the check
    }

    return ::isContactOrder (contacts);
}

// The same test on the digits in the order editor, where "1" to "9" become 0 to 8 before the
// check.
bool isContactOrder (const ContactOrder& order)
{
    uint8_t contacts[numContacts];

    for (int j = 0; j < numContacts; ++j)
        contacts[j] = (uint8_t) (order.getDigit (j) - 1); // a digit 0 wraps to 255 and fails

    return ::isContactOrder (contacts);
}
} // namespace

//==============================================================================
ContactMapPage::ContactMapPage (EditorContext& editorContext)
    : context (editorContext)
{
    auto& fonts = context.fonts;

    addSelectorCaption (
        selectorCaption,
        juce::String (Fields::at (Fields::Record::extended, -1, DeviceCounts::contactMapSelectionByte).caption) + ":",
        fonts,
        *this);
    // The one item is a placeholder until refillSelectors puts in the names from the image. An
    // item's index is the map number that comboBoxChanged stores, so the items must stay in map
    // order.
    addPresetSelector (presetSelector, juce::StringArray { "Custom" }, fonts, *this, *this);
    addPresetActionButtons (storeButton, saveButton, openButton, *this, *this);
    addActionButton (resetButton,
                     794,
                     18,
                     EmbeddedAssets::resetButtonNormal(),
                     EmbeddedAssets::resetButtonDown(),
                     *this,
                     *this);

    addGroupHeading (mapHeading, 34, 88, "Contact Map", fonts, *this);
    addGroupHeading (manualHeading, 780, 88, "Manual", fonts, *this);

    configureSelectorBox (manualSelector, { 880, 88, 120, 32 }, 23.0f, fonts);
    fillComboBox (manualSelector, ManualNames);
    manualSelector.setWantsKeyboardFocus (false);
    manualSelector.addListener (this);
    addAndMakeVisible (manualSelector);

    // The background lies behind the key columns and the strip just below them.
    addImageComponent (background, 19, 141, EmbeddedAssets::contactMapBackground(), *this);
    addImageComponent (strip, 23, 330, EmbeddedAssets::contactMapStrip(), *this);

    // The font is shared by the pages and keeps this height after the copy, so later code must set
    // its own. boldened returns a new font, which leaves the shared one as it was.
    fonts.calibriFont.setHeight (19.0f);
    contactMap.setFont (fonts.calibriFont.boldened());
    contactMap.addListener (this);
    addAndMakeVisible (contactMap);

    addParameterCaption (keyCaption, 34, 388, Fields::at (Fields::Record::contactMap, -1, 0).panel, fonts, *this);
    // Names key 0 until contactKeySelected puts in the name of the chosen key.
    addParameterCaption (keyNameLabel, 237, 388, NoteNames[firstKeyNote], fonts, *this);
    addParameterCaption (orderCaption, 34, 424, Fields::at (Fields::Record::contactMap, -1, 0).caption, fonts, *this);

    fonts.calibriFont.setHeight (25.0f);
    contactOrder.setFont (fonts.calibriFont);
    contactOrder.addListener (this);
    addAndMakeVisible (contactOrder);

    buildDrawbarIndexLabel (drawbarIndexLabel, fonts, *this);
}

ContactMapPage::~ContactMapPage()
{
    for (auto* box : { &presetSelector, &manualSelector })
        box->removeListener (this);

    for (auto* button : { &storeButton, &saveButton, &openButton, &resetButton })
        button->removeListener (this);
}

//==============================================================================
void ContactMapPage::markUnstoredRecords (const UnstoredTest& differs)
{
    markPresetItems (presetSelector, contactMapKind, differs);
}

void ContactMapPage::refillSelectors() { fillComboBox (presetSelector, context.image.contactMapNames); }

// The notification runs comboBoxChanged, which stores and sends index 0 and refreshes the page. As
// 0 is the custom map, the editors are visible afterwards.
void ContactMapPage::selectFirstItems() { presetSelector.setSelectedItemIndex (0, juce::sendNotificationSync); }

// Reads both choices from the image and the selection, so callers must write those before they
// call it. Setting the selectors without notification keeps comboBoxChanged, which calls this
// method, from running again.
void ContactMapPage::refreshContactMapPage()
{
    const int mapInUse = context.image.extendedSettings[DeviceCounts::contactMapSelectionByte];

    // An index without an item clears the selection.
    presetSelector.setSelectedItemIndex (mapInUse, juce::dontSendNotification);
    manualSelector.setSelectedItemIndex (context.selection.currentContactMap, juce::dontSendNotification);

    // The editor neither shows nor edits the instrument's other maps: only the selector stays.
    const bool custom = mapInUse == customContactMap;

    // Goes through the direct children instead of a list of names, so a control added to the page
    // later is hidden and shown with the others unless it is excepted here.
    for (auto* child : getChildren())
        if (child != &selectorCaption && child != &presetSelector)
            child->setVisible (custom);

    if (! custom)
        return;

    // The texts go first because loadContactOrder reads the order back from the map's text, not
    // from the image. The other way round it would load the text of the manual shown before.
    updateContactMapTexts();
    loadContactOrder (contactMap.getSelectedKey());
}

void ContactMapPage::updateContactMapTexts()
{
    const auto& record = context.image.contactMaps[(size_t) context.selection.currentContactMap];

    for (int key = 0; key < ContactMapPreset::numKeys; ++key)
        contactMap.setKeyText (key, keyText (record.keys[(size_t) key]));
}

void ContactMapPage::loadContactOrder (int key)
{
    const auto text = contactMap.getKeyText (key);

    // Bytes that are no order of the nine contacts stay in the image as they came; the editor
    // offers the default order to start from instead.
    if (isContactOrder (text))
    {
        juce::uint8 digits[numContacts];

        for (int j = 0; j < numContacts; ++j)
            digits[j] = (juce::uint8) (text[j] - '0');

        contactOrder.setDigits (digits);
    }
    else
    {
        contactOrder.setDigits (defaultOrder);
    }

    contactOrder.resetCursor();
}

juce::String ContactMapPage::keyText (const ContactKey& contacts)
{
    juce::String text;

    // One character for each byte, whatever its value: 0 gives "1", 8 gives "9", and 9 or more
    // gives the unknown mark. A text with such a mark fails isContactOrder, so loadContactOrder
    // falls back to the default.
    for (auto byte : contacts.bytes)
        text << juce::String::charToString (byte < numContacts ? (juce::juce_wchar) ('1' + byte) : unknownContact);

    return text;
}

//==============================================================================
void ContactMapPage::contactKeySelected (ContactMap*, int key)
{
    // NoteNames begins below the manual, hence the offset: key 12 takes entry 36.
    keyNameLabel.setText (NoteNames[key + firstKeyNote], juce::dontSendNotification);
    loadContactOrder (contactMap.getSelectedKey());

    // So that the user can type the new order at once; a key chosen by the arrows keeps the
    // focus on the map for the next arrow, and Tab leads on to the order.
    contactOrder.resetCursor();

    if (! contactMap.isSelectingByKeys())
        contactOrder.grabKeyboardFocus();
}

void ContactMapPage::contactOrderChanged (ContactOrder* order)
{
    const auto key = contactMap.getSelectedKey();

    // Only an order of the nine contacts ever reaches the instrument.
    if (key < 0 || ! isContactOrder (*order))
        return;

    const auto map = context.selection.currentContactMap;
    // A reference into the image, so the loop below changes the stored record itself and the same
    // bytes are then handed to the sender.
    auto& contacts = context.image.contactMaps[(size_t) map].keys[(size_t) key];
    juce::String text;

    for (int j = 0; j < numContacts; ++j)
    {
        // The digit 9 is stored as 8 and the digit 1 as 0; the text keeps the digits as they are
        // shown.
        contacts[j] = (uint8_t) (order->getDigit (j) - 1);
        text << (int) order->getDigit (j);
    }

    contactMap.setKeyText (key, text);

    // Also when nothing changed (a cell dropped onto itself): the key is sent again.
    context.sender.sendContactKey ((uint8_t) map, (uint8_t) key, contacts);
}

//==============================================================================
void ContactMapPage::comboBoxChanged (juce::ComboBox* box)
{
    const auto index = box->getSelectedItemIndex();

    // No item is selected. Going on would turn -1 into 255 in the casts below and store it as a
    // map number.
    if (index < 0)
        return;

    if (box == &presetSelector)
    {
        // Stored before the refresh, which reads the map in use from here; otherwise the selector
        // would jump back to the old item.
        context.image.extendedSettings[DeviceCounts::contactMapSelectionByte] = (uint8_t) index;
        context.sender.sendByteCommand (CommandCode::ExtendedSettingValue,
                                        0,
                                        (uint8_t) DeviceCounts::contactMapSelectionAddress,
                                        0,
                                        (uint8_t) index);
        refreshContactMapPage();
    }
    else if (box == &manualSelector)
    {
        // Only chooses the record shown; the instrument is not told.
        context.selection.currentContactMap = index;
        // Rewrites the key texts from the other record and reloads the order of the selected key
        // from them.
        refreshContactMapPage();
    }
}

void ContactMapPage::buttonClicked (juce::Button* button)
{
    if (button == &storeButton)
        storeContactMap();
    else if (button == &saveButton)
        saveContactMapFile();
    else if (button == &openButton)
        openContactMapFile();
    else if (button == &resetButton)
        resetContactMap();
}

PresetSlot ContactMapPage::shownPreset() const noexcept
{
    // Worked out at each call, since presetFlows holds a function and not a slot: a change of
    // either selector is seen the next time a flow asks.
    const bool custom = context.image.extendedSettings[DeviceCounts::contactMapSelectionByte] == customContactMap;
    return { contactMapKind, custom ? context.selection.currentContactMap : -1 };
}

void ContactMapPage::storeContactMap() { context.presets.storeNamedPreset (presetFlows, storeButton); }

void ContactMapPage::saveContactMapFile() { context.presets.savePreset (presetFlows, saveButton); }

void ContactMapPage::openContactMapFile() { context.presets.openPreset (presetFlows, openButton); }

void ContactMapPage::resetContactMap() { context.presets.resetContactMap (presetFlows, resetButton); }
