// The editor's session without its window: an edit sent through the session's sender is a step
// of its history, and undoing it restores the image and has the pages refreshed.

#include <gtest/gtest.h>

#include "device/VirtualMidiPorts.h"
#include "editor/EditorSession.h"

namespace
{
struct QuietHost : EditHistory::Host
{
    int pageForNewStep() override { return 4; }
    juce::String nameForNewStep (const EditKey&) override { return "Reverb Time"; }
    void showStepPlace (int, const SelectionIndices&, bool) override {}
    void refreshFromImage() override { ++refreshes; }

    int refreshes = 0;
};
} // namespace

TEST (EditorSessionTest, AnEditIsAStepAndUndoneWithoutAWindow)
{
    VirtualMidiPorts ports;
    QuietHost host;
    EditorSession session (nullptr, &ports, host);
    EXPECT_EQ (&session.ports, &ports);

    initialiseDeviceImage (session.image, session.selection);
    session.sender.setImage (&session.image);
    session.history.start();
    session.references.takeAll (session.image);

    const auto before = session.image.reverbPresets[0][3];
    const auto after = (uint8_t) (before == 70 ? 71 : 70);
    session.image.reverbPresets[0][3] = after;
    session.sender.sendByteCommand (CommandCode::ReverbPresetValue, 0, 3, 0, after);
    session.history.endStep();

    ASSERT_TRUE (session.history.canUndo());
    EXPECT_EQ (session.history.undoName(), "Reverb Time");

    session.history.undo();

    EXPECT_EQ (session.image.reverbPresets[0][3], before);
    EXPECT_TRUE (session.history.canRedo());
    EXPECT_EQ (host.refreshes, 1);
}
