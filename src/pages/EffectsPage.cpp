/*
 * Builds the effects page from the row tables and keeps its controls, the image and the shared
 * selection in step. Panels and preset flows are both indexed by category, so the constructor
 * creates them in the same order. The current category and presets live in context.selection;
 * panel refreshes and record lookups read them there, so the selection must be written before a
 * panel is refreshed. AMOUNT and RATE go from the global settings into the shown record and from
 * there to the rows. Store, save and open hand the shown panel's flows to context.presets.
 */
#include "pages/EffectsPage.h"

#include "look/EmbeddedAssets.h"
#include "pages/PageBuilders.h"
#include "state/Conversions.h"
#include "state/OptionLists.h"

using namespace EffectRows;

namespace
{
// Alpha, red, green, blue: an alpha of 0x50 out of 0xFF lets about two thirds of what lies behind
// show through.
constexpr juce::uint32 typeSelectorBackground = 0x500080FF;

// Guards each index taken from the image or the selection before it reaches the panels; negative
// values fail too.
bool isCategory (int category) noexcept { return juce::isPositiveAndBelow (category, EffectsPage::numCategories); }

bool isCustomPreset (int preset) noexcept { return juce::isPositiveAndBelow (preset, firstFactoryPreset); }

// Sets how a slider's value is written as text and read back. A delay time gets no reader, which
// is why buildPanel locks its text box; with none the slider keeps its own conversion.
void installConverters (CustomSliderBar& slider, TextConverter converter)
{
    switch (converter)
    {
        case TextConverter::none:
            break;
        case TextConverter::phase:
            slider.textFromValueFn = phaseToText;
            slider.valueFromTextFn = phaseFromText;
            break;
        case TextConverter::tone:
            slider.textFromValueFn = toneToText;
            slider.valueFromTextFn = toneFromText;
            break;
        case TextConverter::preDelay:
            slider.textFromValueFn = preDelayToText;
            slider.valueFromTextFn = preDelayFromText;
            break;
        case TextConverter::delayTime:
            slider.textFromValueFn = delayTimeToText;
            break;
    }
}
} // namespace

//==============================================================================
juce::Component& EffectsPage::Row::control() noexcept
{
    // The casts give both branches one common type, which the conditional operator needs for two
    // unrelated control classes.
    return slider != nullptr ? static_cast<juce::Component&> (*slider) : static_cast<juce::Component&> (*box);
}

void EffectsPage::Row::setVisible (bool visible)
{
    caption.setVisible (visible);
    control().setVisible (visible);
}

// Keeps the control 203 pixels right of its caption: a caption at 34 puts the control at 237, one
// at 524 puts it at 727.
void EffectsPage::Row::moveTo (int captionX, int y)
{
    caption.setTopLeftPosition (captionX, y);
    control().setTopLeftPosition (captionX + controlOffset, y);
}

//==============================================================================
EffectsPage::EffectsPage (EditorContext& editorContext)
    : context (editorContext)
{
    auto& fonts = context.fonts;

    addSelectorCaption (categoryCaption, Fields::at (Fields::Record::global, -1, categorySetting), fonts, *this);
    categoryCaption.setBounds (20, 24, 200, 25);
    addPresetSelector (categorySelector, EffectCategoryNames, fonts, *this, *this);
    categorySelector.setTopLeftPosition (237, 18);
    addEffectPresetCaption (presetCaption, "Preset:", fonts, *this);

    addActionButton (onOffButton,
                     10,
                     16,
                     EmbeddedAssets::onOffButtonNormal(),
                     EmbeddedAssets::onOffButtonDown(),
                     *this,
                     *this);
    addActionButton (storeButton,
                     726,
                     18,
                     EmbeddedAssets::storeButtonNormal(),
                     EmbeddedAssets::storeButtonDown(),
                     *this,
                     *this);
    addActionButton (saveButton,
                     816,
                     18,
                     EmbeddedAssets::saveButtonNormal(),
                     EmbeddedAssets::saveButtonDown(),
                     *this,
                     *this);
    addActionButton (openButton,
                     906,
                     18,
                     EmbeddedAssets::openButtonNormal(),
                     EmbeddedAssets::openButtonDown(),
                     *this,
                     *this);

    addGroupHeading (heading, 34, 88, "Effect Settings", fonts, *this);

    // The panels come before the flows and the first refresh, because both reach into them through
    // getPanel.
    for (int category = 0; category < numCategories; ++category)
        buildPanel (category);

    // The lambdas run long after this loop, so they capture the category by value. The first one
    // asks for the shown slot anew at each call, so a flow notices when the user has moved to
    // another panel.
    for (int category = 0; category < numCategories; ++category)
        presetFlows.push_back ({ [this, category] { return shownPreset (category); },
                                 getPresetSelector (category),
                                 [this, category] { refreshEffectPanel (category); } });

    showFirstPresets();
}

