// MainComponent's part of the command table and of the undo history: the editor's commands, the
// command menu, and what the history asks of the frame (the name and place of a step, the
// refresh after an undo).

#include "commands/EditorCommandIds.h"
#include "commands/ShortcutsWindow.h"
#include "device/PresetKinds.h"
#include "editor/MainComponent.h"

namespace
{
const auto ctrl = juce::ModifierKeys::commandModifier;
const auto shift = juce::ModifierKeys::shiftModifier;

juce::KeyPress key (int code, int modifiers) { return juce::KeyPress (code, juce::ModifierKeys (modifiers), 0); }

const char* const pageNames[] {
    "Model Settings", "Vibrato & Chorus", "Effects", "Rotary & Amp", "Reverb", "Contact Map"
};

/** The kind of preset a name command names; an effect's category is its first address byte. */
std::optional<PresetFileKind> kindOfNameCommand (const EditKey& key)
{
    for (int kind = 0; kind < numPresetFileKinds; ++kind)
        if (presetKindInfo ((PresetFileKind) kind).nameCommand == key.command)
            return isEffectKind ((PresetFileKind) kind) ? effectKind (key.a1) : (PresetFileKind) kind;

    return std::nullopt;
}

/** The caption of a control: the label just left of it on its row, or of the nearest parent
    that has one. */
juce::String captionOf (juce::Component* component, const juce::Component& stopAt)
{
    for (auto* c = component; c != nullptr && c != &stopAt; c = c->getParentComponent())
    {
        if (c->getTitle().isNotEmpty())
            return c->getTitle();

        auto* parent = c->getParentComponent();

        if (parent == nullptr)
            break;

        const juce::Label* best = nullptr;

        for (auto* sibling : parent->getChildren())
        {
            auto* label = dynamic_cast<const juce::Label*> (sibling);

            // A caption names something: a value field ("0°", "80") does not.
            if (label == nullptr || label == c || ! label->isVisible() || label->getText().trim().length() < 3
                || ! label->getText().containsAnyOf ("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"))
                continue;

            const auto sameRow = label->getBottom() > c->getY() && label->getY() < c->getBottom();

            if (sameRow && label->getRight() <= c->getX() + 4 && (best == nullptr || label->getX() > best->getX()))
                best = label;
        }

        if (best != nullptr)
            return best->getText().trim().trimCharactersAtEnd (":").trim();
    }

    return {};
}
} // namespace

//==============================================================================
void MainComponent::addCommands()
{
    namespace Id = EditorCommandIds;

    commands.add ({ Id::undo,
                    "Undo",
                    "Takes back the last edit, on the instrument too",
                    { key ('z', ctrl) },
                    [this]
                    {
                        endCompare();
                        history.undo();
                    },
                    [this] { return history.canUndo(); },
                    [this] { return history.canUndo() ? "Undo " + history.undoName() : juce::String ("Undo"); } });

    commands.add ({ Id::redo,
                    "Redo",
                    "Makes the last edit taken back again",
                    { key ('z', ctrl | shift), key ('y', ctrl) },
                    [this]
                    {
                        endCompare();
                        history.redo();
                    },
                    [this] { return history.canRedo(); },
                    [this] { return history.canRedo() ? "Redo " + history.redoName() : juce::String ("Redo"); } });

    commands.add ({ Id::compareWithStored,
                    "Compare with Stored",
                    "Plays the shown preset as it is stored in the instrument, and back",
                    { key ('b', ctrl) },
                    [this] { toggleCompare(); },
                    [this]
                    {
                        const auto record = shownRecord();
                        return isComparing() || (record.isValid() && references.differs (record, image));
                    },
                    [this] {
                        return isComparing() ? juce::String ("Return to the Edited Preset")
                                             : juce::String ("Compare with Stored");
                    } });

    for (int page = 0; page < numPages; ++page)
        commands.add ({ Id::showFirstPage + page,
                        juce::String ("Show ") + pageNames[page],
                        juce::String ("Shows the ") + pageNames[page] + " page",
                        { key ('1' + page, ctrl) },
                        [this, page]
                        { header.pageButtons[(size_t) page].setToggleState (true, juce::sendNotificationSync); },
                        {},
                        {},
                        page == 0 });

    commands.add ({ Id::storeShownPreset,
                    "Store Preset",
                    "Stores the shown preset in the instrument",
                    { key ('s', ctrl) },
                    [this] { runPresetAction (PresetAction::store); },
                    // Offline a store would do nothing: the menu says why it is greyed.
                    [this] { return link.connected && showsPresetAction (PresetAction::store); },
                    [this]
                    {
                        return link.connected || ! showsPresetAction (PresetAction::store)
                                   ? juce::String ("Store Preset")
                                   : juce::String ("Store Preset (connect first)");
                    },
                    true });

    commands.add ({ Id::saveShownPreset,
                    "Save Preset to File",
                    "Saves the shown preset to a file",
                    { key ('s', ctrl | shift) },
                    [this] { runPresetAction (PresetAction::save); },
                    [this] { return showsPresetAction (PresetAction::save); } });

    commands.add ({ Id::openPresetFile,
                    "Open Preset File",
                    "Opens a preset file into the shown preset",
                    { key ('o', ctrl) },
                    [this] { runPresetAction (PresetAction::open); },
                    [this] { return showsPresetAction (PresetAction::open); } });

    // The instrument's whole memory; each runs its own boxes and dialogs.
    commands.add ({ Id::backUpInstrument,
                    "Back Up Instrument...",
                    "Reads the instrument's whole memory and saves it as a SysEx file",
                    { key ('b', ctrl | shift) },
                    [this]
                    {
                        endCompare();
                        backups.backUpInstrument();
                    },
                    [this] { return backups.canRun(); },
                    {},
                    true });

    commands.add ({ Id::restoreInstrument,
                    "Restore Instrument...",
                    "Sends a backup file to the instrument, then checks that it holds it",
                    { key ('o', ctrl | shift) },
                    [this]
                    {
                        endCompare();
                        backups.restoreInstrument();
                    },
                    [this] { return backups.canRun(); } });

    commands.add ({ Id::checkInstrument,
                    "Check Instrument",
                    "Reads the instrument's memory and compares it with what the editor shows",
                    { key ('k', ctrl | shift) },
                    [this]
                    {
                        endCompare();
                        backups.checkInstrument();
                    },
                    [this] { return backups.canRun(); } });

    commands.add ({ Id::checkAfterStoring,
                    "Check After Storing",
                    "After each store, reads the instrument back to check the stored preset",
                    {},
                    [this] { backups.setCheckAfterStoring (! backups.isCheckAfterStoringOn()); },
                    {},
                    {},
                    false,
                    [this] { return backups.isCheckAfterStoringOn(); } });

    commands.add ({ Id::keyboardShortcuts,
                    "Keyboard Shortcuts",
                    "Lists every command and its keys",
                    { key (juce::KeyPress::F1Key, 0) },
                    [this]
                    {
                        delete shortcutsWindow.getComponent();
                        shortcutsWindow = showShortcutsWindow (commands, *this);
                    },
                    {},
                    {},
                    true });

    addLinkCommands();
    addLibraryCommands();
    addViewCommands();

    // As the window's close button: unstored changes are asked about first. From the message
    // loop, not inside the key's handler, as the question runs a modal loop.
    commands.add ({ Id::quit,
                    "Quit",
                    "Closes the editor, asking first about changes not stored in the instrument",
                    { key ('q', ctrl) },
                    [this]
                    {
                        juce::MessageManager::callAsync (
                            [alive = juce::Component::SafePointer<MainComponent> (this)]
                            {
                                if (alive != nullptr && alive->onQuitRequested != nullptr)
                                    alive->onQuitRequested();
                            });
                    },
                    [this] { return onQuitRequested != nullptr; },
                    {},
                    true });
}

