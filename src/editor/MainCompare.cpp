// MainComponent's part of the compare with the stored preset: which record the shown page may
// compare, the banner over the page while the stored record is shown read-only, and the end of a
// compare before anything else changes the editor.

#include "editor/MainComponent.h"

StorableRecord MainComponent::shownRecord()
{
    if (pageIndex == modelSettingsPage)
        return { true, selection.currentModel, {} };

    return StorableRecord::ofSlot (page (pageIndex).shownStorableSlot());
}

void MainComponent::toggleCompare()
{
    if (isComparing())
    {
        endCompare();
        return;
    }

    const auto record = shownRecord();

    if (! record.isValid() || ! references.differs (record, image))
        return;

    history.outsideHistory ([&] { compareSession.begin (record); });
    refreshAllPages();

    // The stored record is only listened to: the page takes no edit until the compare ends.
    page (pageIndex).setEnabled (false);
    compareBanner.setText ("Playing the stored " + describeRecord (record)
                               + ". Click here or press Ctrl+B to return to the edited preset.",
                           juce::dontSendNotification);
    compareBanner.setVisible (true);
    commands.commandStatesChanged();
    updateUnstoredMark();
}

void MainComponent::endCompare()
{
    if (! isComparing())
        return;

    history.outsideHistory ([&] { compareSession.end(); });
    refreshAllPages();

    for (auto* built : builtPages())
        built->setEnabled (true);

    compareBanner.setVisible (false);
    commands.commandStatesChanged();
    updateUnstoredMark();
}

void MainComponent::compareOvertaken()
{
    compareSession.abandon();
    compareBanner.setVisible (false);

    for (auto* built : builtPages())
        built->setEnabled (true);

    commands.commandStatesChanged();
}

void MainComponent::storeSent (const EditKey& key)
{
    references.noteStore (key.command, key.a1, key.a2, image);
    updateUnstoredMark();
}
