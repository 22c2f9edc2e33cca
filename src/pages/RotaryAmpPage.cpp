/*
 * Shows and edits the speaker preset that a global setting selects, together with a few global
 * settings that belong to the same speaker. Two row tables, for combo boxes and sliders, say where
 * a control sits, which speaker set it belongs to and whether its byte lives in the preset record
 * or in the global settings. Refreshes go from the device image to the controls without
 * notification; edits come back through the listener callbacks, which change the image and then
 * send the byte. The refreshing flag silences the microphone grid, which can call back while its
 * markers are being placed.
 */
#include "pages/RotaryAmpPage.h"

#include <algorithm>

#include "look/EmbeddedAssets.h"
#include "pages/PageBuilders.h"
#include "state/OptionLists.h"

using namespace RotaryAmpRows;

namespace
{
constexpr int leftCaptionX = 34;
// Presets 0 and 1 are custom and editable, 2 and up are factory presets. shownPreset() holds the
// same limit as a literal 2, so both change together.
constexpr int firstFactoryPreset = 2;
// Zero means an amp speaker, any other value a rotary one.
constexpr int speakerKindByte = 0;
constexpr int speakerTypeByte = 26;
// ARGB with alpha 0x50, 80 of 255, so the colour covers about 31 percent.
constexpr juce::uint32 speakerTypeBackground = 0x500080FF;

using Microphones = RotaryAmpMicrophones;

const Fields::Field& fieldOf (int byte) { return Fields::at (Fields::Record::rotaryAmp, -1, byte); }

/** The row of a control in its array, or -1. */
template <typename Controls, typename Control>
int rowOf (const Controls& controls, const Control* control)
{
    // Compared by address after a cast to the callback's type, since the listeners receive a base
    // class pointer such as juce::Slider* while the array holds the derived controls.
    for (size_t i = 0; i < controls.size(); ++i)
        if (static_cast<const Control*> (&controls[i]) == control)
            return (int) i;

    return -1;
}
} // namespace

//==============================================================================
RotaryAmpPage::RotaryAmpPage (EditorContext& editorContext)
    : context (editorContext)
{
    auto& fonts = context.fonts;

    addSelectorCaption (selectorCaption, Fields::at (Fields::Record::global, -1, 46), fonts, *this);
    addPresetSelector (presetSelector, RotaryCustomPresetNames, fonts, *this, *this);
    addActionButton (onOffButton,
                     10,
                     16,
                     EmbeddedAssets::onOffButtonNormal(),
                     EmbeddedAssets::onOffButtonDown(),
                     *this,
                     *this);
    addPresetActionButtons (storeButton, saveButton, openButton, *this, *this);
    addGroupHeading (speakerHeading, 34, 88, fieldOf (speakerTypeByte).panel, fonts, *this);
    addGroupHeading (micHeading, 524, 88, fieldOf (Microphones::positionSwitchByte).panel, fonts, *this);
    addFactoryHint (factoryHint, fonts, *this);

    for (size_t i = 0; i < comboRows.size(); ++i)
    {
        const auto& row = comboRows[i];
        addParameterCaption (comboCaptions[i], leftCaptionX, row.y, row.caption, fonts, *this);
        addOptionCombo (combos[i], row.y, *row.items, fonts, *this, *this);
    }

    combos[speakerTypeRow].getOwnedLookAndFeel().setColour (juce::ComboBox::backgroundColourId,
                                                            juce::Colour (speakerTypeBackground));

    for (size_t i = 0; i < sliderRows.size(); ++i)
        addSliderRow (sliderCaptions[i], sliders[i], sliderRows[i], controlOffset, fonts, *this, *this);

    microphones.build (fonts, *this, *this, *this, *this);
    placeMarkersAsAtTheStart();
}

RotaryAmpPage::~RotaryAmpPage()
{
    for (auto& slider : sliders)
        slider.removeListener (this);

    for (auto& box : combos)
        box.removeListener (this);

    presetSelector.removeListener (this);

    for (auto* button : { &onOffButton, &storeButton, &saveButton, &openButton })
        button->removeListener (this);

    microphones.removeListeners (*this, *this);
}

