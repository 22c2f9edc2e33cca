// The two views of an effect panel and the helpers that adjust a panel to its record: which rows
// are shown, where they sit and what their captions say. Everything here sets controls without
// notification, so nothing is sent. Message thread only.

#include "pages/EffectsPage.h"

#include "state/EffectAmountRate.h"

using namespace EffectRows;

namespace
{
// The categories that need a helper of their own; the other two, 1 and 5, get by with the common
// steps of both views.
constexpr int ringModCategory = 0;
constexpr int phaserFlangerCategory = 2;
constexpr int wahCategory = 3;
constexpr int tremoloCategory = 4;
} // namespace

// Exactly one of slider and box is set in a row, so a row without a slider must have a box.
void EffectsPage::showByte (Row& row, const EffectPreset& record)
{
    // For a combo this is an item index, and -1 comes back for a byte that no item stands for.
    const auto shown = shownValue (row.entry, record[row.entry.byteNumber]);

    if (row.slider != nullptr)
        row.slider->setValue (shown, juce::dontSendNotification); // limited to the range by the slider
    else
        row.box->setSelectedItemIndex ((int) shown, juce::dontSendNotification); // no item: cleared
}

// The category must be 0 to 5, because it indexes the selection unchecked. A preset outside the
// records has no record and takes the factory branch, which then hides every row.
void EffectsPage::refreshEffectPanel (int category)
{
    auto* record = shownRecordOf (category);
    const auto preset = context.selection.currentEffectPreset[(size_t) category];

    updateActionButtons();
    getPanel (category).factoryHint.setVisible (record != nullptr && preset >= firstFactoryPreset);

    if (record != nullptr && preset < firstFactoryPreset)
        showCustomView (category, *record);
    else
        showFactoryView (category, record);
}

void EffectsPage::showCustomView (int category, const EffectPreset& record)
{
    auto& rows = getPanel (category).rows;

    // The factory view moves rows to its own line and hides others, so each row first gets back
    // its table position and visibility. The combined Frequency and LFO Speed row exists for the
    // factory view alone.
    for (auto& row : rows)
    {
        row->moveHome();
        row->setVisible (row->entry.role != Role::frequencyAndLfoSpeed);
    }

    // These helpers hide rows again or change captions, so they have to run after the loop above,
    // which shows nearly everything.
    if (category == ringModCategory)
        updateRateAssignCaptions();
    else if (category == phaserFlangerCategory)
        showPhaserOrFlanger();
    else if (category == wahCategory)
        updateWahControlCaption();
    else if (category == tremoloCategory)
        updateTremoloWaveRow();

    for (auto& row : rows)
        if (row->entry.role != Role::frequencyAndLfoSpeed)
            showByte (*row, record);
}

void EffectsPage::showFactoryView (int category, const EffectPreset* record)
{
    auto& rows = getPanel (category).rows;

    // Starting from all hidden clears what the previous view left, so only the AMOUNT and RATE
    // rows below can reappear.
    for (auto& row : rows)
        row->setVisible (false);

    // A preset beyond the records shows no rows.
    if (record == nullptr)
        return;

    // Several RATE rows can land on the same spot, and this test picks the one that fits the
    // record. In Ring Mod a first byte of 0x30 gives assignment 3, so the combined row shows and
    // the two single ones stay hidden.
    const auto rowIsShown = [&record, category] (const RowEntry& entry)
    {
        if (category == ringModCategory)
        {
            const auto assignment = rateAssignment (*record);

            switch (entry.role)
            {
                case Role::frequency:
                    return assignment == 1;
                case Role::lfoSpeed:
                    return assignment == 2;
                case Role::frequencyAndLfoSpeed:
                    return assignment == 3;
                default:
                    return true;
            }
        }

        // Shared rows pass whatever byte 0 holds, so the phaser test matters only for rows that
        // belong to one of the two sets.
        return entry.set == RowSet::shared || entry.set == (isPhaser (*record) ? RowSet::phaser : RowSet::flanger);
    };

    for (auto& row : rows)
    {
        const auto& entry = row->entry;

        if (entry.factory == Factory::record)
            continue;

        // The rate and rateAlways rows both go to the RATE position.
        row->moveTo (entry.factory == Factory::amount ? amountCaptionX : rateCaptionX, factoryRowY);
        row->setVisible (rowIsShown (entry));
        showByte (*row, *record);
    }

    // The phaser and tremolo helpers are left out here because they make rows visible, which would
    // bring back record rows that this view hides.
    if (category == ringModCategory)
        updateRateAssignCaptions();
    else if (category == wahCategory)
        updateWahControlCaption();
}