// Creates the category's panel with its preset selector, hint and one row per table entry. The
// page registers as listener on these controls, and the destructor has to undo each registration.
void EffectsPage::buildPanel (int category)
{
    auto& fonts = context.fonts;
    auto& panel = *(panels[(size_t) category] = std::make_unique<Panel>());
    addEffectPanel (panel, *this);
    addEffectPresetSelector (panel.presetSelector, CustomPresetNames, fonts, *this, panel);
    addFactoryHint (panel.factoryHint, fonts, panel);

    for (const auto& entry : rowsOf (category))
    {
        // Each row is allocated on its own, so its address and its label stay put while the vector
        // grows. The row keeps a reference to its table entry, so the tables must outlive the
        // page.
        auto& row = *panel.rows.emplace_back (std::make_unique<Row> (entry));
        addParameterCaption (row.caption, entry.captionX, entry.y, entry.caption, fonts, panel);

        if (entry.control == Control::slider)
        {
            row.slider = std::make_unique<CustomSliderBar>();
            installConverters (*row.slider, entry.converter);
            addRowSlider (*row.slider, entry, controlOffset, fonts, *this, panel);

            if (entry.converter == TextConverter::delayTime)
                row.slider->setTextBoxIsEditable (false);
        }
        else
        {
            row.box = std::make_unique<CustomComboBox>();
            addOptionCombo (*row.box, entry.y, *entry.items, fonts, *this, panel);

            // The colour is set in the look and feel that belongs to this box, not in a shared
            // one, so the other combo boxes keep theirs.
            if (entry.typeSelector)
                row.box->getOwnedLookAndFeel().setColour (juce::ComboBox::backgroundColourId,
                                                          juce::Colour (typeSelectorBackground));
        }
    }
}

// Takes the page off its controls while they all still exist. The slider or box test mirrors
// buildPanel, which creates just one of them per row.
EffectsPage::~EffectsPage()
{
    for (auto& panel : panels)
    {
        panel->presetSelector.removeListener (this);

        for (auto& row : panel->rows)
        {
            if (row->slider != nullptr)
                row->slider->removeListener (this);
            else
                row->box->removeListener (this);
        }
    }

    categorySelector.removeListener (this);

    for (auto* button : { &onOffButton, &storeButton, &saveButton, &openButton })
        button->removeListener (this);
}

//==============================================================================
void EffectsPage::refreshPage()
{
    // Shows the image and changes nothing in it: the AMOUNT and RATE bytes already follow
    // settings 35 and 36 wherever a frame changed either (device/EffectAmountRateRule.h).
    showEffectCategory (context.image.globalSettings[categorySetting]);
    // Comes after the category, so the preset is refreshed on the panel that is now visible.
    showEffectPresetSelection();

    // The instrument's report replaces the on/off setting too.
    refreshToggles();
}

// Handles single settings that change what is shown at once. A changed category or preset setting
// is passed over here and waits for refreshPage.
void EffectsPage::refreshGlobalSetting (int index)
{
    if (index == onSetting)
        refreshToggles();
    else if (index == amountSetting)
        applyEffectAmount();
    else if (index == rateSetting)
        applyEffectRate();
}

void EffectsPage::refreshReportedRecord (int category)
{
    // The category's panel shows its preset as the image now holds it; which category and preset
    // the instrument plays (settings 33 and 34) the page shows at its next refresh, as ever.
    if (isCategory (category))
        refreshEffectPanel (category);
}

// Brings the page and the instrument to the preset a step concerns. It returns early only if the
// page shows that preset and the image's settings 33 and 34 name it as well; if either differs,
// the preset is chosen again.
void EffectsPage::choosePresetsOf (const SelectionIndices& step)
{
    const auto category = step.currentEffectCategory;

    if (! isCategory (category))
        return;

    const auto preset = step.currentEffectPreset[(size_t) category];
    const auto& globals = context.image.globalSettings;
    // Compares with the page's own selection, which can differ from the instrument's settings
    // tested below.
    const auto shown = context.selection.currentEffectCategory == category
                       && context.selection.currentEffectPreset[(size_t) category] == preset;

    // The instrument may also have chosen another effect by itself (a setting 33 or 34 that the
    // page does not follow): the step's preset is chosen again, so that its frames reach it and
    // the player hears what the step changed.
    if (shown && globals[categorySetting] == category && globals[presetSetting] == preset)
        return;

    if (context.selection.currentEffectCategory != category)
        showEffectCategory (category);

    // The selector is set silently and presetChosen is called directly, because a combo box does
    // not notify when its item stays the same, and it would run twice if it did.
    getPresetSelector (category).setSelectedItemIndex (preset, juce::dontSendNotification);
    presetChosen (category, preset);
}

