/*
 * Shows one reverb preset of the device image and carries the user's changes back into it. A
 * refresh runs from the image to the controls without notification, because a notification would
 * come back through the listeners as an edit and be sent. An edit runs the other way: the listener
 * finds which control changed, converts its value to a byte, stores the byte in the image and
 * sends it. The index of the shown preset lives in the shared context and is taken from the global
 * settings on a refresh, so the page needs a refresh before record edits.
 */
#include "pages/ReverbPage.h"

#include <algorithm>

#include "look/EmbeddedAssets.h"
#include "pages/PageBuilders.h"
#include "state/Conversions.h"
#include "state/OptionLists.h"

namespace
{
/** How a slider's value and its stored byte relate. */
enum class Conversion
{
    zeroToTen,     // 0 to 10 on screen, 0 to 127 stored
    equaliserGain, // -12 to 12 dB on screen, 4 to 124 stored
};

// Ties a slider's place and range to the record byte it edits. captions[i], sliders[i] and
// sliderRows[i] belong together by index, so the table must keep the order of ReverbPage::Row.
struct SliderRow
{
    const char* caption;
    int captionX;
    int y;
    double minimum;
    double maximum;
    double interval;
    double defaultValue;
    const char* suffix;
    int byteNumber;
    Conversion conversion;
};

constexpr std::array<SliderRow, ReverbPage::numRows> sliderRows { {
    { "Reverb Time", 34, 208, 0.0, 10.0, 0.1, 5.0, "", 1, Conversion::zeroToTen },
    { "HiDamp", 34, 244, 0.0, 10.0, 0.1, 7.9, "", 2, Conversion::zeroToTen },
    { "Eq Low Gain", 524, 136, -12.0, 12.0, 0.1, 0.0, " dB", 3, Conversion::equaliserGain },
    { "Eq High Gain", 524, 172, -12.0, 12.0, 0.1, 0.0, " dB", 4, Conversion::equaliserGain },
} };

// 34 + 203 = 237, which is boxX, so the left sliders line up with the option boxes; in the right
// column 524 + 203 puts them at 727.
constexpr int sliderOffset = 203; // from a caption to its slider
constexpr int captionX = 34;
constexpr int boxX = 237;
constexpr int typeRowY = 136;
constexpr int typeByte = 0;
// Presets below this index, 0 and 1, are the custom ones; both the layout and the slot offered to
// the preset flows depend on it.
constexpr int firstFactoryPreset = 2;

// The way from screen to record, with shownValue as the way back: 10 stores 127, and a gain of 12
// dB stores 124. Anything but zeroToTen is treated as decibels, so a new Conversion needs its own
// case in both functions.
int storedByte (Conversion conversion, float shown) noexcept
{
    return conversion == Conversion::zeroToTen ? toMidiValue (shown) : dbToByte (shown);
}

float shownValue (Conversion conversion, int byte) noexcept
{
    return conversion == Conversion::zeroToTen ? fromMidiValue (byte) : byteToDb (byte);
}
} // namespace

//==============================================================================
ReverbPage::ReverbPage (EditorContext& editorContext)
    : context (editorContext)
{
    auto& fonts = context.fonts;

    addSelectorCaption (selectorCaption, "Reverb Preset:", fonts, *this);
    addPresetSelector (presetSelector, CustomPresetNames, fonts, *this, *this);
    addPresetActionButtons (storeButton, saveButton, openButton, *this, *this);
    addGroupHeading (heading, 34, 88, "Reverb Settings", fonts, *this);
    addFactoryHint (factoryHint, fonts, *this);

    addParameterCaption (typeCaption, captionX, typeRowY, "Reverb Type", fonts, *this);
    addOptionCombo (typeBox, typeRowY, ReverbTypeNames, fonts, *this, *this);
    typeBox.getOwnedLookAndFeel().setColour (juce::ComboBox::backgroundColourId, juce::Colour (0x500080FF));

    for (size_t i = 0; i < sliderRows.size(); ++i)
        addSliderRow (captions[i], sliders[i], sliderRows[i], sliderOffset, fonts, *this, *this);

    addParameterCaption (routingCaption, captionX, customRoutingY, "Reverb Routing", fonts, *this);
    addOptionCombo (routingBox, customRoutingY, ReverbRoutingNames, fonts, *this, *this);
}

ReverbPage::~ReverbPage()
{
    // The controls are members and are destroyed after this body, so the page leaves their
    // listener lists while both still exist.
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
    // The refreshes read the image, so it must already hold the new setting. Other indices are
    // ignored.
    if (index == presetSetting)
        refreshReverbPage();
    else if (index == routingSetting)
        refreshReverbRouting();
}