//==============================================================================
void EffectsPage::updateRateAssignCaptions()
{
    auto* record = shownRecordOf (ringModCategory);

    if (record == nullptr)
        return;

    // The high four bits hold the assignment, counted from 1, while items count from 0: 0x20 gives
    // 2 and selects item 1. An assignment of 0 gives -1 and clears the box.
    const auto byte = (*record)[0];
    rowWithRole (ringModCategory, Role::rateAssign)
        ->box->setSelectedItemIndex ((byte >> 4) - 1, juce::dontSendNotification);

    // A row is marked while byte 0 assigns the RATE to it.
    const auto rate = EffectAmountRate::bytesOf (ringModCategory, *record).rate;

    for (auto role : { Role::frequency, Role::lfoSpeed })
    {
        auto& row = *rowWithRole (ringModCategory, role);
        // The RATE can drive two bytes at once, so both rows may be marked together.
        const auto assigned = row.entry.byteNumber == rate[0] || row.entry.byteNumber == rate[1];
        row.caption.setText (assigned ? Fields::markedCaption (*row.entry.field) : row.entry.caption,
                             juce::dontSendNotification);
    }
}

void EffectsPage::showPhaserOrFlanger()
{
    auto* record = shownRecordOf (phaserFlangerCategory);

    if (record == nullptr)
        return;

    // The byte goes through the box first, so the choice below follows the item really selected:
    // byte 0 selects the first item, whose id is 1.
    auto& modulationType = *rowWithRole (phaserFlangerCategory, Role::modulationType)->box;
    modulationType.setSelectedItemIndex ((*record)[0], juce::dontSendNotification);

    // A mode beyond the list selects nothing and shows the flanger rows.
    const auto phaser = modulationType.getSelectedId() == 1;

    // A row shows when it is a phaser row and the phaser is on, or when neither is true. Shared
    // rows keep the visibility they had.
    for (auto& row : getPanel (phaserFlangerCategory).rows)
        if (row->entry.set != RowSet::shared)
            row->setVisible ((row->entry.set == RowSet::phaser) == phaser);
}

void EffectsPage::updateWahControlCaption()
{
    auto* record = shownRecordOf (wahCategory);

    if (record == nullptr)
        return;

    const auto type = (*record)[0];
    rowWithRole (wahCategory, Role::wahType)->box->setSelectedItemIndex (type, juce::dontSendNotification);

    // The byte means what the type makes of it; a type beyond the list leaves the caption empty.
    const auto* field = Fields::find (Fields::Record::effect,
                                      wahCategory,
                                      rowWithRole (wahCategory, Role::wahControl)->entry.byteNumber,
                                      record);
    rowWithRole (wahCategory, Role::wahControl)
        ->caption.setText (field != nullptr ? Fields::markedCaption (*field) : juce::String(),
                           juce::dontSendNotification);
}

void EffectsPage::updateTremoloWaveRow()
{
    auto* record = shownRecordOf (tremoloCategory);

    if (record == nullptr)
        return;

    const auto mode = (*record)[0];
    rowWithRole (tremoloCategory, Role::tremoloMode)->box->setSelectedItemIndex (mode, juce::dontSendNotification);
    // The wave row belongs to mode 0 only; in other modes it is hidden but keeps its place.
    rowWithRole (tremoloCategory, Role::tremoloWave)->setVisible (mode == 0);
}
