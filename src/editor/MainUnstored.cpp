// MainComponent's part of keeping unstored changes in sight: the lit mark on the shown page's
// Store button, and the question before a disconnect or a quit while records differ from what
// the instrument has stored.

#include "device/PresetFileFormat.h"
#include "device/PresetKinds.h"
#include "editor/MainComponent.h"

juce::String MainComponent::describeRecord (const StorableRecord& record)
{
    if (record.modelSettings)
        return "Model Settings: " + image.organModelNames[record.model];

    const auto kind = storeDialogTitleFor (record.slot.kind).fromFirstOccurrenceOf ("Store ", false, false);
    return kind + ": " + presetNamesOf (image, record.slot.kind)[nameIndexOf (record.slot)];
}

bool MainComponent::askAboutUnstoredChanges (Leaving leaving)
{
    endCompare();

    const auto differing = references.allDiffering (image);

    if (! link.connected || differing.empty())
        return true;

    const auto count = (int) differing.size();
    auto message = "  " + juce::String (count) + (count == 1 ? " preset has" : " presets have")
                   + " changes that are not stored in the instrument.  \n";

    for (const auto& record : differing)
        message << "\n" << describeRecord (record);

    // What each answer does, before it is given.
    const auto one = count == 1;
    const auto when = leaving == Leaving::quitting ? juce::String ("quitting") : juce::String ("disconnecting");
    message << "\n\n"
            << (one ? "Store it before " : "Store them before ") << when << "?\n"
            << (one ? "Store: it is stored under its current name."
                    : "Store All: each is stored under its current name.")
            << "\nDon't Store: the instrument keeps the changes\nuntil it is switched off.";

    // The box runs a modal loop, during which the editor may go away.
    const juce::Component::SafePointer<MainComponent> alive (this);
    const auto result = messageBoxes.showMessageBox (PresetService::Texts::boxTitle,
                                                     message,
                                                     one ? "Store" : "Store All",
                                                     1,
                                                     "Don't Store",
                                                     2,
                                                     "Cancel",
                                                     3,
                                                     nullptr,
                                                     3);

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

namespace
{
const char* const storeTooltip = "Changed since it was stored: Store keeps the changes in the instrument";
const char* const pageTooltip = "This page holds presets changed since they were stored";

/** The page that edits the record. */
int pageOf (const StorableRecord& record)
{
    if (record.modelSettings)
        return modelSettingsPage;

    if (isEffectKind (record.slot.kind))
        return effectsPage;

    switch (record.slot.kind)
    {
        case vibratoChorusKind:
            return vibratoChorusPage;
        case rotaryAmpKind:
            return rotaryAmpPage;
        case reverbKind:
            return reverbPage;
        default:
            return contactMapPage;
    }
}
} // namespace

void MainComponent::UnstoredLamp::paint (juce::Graphics& g)
{
    const auto area = getLocalBounds().toFloat().reduced (1.0f);
    g.setColour (juce::Colour (0xFF1C1C1C));
    g.fillEllipse (area);
    g.setColour (juce::Colour (0xFFFFB020));
    g.fillEllipse (area.reduced (2.0f));
    g.setColour (juce::Colour (0xFFFFE8A0));
    g.fillEllipse (area.reduced (2.0f)
                       .withSizeKeepingCentre (area.getWidth() * 0.3f, area.getHeight() * 0.3f)
                       .translated (-area.getWidth() * 0.12f, -area.getHeight() * 0.12f));
}

void MainComponent::updateUnstoredMark()
{
    for (auto& button : tooltipped)
        if (button != nullptr)
            button->setTooltip ({});

    tooltipped.clear();

    auto* store = page (pageIndex).getPresetActionButton (PresetAction::store);
    const auto record = shownRecord();
    const auto lit = store != nullptr && store->isShowing() && ! isComparing() && record.isValid()
                     && references.differs (record, image);

    if (lit)
    {
        const auto area = getLocalArea (store, store->getLocalBounds());
        unstoredMark.setBounds (area.getRight() - 13, area.getY() - 4, 16, 16);
        store->setTooltip (storeTooltip);
        tooltipped.emplace_back (store);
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

    // So do the page buttons of the pages that hold such records.
    std::array<bool, numPages> pagesLit {};

    for (const auto& each : differing)
        pagesLit[(size_t) pageOf (each)] = true;

    if (isComparing())
        pagesLit[(size_t) pageOf (compareSession.getRecord())] = true;

    for (int index = 0; index < numPages; ++index)
    {
        auto& button = header.pageButtons[(size_t) index];
        auto& mark = pageMarks[(size_t) index];

        if (pagesLit[(size_t) index])
        {
            const auto area = getLocalArea (&button, button.getLocalBounds());
            mark.setBounds (area.getRight() - 16, area.getY() + 3, 13, 13);
            button.setTooltip (pageTooltip);
            tooltipped.emplace_back (&button);
        }

        mark.setVisible (pagesLit[(size_t) index]);
    }
}
