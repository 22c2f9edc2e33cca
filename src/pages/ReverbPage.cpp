/*
 * Edits the reverb presets and the reverb routing held in the image and sends each edit to the
 * instrument as a single-byte command. The preset selector and the routing are global settings,
 * while the type box and the four sliders edit bytes of the selected preset's record. Refreshing
 * runs the other way, from image to controls without notification, so showing a value does not
 * write it back. The current preset index is kept in the shared selection, which refreshReverbPage
 * copies from the image; the edit handlers rely on that having been done.
 */
#include "pages/ReverbPage.h"

#include <algorithm>

#include "look/EmbeddedAssets.h"
#include "pages/PageBuilders.h"
#include "state/FieldValues.h"
#include "state/OptionLists.h"

namespace
{
/** A slider row: the byte it edits and its place; what the byte means is the catalogue's. */
struct SliderRow
{
    int byteNumber;
    int captionX;
    int y;
    // The limits and the default are in the units shown on the slider, not in byte values; the
    // field's conversion translates between the two.
    double minimum;
    double maximum;
    double defaultValue;
};

// A row's index is also the index of its caption and slider, so the order here ties each control
// to its byte. Byte 0 is missing because the type box edits it.
constexpr std::array<SliderRow, ReverbPage::numRows> sliderRows { {
    { 1, 34, 208, 0.0, 10.0, 5.0 },
    { 2, 34, 244, 0.0, 10.0, 7.9 },
    { 3, 524, 136, -12.0, 12.0, 0.0 },
    { 4, 524, 172, -12.0, 12.0, 0.0 },
} };

// For the left column this gives 34 + 203 = 237, the x of the boxes; for the right one 524 + 203 =
// 727.
constexpr int sliderOffset = 203; // from a caption to its slider
constexpr int captionX = 34;
constexpr int boxX = 237;
constexpr int typeRowY = 136;
constexpr int typeByte = 0;
// Presets 0 and 1 can be edited; from index 2 on the page treats a preset as a factory one.
constexpr int firstFactoryPreset = 2;

const Fields::Field& fieldOf (int byte) { return Fields::at (Fields::Record::reverb, -1, byte); }
const Fields::Field& settingField (int setting) { return Fields::at (Fields::Record::global, -1, setting); }
} // namespace

//==============================================================================
ReverbPage::ReverbPage (EditorContext& editorContext)
    : context (editorContext)
{
    auto& fonts = context.fonts;

    addSelectorCaption (selectorCaption, settingField (presetSetting), fonts, *this);
    // The names given here are a first filling; refillSelectors replaces them with the names from
    // the image.
    addPresetSelector (presetSelector, CustomPresetNames, fonts, *this, *this);
    addPresetActionButtons (storeButton, saveButton, openButton, *this, *this);
    addGroupHeading (heading, 34, 88, fieldOf (typeByte).panel, fonts, *this);
    addFactoryHint (factoryHint, fonts, *this);

    const auto& type = fieldOf (typeByte);
    addParameterCaption (typeCaption, captionX, typeRowY, type.caption, fonts, *this);
    addOptionCombo (typeBox, typeRowY, *type.options, fonts, *this, *this);
    // Must follow addOptionCombo, which puts the common bar background on the box's look. It is
    // this box's own look, so the routing box keeps its colour.
    typeBox.getOwnedLookAndFeel().setColour (juce::ComboBox::backgroundColourId, juce::Colour (0x500080FF));

    for (size_t i = 0; i < sliderRows.size(); ++i)
    {
        const auto& row = sliderRows[i];
        const auto& field = fieldOf (row.byteNumber);
        addParameterCaption (captions[i], row.captionX, row.y, field.caption, fonts, *this);
        // The step and the unit come from the catalogue, the limits and the double-click default
        // from the table above.
        addParameterSlider (sliders[i],
                            row.captionX + sliderOffset,
                            row.y,
                            row.minimum,
                            row.maximum,
                            field.step,
                            row.defaultValue,
                            field.unit,
                            fonts,
                            *this,
                            *this);
    }

    const auto& routing = settingField (routingSetting);
    addParameterCaption (routingCaption, captionX, customRoutingY, routing.caption, fonts, *this);
    addOptionCombo (routingBox, customRoutingY, *routing.options, fonts, *this, *this);
}

ReverbPage::~ReverbPage()
{
    // The controls are members and outlive this body, so the page takes itself off their listener
    // lists before they are destroyed.
    for (auto& slider : sliders)
        slider.removeListener (this);

    for (auto* box : { &presetSelector, &typeBox, &routingBox })
        box->removeListener (this);

    for (auto* button : { &storeButton, &saveButton, &openButton })
        button->removeListener (this);
}

//==============================================================================
void ReverbPage::refreshGlobalSetting (int index)
{
    // A new preset changes which controls are shown and what they hold, so it needs the full
    // refresh; a new routing touches one box.
    if (index == presetSetting)
        refreshReverbPage();
    else if (index == routingSetting)
        refreshReverbRouting();
}

void ReverbPage::choosePresetsOf (const SelectionIndices& step)
{
    // The notification is wanted here: it runs comboBoxChanged, which writes the index into the
    // image, sends it and refreshes the page. The comparison avoids sending a preset that is
    // already current.
    if (context.selection.currentReverbPreset != step.currentReverbPreset)
        presetSelector.setSelectedItemIndex (step.currentReverbPreset, juce::sendNotificationSync);
}

void ReverbPage::markUnstoredRecords (const UnstoredTest& differs)
{
    markPresetItems (presetSelector, reverbKind, differs);
}

// Leaves the selector without a selection, so the page has to be refreshed afterwards to show the
// current preset again.
void ReverbPage::refillSelectors() { fillComboBox (presetSelector, context.image.reverbNames); }