void ReverbPage::choosePresetsOf (const SelectionIndices& step)
{
    // The synchronous notification runs comboBoxChanged before this returns, so the step's preset
    // is written, sent and shown just as a user's choice would be.
    if (context.selection.currentReverbPreset != step.currentReverbPreset)
        presetSelector.setSelectedItemIndex (step.currentReverbPreset, juce::sendNotificationSync);
}

void ReverbPage::markUnstoredRecords (const UnstoredTest& differs)
{
    markPresetItems (presetSelector, reverbKind, differs);
}

void ReverbPage::refillSelectors() { fillComboBox (presetSelector, context.image.reverbNames); }

void ReverbPage::selectFirstItems() { presetSelector.setSelectedItemIndex (0, juce::sendNotificationSync); }

void ReverbPage::refreshReverbPage()
{
    // A reference: assigning to it changes the shared selection, which the edit handlers later use
    // as their record index.
    auto& current = context.selection.currentReverbPreset;
    current = context.image.globalSettings[presetSetting];

    // An index without an item clears the selection.
    presetSelector.setSelectedItemIndex (current, juce::dontSendNotification);

    const bool custom = current < firstFactoryPreset;

    for (auto* button : { &storeButton, &saveButton, &openButton })
        button->setVisible (custom);

    // A factory preset shows only its routing, in the first row.
    const auto routingY = custom ? customRoutingY : factoryRoutingY;
    // The factory position, y 136, is the row of the reverb type, which is free because the type's
    // caption and box are hidden for a factory preset.
    routingCaption.setTopLeftPosition (captionX, routingY);
    routingBox.setTopLeftPosition (boxX, routingY);

    typeCaption.setVisible (custom);
    typeBox.setVisible (custom);
    // An index past the last preset gets neither the hint nor the custom rows, just the selector
    // and the routing.
    factoryHint.setVisible (! custom && current < DeviceCounts::reverbPresets);

    for (size_t i = 0; i < sliderRows.size(); ++i)
    {
        captions[i].setVisible (custom);
        sliders[i].setVisible (custom);
    }

    if (custom)
    {
        const auto& record = context.image.reverbPresets[(size_t) current];

        // A type without an item clears the box.
        typeBox.setSelectedItemIndex (record[typeByte], juce::dontSendNotification);

        for (size_t i = 0; i < sliderRows.size(); ++i)
            sliders[i].setValue (shownValue (sliderRows[i].conversion, record[sliderRows[i].byteNumber]),
                                 juce::dontSendNotification);
    }

    refreshReverbRouting();
}

void ReverbPage::refreshReverbRouting()
{
    routingBox.setSelectedItemIndex (context.image.globalSettings[routingSetting], juce::dontSendNotification);
}

//==============================================================================
bool ReverbPage::showsEditableRecord() const noexcept
{
    // Passes for an index that has a record, factory presets included. It keeps writeByte, which
    // checks nothing itself, inside reverbPresets.
    const auto current = context.selection.currentReverbPreset;
    return current >= 0 && current < DeviceCounts::reverbPresets;
}

PresetSlot ReverbPage::shownPreset() const noexcept
{
    const auto current = context.selection.currentReverbPreset;
    // Preset 1 gives slot 1, while factory preset 2 gives -1, meaning no custom preset is shown.
    return { reverbKind, current >= 0 && current < firstFactoryPreset ? current : -1 };
}

void ReverbPage::writeByte (int number, int value)
{
    // The caller must have checked the selection. The value is cut to eight bits, and the image
    // and the message carry the same byte.
    const auto preset = context.selection.currentReverbPreset;
    const auto byte = (uint8_t) value;
    context.image.reverbPresets[(size_t) preset][number] = byte;
    context.sender.sendByteCommand (CommandCode::ReverbPresetValue, (uint8_t) preset, (uint8_t) number, 0, byte);
}

void ReverbPage::sliderValueChanged (juce::Slider* slider)
{
    const auto found = std::find_if (sliders.begin(), sliders.end(), [slider] (auto& s) { return &s == slider; });

    if (found == sliders.end() || ! showsEditableRecord())
        return;

    const auto& row = sliderRows[(size_t) std::distance (sliders.begin(), found)];
    writeByte (row.byteNumber, storedByte (row.conversion, (float) slider->getValue()));
}

void ReverbPage::comboBoxChanged (juce::ComboBox* box)
{
    // JUCE reports id 0 when nothing is selected, which is no choice to store. Item ids count from
    // 1, so id 3 stands for value 2.
    const auto id = box->getSelectedId();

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
        // The image must hold the choice before the refresh, which takes the current preset from
        // there. Storing 2, for example, switches the page to its factory view.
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
