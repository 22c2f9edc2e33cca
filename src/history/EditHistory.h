#pragma once

// The editor's one undo history. It watches every edit the sender sends (DeviceSender's
// EditObserver): the frames of one user action, from the first edit until the action ends (at
// once, or at the release of a mouse button held down, which the editor reports), make one step together with the image
// bytes they changed. Changes the instrument reports, stores and connects are no steps.
// Undo and redo write a step's old or new values into the image and send the frames an edit to
// those values sends, in the order the step sent them. Message thread only.

#include <deque>
#include <functional>

#include <juce_gui_basics/juce_gui_basics.h>

#include "history/EditFrames.h"
#include "history/ImageSnapshot.h"

class EditHistory : private EditObserver, private juce::AsyncUpdater
{
public:
    static constexpr size_t maxSteps = 500;

    /** What the history asks of the editor around a step. */
    struct Host
    {
        virtual ~Host() = default;

        /** The page shown now, and a name for a step that begins now with the edit (the control
            in use, or the flow that sends it). */
        virtual int pageForNewStep() = 0;
        virtual juce::String nameForNewStep (const EditKey& first) = 0;

        /** Before a step's frames are sent again: shows the page it was made on and, for an edit
            of records, the presets it was made on. */
        virtual void showStepPlace (int page, const SelectionIndices& selection, bool editsRecords) = 0;

        /** After an undo or redo: the pages show the image, sending nothing. */
        virtual void refreshFromImage() = 0;

        /** The undo or redo names changed. */
        virtual void historyChanged() {}

        /** A store command went out (reported when its flow's step ends): the record it names
            is now stored. */
        virtual void storeSent (const EditKey&) {}
    };

    EditHistory (DeviceImage& image, DeviceSender& sender, const SelectionIndices& selection, Host& host);
    ~EditHistory() override;

    /** Starts watching the sender; the image as it is now is where the history begins. */
    void start();

    /** The image changed without a step (a check's Keep, a reconnect's Send): the step under way
        ends, and the image as it is now is where the next one begins. */
    void imageChangedElsewhere();

    /** Runs a change of the image that is never part of a step, whenever it comes (the
        instrument's report, even in the middle of a drag): what the step under way changed so far
        is kept aside, and the step goes on from the image as the change leaves it (or ends there
        when the change chose another preset or model for the pages). */
    void outsideStep (const std::function<void()>& change);

    /** Sends what a page sends to put the instrument where the step under way goes on (the shown
        preset chosen again): no part of that step, nor a step of its own. */
    void sendOutsideStep (const std::function<void()>& send);

    /** A new image (a dump): the steps describe an image that is gone. */
    void clear();

    /** Runs a change of the image and its frames that is no step (a compare): the history ends
        the step under way first and takes the image as it is afterwards. */
    void outsideHistory (const std::function<void()>& change);

    /** Ends the step being recorded, if any. */
    void endStep();

    /** The editor saw a mouse button released: a drag's step ends after it. */
    void mouseReleased();

    /** While held, the step under way goes on across actions (the library's audition run, one
        step however many presets it loads); letting go ends it as an action's end does. */
    void holdStep (bool hold);
    bool isStepHeld() const noexcept { return held; }

    bool canUndo() const noexcept { return ! undoSteps.empty() || recording; }
    bool canRedo() const noexcept { return ! redoSteps.empty() && ! recording; }
    juce::String undoName() const;
    juce::String redoName() const;
    int getNumUndoSteps() const noexcept { return (int) undoSteps.size(); }

    void undo();
    void redo();

private:
    struct Step
    {
        juce::String name;
        int page = 0;
        SelectionIndices selection;
        std::vector<EditKey> keys;
        ImageChange change;
    };

    void editSent (CommandCode command, uint8_t a1, uint8_t a2, uint8_t d1) override;
    void handleAsyncUpdate() override;
    void replay (const Step& step, bool newValues);

    DeviceImage& image;
    DeviceSender& sender;
    const SelectionIndices& selection;
    Host& host;

    ImageSnapshot snapshot;
    std::deque<Step> undoSteps, redoSteps;
    Step current;
    bool recording = false, replaying = false, holdsStore = false, started = false, held = false;

    JUCE_DECLARE_NON_COPYABLE (EditHistory)
};
