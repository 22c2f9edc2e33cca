// MainComponent's part of keeping unstored changes in sight: the lit mark on the shown page's
// Store button, and the question before a disconnect or a quit while records differ from what
// the instrument has stored.

#include "pages/MainComponent.h"
#include "presets/PresetFileFormat.h"

namespace
{
/** "Custom Reverb: Hall 2", "Model Settings: B3". */
juce::String describe (const StorableRecord& record, DeviceImage& image)
{
    if (record.modelSettings)
        return "Model Settings: " + image.organModelNames[record.model];

    const auto kind = storeDialogTitleFor (record.slot.kind).fromFirstOccurrenceOf ("Store ", false, false);
    return kind + ": " + presetNamesOf (image, record.slot.kind)[nameIndexOf (record.slot)];
}
} // namespace

bool MainComponent::askAboutUnstoredChanges()
{
    endCompare();

    const auto differing = references.allDiffering (image);

    if (! link.connected || differing.empty())
        return true;

    const auto count = (int) differing.size();
    auto message = "  " + juce::String (count) + (count == 1 ? " preset has" : " presets have")
                   + " changes that are not stored in the instrument.  \n";

    for (const auto& record : differing)
        message << "\n" << describe (record, image);

    // The box runs a modal loop, during which the editor may go away.
    const juce::Component::SafePointer<MainComponent> alive (this);
    const auto result =
        messageBoxes
            .showMessageBox (PresetService::Texts::boxTitle, message, "Store All", 1, "Don't Store", 2, "Cancel", 3);

    if (alive == nullptr)
        return true;

    if (result == 1)
        storeAllDiffering();

    // A box dismissed by another box is no answer: the editor stays as it was.
    return result == 1 || result == 2;
}

void MainComponent::storeAllDiffering()
{
    for (const auto& record : references.allDiffering (image))
    {
        if (record.modelSettings)
        {
            sender.sendByteCommand (CommandCode::ModelSettingsStore, 0, (uint8_t) record.model, 0, 0);
            continue;
        }

        const auto address = storeAddressOf (record.slot);
        const auto& info = presetKindInfo (record.slot.kind);
        sender.sendNameCommand (info.nameCommand,
                                address.a1,
                                address.a2,
                                presetNamesOf (image, record.slot.kind)[nameIndexOf (record.slot)]);
        sender.sendByteCommand (info.storeCommand, address.a1, address.a2, 0, 0);
    }

    // The stores' step ends now, which makes the stored records the references.
    history.endStep();
    updateUnstoredMark();
}

void MainComponent::updateUnstoredMark()
{
    auto* store = page (pageIndex).getPresetActionButton (PresetAction::store);
    const auto record = shownRecord();
    const auto lit = store != nullptr && store->isShowing() && ! isComparing() && record.isValid()
                     && references.differs (record, image);

    if (lit)
    {
        const auto area = getLocalArea (store, store->getLocalBounds());
        unstoredMark.setBounds (area.getRight() - 12, area.getY() + 2, 9, 9);
    }

    unstoredMark.setVisible (lit);

    // The selectors' items carry the same mark. The compared record shows its stored state for
    // now, but its edits are still there to return to.
    const auto differing = references.allDiffering (image);
    const auto differs = [&] (const StorableRecord& record)
    {
        return (isComparing() && record == compareSession.getRecord())
               || std::find (differing.begin(), differing.end(), record) != differing.end();
    };

    for (auto* built : builtPages())
        built->markUnstoredRecords (differs);
}