bool MainComponent::showsPresetAction (PresetAction action)
{
    // While comparing the page is read-only, its buttons greyed: so are their commands.
    auto* button = page (pageIndex).getPresetActionButton (action);
    return button != nullptr && button->isShowing() && button->isEnabled() && ! button->getToggleState();
}

void MainComponent::runPresetAction (PresetAction action)
{
    endCompare();

    // As a click does: the button's flow runs from the message loop, not inside the key's handler.
    if (auto* button = page (pageIndex).getPresetActionButton (action))
        button->triggerClick();
}

void MainComponent::showCommandMenu()
{
    history.endStep();
    const juce::Component::SafePointer<juce::Button> button (&header.menuButton);
    button->setToggleState (true, juce::dontSendNotification);

    commands.buildMenu().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&header.menuButton),
                                        [button] (int)
                                        {
                                            if (button != nullptr)
                                                button->setToggleState (false, juce::dontSendNotification);
                                        });
}

//==============================================================================
juce::String MainComponent::nameForNewStep (const EditKey& first)
{
    // A flow of the page's buttons sends a name first; its button is down while it runs.
    if (auto kind = kindOfNameCommand (first))
    {
        auto* open = page (pageIndex).getPresetActionButton (PresetAction::open);

        if (open != nullptr && open->getToggleState())
            return "Open " + presets.getLoadedPresetName() + presetFileExtension (*kind);

        if (first.command == CommandCode::ContactMapSetName)
            return "Reset Contact Map";
    }

    // A value typed into a field, else the control the mouse pressed last.
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    auto* control = focused != nullptr && isParentOf (focused) && dynamic_cast<juce::TextEditor*> (focused) != nullptr
                        ? focused
                        : lastPressed.getComponent();

    if (control == nullptr || ! isParentOf (control))
        control = focused != nullptr && isParentOf (focused) ? focused : nullptr;

    auto name = captionOf (control, *this);
    return name.isNotEmpty() ? name : juce::String ("Edit on ") + pageNames[pageIndex];
}

void MainComponent::showStepPlace (int page, const SelectionIndices& stepSelection, bool editsRecords)
{
    if (page < 0 || page >= numPages)
        return;

    if (page != pageIndex)
        header.pageButtons[(size_t) page].setToggleState (true, juce::sendNotificationSync);

    // A choice of preset or a global setting is its own step: only a record's edit brings its
    // preset back into view.
    if (editsRecords)
        this->page (page).choosePresetsOf (stepSelection);

    // The manual shown is the editor's own choice; the instrument is not told of it.
    selection.currentContactMap = stepSelection.currentContactMap;
}

void MainComponent::refreshFromImage()
{
    refreshAllPages();
    commands.commandStatesChanged();
    updateUnstoredMark();
}

void MainComponent::historyChanged()
{
    commands.commandStatesChanged();
    updateUnstoredMark();
}