//==============================================================================
void RotaryAmpPage::refreshGlobalSetting (int index)
{
    // The preset number changes which record is shown, so it redraws the whole page. Any other
    // index goes to the row tables and does nothing if no row carries it.
    if (index == onOffSetting)
        refreshToggles();
    else if (index == presetSetting)
        refreshRotaryAmpPage();
    else
        refreshGlobalRow (index);
}

void RotaryAmpPage::choosePresetsOf (const SelectionIndices& step)
{
    // The synchronous notification runs comboBoxChanged before this returns, so the step is
    // written, sent and shown just like a choice by hand. An equal selection is skipped.
    if (context.selection.currentRotaryAmpPreset != step.currentRotaryAmpPreset)
        presetSelector.setSelectedItemIndex (step.currentRotaryAmpPreset, juce::sendNotificationSync);
}

void RotaryAmpPage::markUnstoredRecords (const UnstoredTest& differs)
{
    markPresetItems (presetSelector, rotaryAmpKind, differs);
}

void RotaryAmpPage::refillSelectors() { fillComboBox (presetSelector, context.image.rotaryAmpNames); }

void RotaryAmpPage::refreshToggles()
{
    onOffButton.setToggleState (context.image.globalSettings[onOffSetting] != 0, juce::dontSendNotification);
}

// Goes through comboBoxChanged as well; JUCE notifies only when the selection really changes, so
// nothing is sent if the first item is already selected.
void RotaryAmpPage::selectFirstItems() { presetSelector.setSelectedItemIndex (0, juce::sendNotificationSync); }

RotaryAmpPreset* RotaryAmpPage::shownRecord() noexcept
{
    // Null when the index lies outside the preset array. The pointer aims into the image, so it
    // sees later writes to the same preset at once.
    const auto current = context.selection.currentRotaryAmpPreset;
    return juce::isPositiveAndBelow (current, DeviceCounts::rotaryAmpPresets)
               ? &context.image.rotaryAmpPresets[(size_t) current]
               : nullptr;
}

//==============================================================================
void RotaryAmpPage::refreshRotaryAmpPage()
{
    // Placing the markers below can make the grid call micPositionChanged, which would write and
    // send bytes; the flag makes it return first.
    const juce::ScopedValueSetter<bool> duringRefresh (refreshing, true);

    // A reference into the shared selection: the assignment must come before shownRecord(), which
    // reads the same index.
    auto& current = context.selection.currentRotaryAmpPreset;
    current = context.image.globalSettings[presetSetting];

    // An index without an item clears the selection.
    presetSelector.setSelectedItemIndex (current, juce::dontSendNotification);

    const auto* record = shownRecord();
    factoryHint.setVisible (record != nullptr && current >= firstFactoryPreset);

    if (record == nullptr)
    {
        // No such record: only the selector and the on/off toggle remain.
        for (auto* button : { &storeButton, &saveButton, &openButton })
            button->setVisible (false);

        speakerHeading.setVisible (false);
        setSetVisible (SpeakerSet::both, false);
        setSetVisible (SpeakerSet::rotary, false);
        setSetVisible (SpeakerSet::amp, false);
        return;
    }

    if (current < firstFactoryPreset)
        showCustomView();
    else
        showFactoryView ((*record)[speakerKindByte] != 0);
}

void RotaryAmpPage::showCustomView()
{
    for (auto* button : { &storeButton, &saveButton, &openButton })
        button->setVisible (true);

    // Undoes the shift a factory preset may have left. The rows for both speakers come on first,
    // then showSpeakerTypeRows() picks one of the two other sets, and the values follow.
    moveGlobalRows (false);
    speakerHeading.setVisible (true);
    setSetVisible (SpeakerSet::both, true);
    showSpeakerTypeRows();
    showRecordValues();
}