void EffectsPage::markUnstoredRecords (const UnstoredTest& differs)
{
    for (int category = 0; category < numCategories; ++category)
        markPresetItems (getPresetSelector (category), effectKind (category), differs);
}

// Resets selector and selection together for all categories first, so that the second loop reads
// only new indices.
void EffectsPage::refillSelectors()
{
    auto& current = context.selection.currentEffectPreset;

    for (int category = 0; category < numCategories; ++category)
    {
        auto& selector = getPresetSelector (category);
        fillComboBox (selector, context.image.effectNames[(size_t) category]);
        selector.setSelectedItemIndex (0, juce::dontSendNotification);
        current[(size_t) category] = 0;
    }

    // Every panel shows the record its edits now go to.
    for (int category = 0; category < numCategories; ++category)
        refreshEffectPanel (category);
}

void EffectsPage::refreshToggles()
{
    // Any value other than 0 counts as on.
    onOffButton.setToggleState (context.image.globalSettings[onSetting] != 0, juce::dontSendNotification);
}

void EffectsPage::selectFirstItems()
{
    // The notification is synchronous, so the category change has been handled before the presets
    // are reset.
    categorySelector.setSelectedItemIndex (0, juce::sendNotificationSync);
    showFirstPresets();
}

void EffectsPage::showFirstPresets()
{
    for (auto& panel : panels)
        panel->presetSelector.setSelectedItemIndex (0, juce::dontSendNotification);

    // Hidden panels are refreshed as well, since changing the category later only switches their
    // visibility and does not fill them.
    for (int category = 0; category < numCategories; ++category)
        refreshEffectPanel (category);
}

//==============================================================================
void EffectsPage::showEffectCategory (int category)
{
    // A reference into the selection: it still names the old category until it is overwritten near
    // the end.
    auto& current = context.selection.currentEffectCategory;

    // An index without an item clears the selection.
    categorySelector.setSelectedItemIndex (category, juce::dontSendNotification);

    // The old panel is hidden before the new one is shown, so choosing the same category again
    // leaves its panel visible.
    if (isCategory (current))
        getPanel (current).setVisible (false);

    if (isCategory (category))
        getPanel (category).setVisible (true);

    // Stored even when it is outside the categories; the record lookups then find nothing. The
    // buttons are updated afterwards because they read this value.
    current = category;
    updateActionButtons();
}

void EffectsPage::showEffectPresetSelection()
{
    const int category = context.image.globalSettings[categorySetting];
    const int preset = context.image.globalSettings[presetSetting];

    if (! isCategory (category))
        return;

    // A preset number beyond the list clears the selector, and the refresh below then finds no
    // record and hides the rows.
    getPresetSelector (category).setSelectedItemIndex (preset, juce::dontSendNotification);
    context.selection.currentEffectPreset[(size_t) category] = preset;
    refreshEffectPanel (category);
}

void EffectsPage::applyEffectAmount() { applyEffectGlobal (Factory::amount, amountSetting); }

void EffectsPage::applyEffectRate() { applyEffectGlobal (Factory::rate, rateSetting); }

// Finds the byte that the setting drives in the shown record, writes the value into the image and
// refreshes the rows showing it. Nothing is sent from here. Without a shown record nothing
// changes.
void EffectsPage::applyEffectGlobal (Factory factory, int setting)
{
    const auto category = context.selection.currentEffectCategory;
    auto* record = shownRecordOf (category);

    if (record == nullptr)
        return;

    const auto value = context.image.globalSettings[setting];
    // A rateAlways row follows the RATE setting as well, for it differs from a rate row only in
    // how custom presets send their edits.
    const auto followsSetting = [factory] (const RowEntry& entry)
    { return entry.factory == factory || (factory == Factory::rate && entry.factory == Factory::rateAlways); };

    auto& rows = getPanel (category).rows;

    // Ring Mod is the one category whose RATE may go to two bytes, so it cannot use the single
    // byte search below. With 0x30 in byte 0 both bits are set, and bytes 2 and 3 both take the
    // value; with 0x10 only byte 2 does.
    if (category == 0 && factory == Factory::rate)
    {
        // Ring Mod: the rate goes to the parameters that the record assigns to it.
        if ((*record)[0] & 0x10)
            (*record)[2] = value;
        if ((*record)[0] & 0x20)
            (*record)[3] = value;

        // Rows whose byte was not assigned are set again to the value they already had, which does
        // no harm.
        for (auto& row : rows)
            if (followsSetting (row->entry))
                showByte (*row, *record);

        return;
    }

    // The row of the record's own set carries the byte; every row that shows that byte follows it.
    const auto activeSet = isPhaser (*record) ? RowSet::phaser : RowSet::flanger;
    // Stays -1 when no row follows the setting, and the record is then left alone. If several rows
    // match, the last one decides.
    int byteNumber = -1;

    for (auto& row : rows)
        if (followsSetting (row->entry) && (row->entry.set == RowSet::shared || row->entry.set == activeSet))
            byteNumber = row->entry.byteNumber;

    if (byteNumber < 0)
        return;

    (*record)[byteNumber] = value;

    // The set is not tested here, so a hidden row of the other set that edits the same byte stays
    // in step.
    for (auto& row : rows)
        if (followsSetting (row->entry) && row->entry.byteNumber == byteNumber)
            showByte (*row, *record);
}