// Notifies as a user's choice would. If the first item is already selected, the combo box reports
// no change and nothing is sent.
void ReverbPage::selectFirstItems() { presetSelector.setSelectedItemIndex (0, juce::sendNotificationSync); }

void ReverbPage::refreshReverbPage()
{
    // A reference, so the next line updates the selection shared through the context, which the
    // edit handlers read later.
    auto& current = context.selection.currentReverbPreset;
    current = context.image.globalSettings[presetSetting];

    // An index without an item clears the selection.
    presetSelector.setSelectedItemIndex (current, juce::dontSendNotification);

    const bool custom = current < firstFactoryPreset;

    for (auto* button : { &storeButton, &saveButton, &openButton })
        button->setVisible (custom);

    // A factory preset shows only its routing, in the first row.
    const auto routingY = custom ? customRoutingY : factoryRoutingY;
    routingCaption.setTopLeftPosition (captionX, routingY);
    routingBox.setTopLeftPosition (boxX, routingY);

    typeCaption.setVisible (custom);
    typeBox.setVisible (custom);
    // Shown for an existing factory preset. An index past the last preset gets neither the hint
    // nor the editing controls, just the routing.
    factoryHint.setVisible (! custom && current < DeviceCounts::reverbPresets);

    for (size_t i = 0; i < sliderRows.size(); ++i)
    {
        captions[i].setVisible (custom);
        sliders[i].setVisible (custom);
    }

    if (custom)
    {
        // Read only for a custom preset; in a factory view the hidden controls keep their earlier
        // values.
        const auto& record = context.image.reverbPresets[(size_t) current];

        // A type without an item clears the box.
        typeBox.setSelectedItemIndex (record[typeByte], juce::dontSendNotification);

        for (size_t i = 0; i < sliderRows.size(); ++i)
        {
            const auto byte = sliderRows[i].byteNumber;
            // Without notification, since otherwise sliderValueChanged would write the value back
            // and send it during a mere refresh.
            sliders[i].setValue (Fields::shownOfByte (fieldOf (byte).conversion, record[byte]),
                                 juce::dontSendNotification);
        }
    }

    // The routing is a global setting and not part of a preset, so it is refreshed for custom and
    // factory presets alike.
    refreshReverbRouting();
}

void ReverbPage::refreshReverbRouting()
{
    routingBox.setSelectedItemIndex (context.image.globalSettings[routingSetting], juce::dontSendNotification);
}

//==============================================================================
bool ReverbPage::showsEditableRecord() const noexcept
{
    const auto current = context.selection.currentReverbPreset;
    // Checks that the index lies within the image's reverb records. Factory indices pass too; what
    // keeps them from being edited is that their controls are hidden.
    return current >= 0 && current < DeviceCounts::reverbPresets;
}

PresetSlot ReverbPage::shownPreset() const noexcept
{
    const auto current = context.selection.currentReverbPreset;
    // Gives -1 as the index for a factory preset or one out of range, so a caller gets a real slot
    // for presets 0 and 1 alone.
    return { reverbKind, current >= 0 && current < firstFactoryPreset ? current : -1 };
}

// The caller must have checked showsEditableRecord, because the preset index is used here
// unchecked. Image and instrument receive the same byte: number 2 with preset 1 current writes
// reverbPresets[1][2] and sends 1, 2, 0 and the value.
void ReverbPage::writeByte (int number, int value)
{
    const auto preset = context.selection.currentReverbPreset;
    const auto byte = (uint8_t) value;
    context.image.reverbPresets[(size_t) preset][number] = byte;
    context.sender.sendByteCommand (CommandCode::ReverbPresetValue, (uint8_t) preset, (uint8_t) number, 0, byte);
}

void ReverbPage::sliderValueChanged (juce::Slider* slider)
{
    // Finds the slider by address; its position in the array then selects the matching table row.
    const auto found = std::find_if (sliders.begin(), sliders.end(), [slider] (auto& s) { return &s == slider; });

    if (found == sliders.end() || ! showsEditableRecord())
        return;

    const auto& row = sliderRows[(size_t) std::distance (sliders.begin(), found)];
    // The inverse of the conversion in refreshReverbPage, from the shown value back to the stored
    // byte.
    writeByte (row.byteNumber, Fields::byteOfShown (fieldOf (row.byteNumber).conversion, slider->getValue()));
}

void ReverbPage::comboBoxChanged (juce::ComboBox* box)
{
    const auto id = box->getSelectedId();

    // Id 0 means that nothing is selected; without this check the subtraction below would turn it
    // into 255.
    if (id <= 0)
        return;

    const auto value = (uint8_t) (id - 1);

    if (box == &typeBox)
    {
        if (showsEditableRecord())
            writeByte (typeByte, value);
    }
    else if (box == &routingBox)
    {
        context.image.globalSettings[routingSetting] = value;
        context.sender.sendByteCommand (CommandCode::GlobalValue, 0, (uint8_t) routingSetting, 0, value);
    }
    else if (box == &presetSelector)
    {
        // The image must be written before the refresh, which reads the preset index back from it.
        // The refresh sets the selector without notification, so this handler is not entered
        // again.
        context.image.globalSettings[presetSetting] = value;
        context.sender.sendByteCommand (CommandCode::GlobalValue, 0, (uint8_t) presetSetting, 0, value);
        refreshReverbPage();
    }
}

void ReverbPage::buttonClicked (juce::Button* button)
{
    if (button == &storeButton)
        context.presets.storeNamedPreset (presetFlows, storeButton);
    else if (button == &saveButton)
        context.presets.savePreset (presetFlows, saveButton);
    else if (button == &openButton)
        context.presets.openPreset (presetFlows, openButton);
}