void RotaryAmpPage::showFactoryView (bool rotary)
{
    for (auto* button : { &storeButton, &saveButton, &openButton })
        button->setVisible (false);

    // All three sets go off before the loops below turn the global rows back on; in the reverse
    // order this would hide them again.
    setSetVisible (SpeakerSet::both, false);
    setSetVisible (SpeakerSet::rotary, false);
    setSetVisible (SpeakerSet::amp, false);

    // A rotary speaker keeps its three global rows, moved up to the first rows.
    speakerHeading.setVisible (rotary);
    moveGlobalRows (true);

    for (size_t i = 0; i < comboRows.size(); ++i)
        if (comboRows[i].globalSetting != noGlobal)
            setComboRowVisible (i, rotary);

    for (size_t i = 0; i < sliderRows.size(); ++i)
        if (sliderRows[i].globalSetting != noGlobal)
            setSliderRowVisible (i, rotary);

    // Only the global rows are on view here, so the record's rows are not refilled;
    // showCustomView() does that when they appear again.
    if (rotary)
        for (auto setting : { 47, 48, 124 })
            refreshGlobalRow (setting);
}

void RotaryAmpPage::showRecordValues()
{
    // The type row is left out because showSpeakerTypeRows() has just set it. Rows of the hidden
    // speaker set are filled too, so a change of type need only switch visibility.
    for (size_t i = 0; i < comboRows.size(); ++i)
        if (i != speakerTypeRow)
            showComboRow (i);

    for (size_t i = 0; i < sliderRows.size(); ++i)
        showSliderRow (i);

    showMicrophoneFields();
    showMicPositionState();

    for (int i = 0; i < Microphones::numMicrophones; ++i)
        placeMicMarker (i);
}

void RotaryAmpPage::showMicrophoneFields()
{
    // Unchecked: a record must be shown. showCustomView(), the way in, is reached only after
    // refreshRotaryAmpPage() has tested it.
    const auto& record = *shownRecord();

    for (int i = 0; i < Microphones::numMicrophones; ++i)
    {
        auto& row = microphones.getRow (i);
        row.angleField.setValue (record[Microphones::angleByte (i)], false);
        row.distanceField.setValue (record[Microphones::distanceByte (i)], false);
    }
}

void RotaryAmpPage::showSpeakerTypeRows()
{
    const auto* record = shownRecord();

    if (record == nullptr)
        return;

    showComboRow (speakerTypeRow);

    // Byte 0 decides which set shows, not the item in the type box.
    const bool rotary = (*record)[speakerKindByte] != 0;
    setSetVisible (SpeakerSet::rotary, rotary);
    setSetVisible (SpeakerSet::amp, ! rotary);
}

void RotaryAmpPage::showMicPositionState()
{
    const auto* record = shownRecord();

    if (record == nullptr)
        return;

    const auto shifted = (*record)[Microphones::positionSwitchByte] != 0;
    microphones.getPositionButton().setToggleState (shifted, juce::dontSendNotification);
    microphones.getGrid().setCabinetShifted (shifted);
}

void RotaryAmpPage::placeMicMarker (int microphone)
{
    if (const auto* record = shownRecord())
        placeMicMarker (microphone, *record);
}

void RotaryAmpPage::placeMicMarker (int microphone, const RotaryAmpPreset& record)
{
    // One angle step is 3 degrees, counted from -180: step 0 is -180, step 60 is 0 and step 120 is
    // 180. The distance byte is passed on unscaled. micPositionChanged() does the reverse.
    const auto step = (float) record[Microphones::angleByte (microphone)];
    const auto distance = (float) record[Microphones::distanceByte (microphone)];
    microphones.getGrid().setMicPosition (microphone, distance, step * 3.0f - 180.0f);
}