//==============================================================================
EffectPreset* EffectsPage::recordOf (int category, int preset) noexcept
{
    if (! isCategory (category) || ! juce::isPositiveAndBelow (preset, DeviceCounts::effectPresetsPerCategory))
        return nullptr;

    // Points into the image itself, so writing through it changes the image. The image keeps
    // ownership.
    return &context.image.effectPresets[(size_t) category][(size_t) preset];
}

EffectPreset* EffectsPage::shownRecordOf (int category) noexcept
{
    if (! isCategory (category))
        return nullptr;

    return recordOf (category, context.selection.currentEffectPreset[(size_t) category]);
}

// Compares with the caption from the table, so marked captions don't disturb the search. The set
// tells apart a phaser and a flanger row of the same name.
EffectsPage::Row* EffectsPage::findRow (int category, juce::StringRef caption, RowSet set)
{
    if (! isCategory (category))
        return nullptr;

    for (auto& row : getPanel (category).rows)
        if (row->entry.set == set && caption == juce::StringRef (row->entry.caption))
            return row.get();

    return nullptr;
}

// The category must be valid. Null means that no row has the role, and the panel helpers use the
// result unchecked, so their tables must contain the roles they ask for.
EffectsPage::Row* EffectsPage::rowWithRole (int category, Role role) noexcept
{
    for (auto& row : getPanel (category).rows)
        if (row->entry.role == role)
            return row.get();

    return nullptr;
}

// The slider must not be null, because combo rows hold a null slider and would match it.
EffectsPage::Row* EffectsPage::rowOfSlider (int category, const juce::Slider* slider) noexcept
{
    if (! isCategory (category))
        return nullptr;

    for (auto& row : getPanel (category).rows)
        if (row->slider.get() == slider)
            return row.get();

    return nullptr;
}

//==============================================================================
std::optional<std::pair<int, int>> EffectsPage::shownCustomPreset() const noexcept
{
    // Gives a value only for a valid category showing preset 0 or 1; the action buttons and the
    // flows both rely on this one test.
    const auto category = context.selection.currentEffectCategory;

    if (! isCategory (category))
        return std::nullopt;

    const auto preset = context.selection.currentEffectPreset[(size_t) category];

    if (! isCustomPreset (preset))
        return std::nullopt;

    return std::pair { category, preset };
}

void EffectsPage::updateActionButtons()
{
    // Has to run after each change of category or preset, as the buttons do not watch the
    // selection themselves.
    const auto visible = shownCustomPreset().has_value();

    for (auto* button : { &storeButton, &saveButton, &openButton })
        button->setVisible (visible);
}

PresetSlot EffectsPage::shownPreset (int category) const noexcept
{
    const auto shown = shownCustomPreset();
    // If a flow began on category 2 and the page now shows category 3, the slot for 2 comes back
    // with preset -1, even if its panel still holds a custom preset.
    return { effectKind (category), shown.has_value() && shown->first == category ? shown->second : -1 };
}

const PresetPage* EffectsPage::shownPresetFlows() const noexcept
{
    const auto category = context.selection.currentEffectCategory;
    // A factory preset still gets its panel's flows; only their slot is then -1. The pointer stays
    // valid because the vector is filled in the constructor and not changed afterwards.
    return isCategory (category) ? &presetFlows[(size_t) category] : nullptr;
}

void EffectsPage::storeEffectPreset()
{
    // With no panel shown there is no flow to run, so the button's toggle state is cleared here.
    if (const auto* flows = shownPresetFlows())
        context.presets.storeNamedPreset (*flows, storeButton);
    else
        storeButton.setToggleState (false, juce::dontSendNotification);
}

void EffectsPage::saveEffectPresetFile()
{
    // The flows are looked up at the click, so the file is saved from the panel shown at that
    // moment.
    if (const auto* flows = shownPresetFlows())
        context.presets.savePreset (*flows, saveButton);
    else
        saveButton.setToggleState (false, juce::dontSendNotification);
}

void EffectsPage::openEffectPresetFile()
{
    // The opened preset is meant for the panel shown now, whose flows also carry the refresh that
    // displays its record.
    if (const auto* flows = shownPresetFlows())
        context.presets.openPreset (*flows, openButton);
    else
        openButton.setToggleState (false, juce::dontSendNotification);
}
