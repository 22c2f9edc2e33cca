#include "history/EditHistory.h"

#include "state/EffectAmountRate.h"

namespace
{
bool mouseButtonHeld() { return juce::Desktop::getInstance().getNumDraggingMouseSources() > 0; }
} // namespace

EditHistory::EditHistory (DeviceImage& imageToWatch,
                          DeviceSender& senderToWatch,
                          const SelectionIndices& shownSelection,
                          Host& editorHost)
    : image (imageToWatch)
    , sender (senderToWatch)
    , selection (shownSelection)
    , host (editorHost)
{
}

EditHistory::~EditHistory()
{
    if (started)
        sender.setEditObserver (nullptr);

    cancelPendingUpdate();
}

void EditHistory::start()
{
    snapshot.capture (image);

    // A repeated start only renews the snapshot; the observer is registered once.
    if (! started)
    {
        started = true;
        sender.setEditObserver (this);
    }
}

void EditHistory::imageChangedElsewhere()
{
    // A step under way keeps what it changed so far.
    endStep();
    snapshot.capture (image);
}

void EditHistory::outsideStep (const std::function<void()>& change)
{
    if (recording)
        current.change.append (ImageChange::takeFrom (snapshot, image));

    change();
    snapshot.capture (image);

    // The change moved the pages to another preset or model (the instrument chose it): the rest
    // of a drag edits that one, so it is a step of its own, whose undo goes to its own preset.
    if (recording && ! (current.selection == selection))
        endStep();
}

void EditHistory::sendOutsideStep (const std::function<void()>& send)
{
    const juce::ScopedValueSetter<bool> quiet (replaying, true);
    outsideStep (send);
}

void EditHistory::outsideHistory (const std::function<void()>& change)
{
    // Closes a running step first, so that it does not pick up what the change does to the image.
    endStep();

    {
        const juce::ScopedValueSetter<bool> quiet (replaying, true);
        change();
    }

    snapshot.capture (image);
}

void EditHistory::clear()
{
    recording = false;
    current = {};
    undoSteps.clear();
    redoSteps.clear();
    snapshot.capture (image);
    host.historyChanged();
}

//==============================================================================
void EditHistory::editSent (CommandCode command, uint8_t a1, uint8_t a2, uint8_t d1)
{
    // Frames sent by an undo or redo must not be recorded as new edits.
    if (replaying)
        return;

    const EditKey key { command, a1, a2, d1 };

    if (! recording)
    {
        // Page, name and selection are those of the first edit; later frames of the same step do
        // not alter them.
        recording = true;
        holdsStore = false;
        current = {};
        current.page = host.pageForNewStep();
        current.name = host.nameForNewStep (key);
        current.selection = selection;
    }

    holdsStore = holdsStore || isStoreCommand (command);

    // A drag that sends one address fifty times leaves one key. That is enough, because the value
    // is read from the image when the frame is sent again.
    if (std::find (current.keys.begin(), current.keys.end(), key) == current.keys.end())
        current.keys.push_back (key);

    // Repeated triggers merge into one callback, so frames sent in one go on the message thread
    // become one step.
    triggerAsyncUpdate();
}

void EditHistory::handleAsyncUpdate()
{
    // A drag goes on until the button is released, a held step until it is let go.
    if (! mouseButtonHeld() && ! held)
        endStep();
}

void EditHistory::holdStep (bool hold)
{
    held = hold;

    if (! held && recording)
        triggerAsyncUpdate();
}

void EditHistory::mouseReleased()
{
    // An update that ran during the drag left the step open, and without a further edit nothing
    // else would close it.
    if (recording)
        triggerAsyncUpdate();
}

void EditHistory::endStep()
{
    if (! recording)
        return;

    // Cleared before the host is called below, so a call back into endStep() returns at once.
    recording = false;
    cancelPendingUpdate();

    // What the step changed before a report of the instrument came, then since.
    auto change = std::move (current.change);
    change.append (ImageChange::takeFrom (snapshot, image));

    // A store makes the shown record permanent: nothing to take back. The host learns of it at
    // the end of the flow, when the image holds the name that the flow gave the record.
    if (holdsStore)
    {
        const auto stores = std::move (current.keys);
        // The step is emptied before the host hears of the store; it leaves both stacks as they
        // were.
        current = {};

        for (const auto& key : stores)
            if (isStoreCommand (key.command))
                host.storeSent (key);

        return;
    }

    // A value moved and put back, for example, leaves no step, and redo remains available.
    if (change.isEmpty())
        return;

    current.change = std::move (change);
    undoSteps.push_back (std::move (current));
    current = {};
    // The undone steps started from values that this edit has replaced.
    redoSteps.clear();

    // The oldest steps go first once the limit is exceeded.
    while (undoSteps.size() > maxSteps)
        undoSteps.pop_front();

    host.historyChanged();
}

//==============================================================================
juce::String EditHistory::undoName() const
{
    // undo() ends the running step before it takes the newest one, so this is the name it would
    // act on.
    if (recording)
        return current.name;

    return undoSteps.empty() ? juce::String() : undoSteps.back().name;
}

juce::String EditHistory::redoName() const { return redoSteps.empty() ? juce::String() : redoSteps.back().name; }

void EditHistory::undo()
{
    endStep();

    if (undoSteps.empty())
        return;

    auto step = std::move (undoSteps.back());
    undoSteps.pop_back();
    replay (step, false);
    redoSteps.push_back (std::move (step));
    host.historyChanged();
}

void EditHistory::redo()
{
    // If a running step did change something, ending it empties the redo stack and nothing is
    // redone.
    endStep();

    if (redoSteps.empty())
        return;

    auto step = std::move (redoSteps.back());
    redoSteps.pop_back();
    replay (step, true);
    undoSteps.push_back (std::move (step));
    host.historyChanged();
}

void EditHistory::replay (const Step& step, bool newValues)
{
    const juce::ScopedValueSetter<bool> quiet (replaying, true);

    // The place first, chosen as a player chooses it; what that sends is no step either. The
    // effect's AMOUNT and RATE settings are the current effect preset's bytes: their step edits
    // that preset's record as much as a record's own edit does.
    const auto editsRecords = std::none_of (
        step.keys.begin(),
        step.keys.end(),
        [] (const EditKey& key)
        {
            if (key.command == CommandCode::GlobalValue)
                return key.a2 != EffectAmountRate::amountSetting && key.a2 != EffectAmountRate::rateSetting;

            return key.command == CommandCode::ExtendedSettingValue || key.command == CommandCode::EffectGlobals;
        });
    host.showStepPlace (step.page, step.selection, editsRecords);
    snapshot.capture (image);

    step.change.apply (newValues, image, snapshot);

    // A contact map sent whole is paced as a reset paces it.
    const auto keysOfMap =
        std::count_if (step.keys.begin(),
                       step.keys.end(),
                       [] (const EditKey& k) { return k.command == CommandCode::ContactMapKeyWrite; });

    for (const auto& key : step.keys)
    {
        resendEdit (sender, image, key);

        if (keysOfMap > 1 && key.command == CommandCode::ContactMapKeyWrite && sender.hasOutput())
            juce::Thread::sleep (1);
    }

    host.refreshFromImage();
}