void RotaryAmpPage::placeMarkersAsAtTheStart()
{
    // The grid refuses a place on the cabinet and keeps the marker where it was, so what a
    // marker shows depends on where it was before. A page built after the start first shows the
    // places the editor starts with, as a page built at the start did.
    const juce::ScopedValueSetter<bool> quiet (refreshing, true);
    // A scratch image and a scratch selection keep the real ones in the context untouched; the
    // places come from preset 0.
    auto initial = std::make_unique<DeviceImage>();
    SelectionIndices unused;
    initialiseDeviceImage (*initial, unused);
    for (int i = 0; i < Microphones::numMicrophones; ++i)
        placeMicMarker (i, initial->rotaryAmpPresets[0]);
}

void RotaryAmpPage::refreshGlobalRow (int setting)
{
    for (size_t i = 0; i < comboRows.size(); ++i)
        if (comboRows[i].globalSetting == setting)
            showComboRow (i);

    for (size_t i = 0; i < sliderRows.size(); ++i)
        if (sliderRows[i].globalSetting == setting)
            showSliderRow (i);
}

void RotaryAmpPage::showSliderRow (size_t row)
{
    const auto& layout = sliderRows[row];
    const auto* record = shownRecord();

    // A global row can be shown without a record; a record row cannot, and this return also guards
    // the dereference below.
    if (layout.globalSetting == noGlobal && record == nullptr)
        return;

    const auto byte = layout.globalSetting != noGlobal ? context.image.globalSettings[layout.globalSetting]
                                                       : (*record)[layout.byteNumber];
    // shownValue() turns the byte into slider units and storedByte() turns it back on an edit.
    // With a notification, a refresh would send the instrument the value just read.
    sliders[row].setValue (shownValue (layout.conversion, byte), juce::dontSendNotification);
}

void RotaryAmpPage::showComboRow (size_t row)
{
    const auto& layout = comboRows[row];
    const auto* record = shownRecord();

    if (layout.globalSetting == noGlobal && record == nullptr)
        return;

    const auto byte = layout.globalSetting != noGlobal ? context.image.globalSettings[layout.globalSetting]
                                                       : (*record)[layout.byteNumber];
    auto& box = combos[row];
    box.setSelectedItemIndex (shownItem (layout.coding, byte, box.getNumItems()), juce::dontSendNotification);
}

// Moves only the rows backed by a global setting, between their place in the custom view and their
// place near the top; visibility is left to the caller. Combos share one x, sliders keep the
// column of their row.
void RotaryAmpPage::moveGlobalRows (bool factory)
{
    for (size_t i = 0; i < comboRows.size(); ++i)
    {
        const auto& row = comboRows[i];

        if (row.globalSetting != noGlobal)
        {
            const auto y = factory ? row.factoryY : row.y;
            comboCaptions[i].setTopLeftPosition (leftCaptionX, y);
            combos[i].setTopLeftPosition (leftCaptionX + controlOffset, y);
        }
    }

    for (size_t i = 0; i < sliderRows.size(); ++i)
    {
        const auto& row = sliderRows[i];

        if (row.globalSetting != noGlobal)
        {
            const auto y = factory ? row.factoryY : row.y;
            sliderCaptions[i].setTopLeftPosition (row.captionX, y);
            sliders[i].setTopLeftPosition (row.captionX + controlOffset, y);
        }
    }
}

// Matches one set exactly. SpeakerSet::both names the rows common to the two speakers, not the
// rotary and amp sets together, so hiding everything takes three calls.
void RotaryAmpPage::setSetVisible (SpeakerSet set, bool visible)
{
    for (size_t i = 0; i < comboRows.size(); ++i)
        if (comboRows[i].set == set)
            setComboRowVisible (i, visible);

    for (size_t i = 0; i < sliderRows.size(); ++i)
        if (sliderRows[i].set == set)
            setSliderRowVisible (i, visible);

    if (set == SpeakerSet::rotary)
    {
        // The right column's heading names the microphones, so it goes with them.
        micHeading.setVisible (visible);
        microphones.setVisible (visible);
    }
}

void RotaryAmpPage::setSliderRowVisible (size_t row, bool visible)
{
    sliderCaptions[row].setVisible (visible);
    sliders[row].setVisible (visible);
}

void RotaryAmpPage::setComboRowVisible (size_t row, bool visible)
{
    comboCaptions[row].setVisible (visible);
    combos[row].setVisible (visible);
}

//==============================================================================
void RotaryAmpPage::writeRecordByte (int number, int value)
{
    // The index is not checked here, so callers test shownRecord() first. The value is cut to 8
    // bits: 256 would be stored and sent as 0.
    const auto preset = context.selection.currentRotaryAmpPreset;
    const auto byte = (uint8_t) value;
    context.image.rotaryAmpPresets[(size_t) preset][number] = byte;
    context.sender.sendByteCommand (CommandCode::RotaryAmpPresetValue, (uint8_t) preset, (uint8_t) number, 0, byte);
}

void RotaryAmpPage::writeGlobal (int setting, int value)
{
    const auto byte = (uint8_t) value;
    context.image.globalSettings[setting] = byte;
    context.sender.sendByteCommand (CommandCode::GlobalValue, 0, (uint8_t) setting, 0, byte);
}

void RotaryAmpPage::sliderValueChanged (juce::Slider* slider)
{
    const auto row = rowOf (sliders, slider);

    if (row < 0)
        return;

    const auto& layout = sliderRows[(size_t) row];
    const auto byte = storedByte (layout.conversion, (float) slider->getValue());

    if (layout.globalSetting != noGlobal)
        writeGlobal (layout.globalSetting, byte);
    else if (shownRecord() != nullptr)
        writeRecordByte (layout.byteNumber, byte);
}

void RotaryAmpPage::comboBoxChanged (juce::ComboBox* box)
{
    const auto id = box->getSelectedId();

    if (id <= 0)
        return;

    // Item ids run from 1, with 0 for no selection: id 3 is item 2.
    const auto item = id - 1;

    if (box == &presetSelector)
    {
        // Written first because the refresh takes the preset index from the global settings in the
        // image.
        writeGlobal (presetSetting, item);
        refreshRotaryAmpPage();
        return;
    }

    const auto row = rowOf (combos, box);

    if (row < 0)
        return;

    const auto& layout = comboRows[(size_t) row];

    if (layout.globalSetting != noGlobal)
    {
        writeGlobal (layout.globalSetting, item);
        return;
    }

    if (shownRecord() == nullptr)
        return;

    if (layout.coding == ComboCoding::speakerType)
    {
        // The instrument reads the speaker kind first.
        writeRecordByte (speakerKindByte, Fields::byteOfShown (Fields::Conversion::speakerKind, item));
        writeRecordByte (speakerTypeByte, item);
        // Byte 0 may now name the other speaker, so the visible set is chosen anew.
        showSpeakerTypeRows();
        return;
    }

    writeRecordByte (layout.byteNumber, storedItemByte (layout.coding, item));
}

void RotaryAmpPage::buttonClicked (juce::Button* button)
{
    if (button == &onOffButton)
        writeGlobal (onOffSetting, button->getToggleState() ? 1 : 0);
    else if (button == &microphones.getPositionButton())
    {
        // A switch of the record, not an action: the button keeps showing byte 10.
        if (shownRecord() == nullptr)
            return;

        writeRecordByte (Microphones::positionSwitchByte, button->getToggleState() ? 1 : 0);
        showMicPositionState();
    }
    else if (button == &storeButton)
        storeRotaryAmpPreset();
    else if (button == &saveButton)
        saveRotaryAmpPresetFile();
    else if (button == &openButton)
        openRotaryAmpPresetFile();
}

void RotaryAmpPage::labelTextChanged (juce::Label* label)
{
    bool isDistance = false;
    const auto microphone = microphones.microphoneOfField (label, isDistance);

    // Typed values count only on the page shown.
    if (microphone < 0 || ! isVisible() || shownRecord() == nullptr)
        return;

    auto& row = microphones.getRow (microphone);
    const auto& field = isDistance ? row.distanceField : row.angleField;
    const auto byteNumber = isDistance ? Microphones::distanceByte (microphone) : Microphones::angleByte (microphone);

    const auto& record = *shownRecord();
    // Taken before the write below, which overwrites one of the two bytes. With distance 40 and a
    // typed 10 that is refused, 10 is stored and sent, then 40 is stored and sent again.
    const HeldPlace before { microphone,
                             record[Microphones::angleByte (microphone)],
                             record[Microphones::distanceByte (microphone)] };

    writeRecordByte (byteNumber, (int) field.getValue());

    // A place on the cabinet is refused: the grid re-announces the marker's place, which comes
    // back through micPositionChanged and writes back the place the record held before.
    placeBeforeTyping = before;
    // Reads the byte just written, and relies on the grid answering within this call, since the
    // saved place is dropped right after. An announcement for this microphone in between counts as
    // a refusal.
    placeMicMarker (microphone);
    placeBeforeTyping.reset();
}

void RotaryAmpPage::micPositionChanged (MicGrid*, int microphone, float distance, float angle)
{
    // refreshing is set while the page itself redraws or snaps a marker, so those moves stop here;
    // a move by hand or a refused typed value gets past.
    if (refreshing || shownRecord() == nullptr || ! juce::isPositiveAndBelow (microphone, Microphones::numMicrophones))
        return;

    // A marker the grid has never placed reports its distance from the corner; keep to the field's range.
    auto distanceByte = juce::jlimit (0, 120, (int) distance);
    // The cast drops the fraction: 10 degrees gives 190 / 3 = 63.3, so step 63, which the marker
    // shows as 9 degrees. Angles from -180 to 180 give steps 0 to 120.
    auto angleStep = (int) ((angle + 180.0f) / 3.0f);

    if (placeBeforeTyping.has_value() && placeBeforeTyping->microphone == microphone)
    {
        distanceByte = placeBeforeTyping->distance;
        angleStep = placeBeforeTyping->angleStep;
    }

    auto& record = context.image.rotaryAmpPresets[(size_t) context.selection.currentRotaryAmpPreset];
    record[Microphones::distanceByte (microphone)] = (uint8_t) distanceByte;
    record[Microphones::angleByte (microphone)] = (uint8_t) angleStep;

    auto& row = microphones.getRow (microphone);
    const auto preset = (uint8_t) context.selection.currentRotaryAmpPreset;

    row.distanceField.setValue (distanceByte, false);
    context.sender.sendByteCommand (CommandCode::RotaryAmpPresetValue,
                                    preset,
                                    (uint8_t) Microphones::distanceByte (microphone),
                                    0,
                                    (uint8_t) distanceByte);

    row.angleField.setValue (angleStep, false);
    context.sender.sendByteCommand (CommandCode::RotaryAmpPresetValue,
                                    preset,
                                    (uint8_t) Microphones::angleByte (microphone),
                                    0,
                                    (uint8_t) angleStep);

    // The marker stands where the record's steps put it, not between them where the mouse is.
    const juce::ScopedValueSetter<bool> quiet (refreshing, true);
    // With refreshing set, an announcement caused by this move returns at once instead of entering
    // this method's writes again.
    placeMicMarker (microphone);
}

//==============================================================================
PresetSlot RotaryAmpPage::shownPreset() const noexcept
{
    const auto current = context.selection.currentRotaryAmpPreset;
    // 0 and 1 pass through; a factory preset or an index out of range becomes -1 but keeps the
    // kind.
    return { rotaryAmpKind, juce::isPositiveAndBelow (current, 2) ? current : -1 };
}

void RotaryAmpPage::storeRotaryAmpPreset() { context.presets.storeNamedPreset (presetFlows, storeButton); }

void RotaryAmpPage::saveRotaryAmpPresetFile() { context.presets.savePreset (presetFlows, saveButton); }

void RotaryAmpPage::openRotaryAmpPresetFile() { context.presets.openPreset (presetFlows, openButton); }
