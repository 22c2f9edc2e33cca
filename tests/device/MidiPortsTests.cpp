/*
 * Drives virtual, system and combined MIDI port sets through the same calls: ports are listed by
 * name, opened by their index in that list, and closed by resetting the handle that opening
 * returned. For virtual ports the test plays the device, sending with deliverToInput and receiving
 * in the callback given to addOutput. One test closes an input from a second thread while a
 * delivery is running; the last one checks how a combined set's indices fall on its two members.
 */
#include <gtest/gtest.h>

#include "device/DeviceTestLink.h"
#include "device/VirtualMidiPorts.h"

TEST (VirtualMidiPorts, ListsOpensDeliversAndCloses)
{
    VirtualMidiPorts ports;
    std::vector<juce::MidiMessage> toDevice;

    EXPECT_TRUE (ports.addInput ("A In"));
    EXPECT_TRUE (ports.addInput ("B In"));
    // A name already taken is refused, and the list below still holds it once.
    EXPECT_FALSE (ports.addInput ("A In"));
    EXPECT_TRUE (ports.addOutput ("A Out", [&] (const juce::MidiMessage& m) { toDevice.push_back (m); }));
    EXPECT_EQ (ports.getInputNames(), juce::StringArray ({ "A In", "B In" }));
    EXPECT_EQ (ports.getOutputNames(), juce::StringArray ({ "A Out" }));

    // Two inputs make 0 and 1 the valid indices, so 2 is just past the end; with one output, so is
    // 1.
    EXPECT_EQ (ports.openInput (2, [] (const juce::MidiMessage&) {}), nullptr);
    EXPECT_EQ (ports.openInput (-1, [] (const juce::MidiMessage&) {}), nullptr);
    EXPECT_EQ (ports.openOutput (1), nullptr);

    std::vector<juce::MidiMessage> fromDevice;
    auto input = ports.openInput (1, [&] (const juce::MidiMessage& m) { fromDevice.push_back (m); });
    ASSERT_NE (input, nullptr);

    const auto frame = buildVersionRequestFrame();
    EXPECT_TRUE (ports.deliverToInput ("B In", SysexFrame::toMidiMessage (frame)));
    // Nobody has opened "A In", yet the delivery succeeds: the result says that the port exists,
    // not that anyone listens. The count of 1 below shows that the note did not reach the callback
    // of "B In".
    EXPECT_TRUE (ports.deliverToInput ("A In", juce::MidiMessage::noteOn (1, 60, 0.5f)));
    ASSERT_EQ (fromDevice.size(), 1u);
    EXPECT_TRUE (fromDevice[0].isSysEx());
    EXPECT_EQ (FrameBytes (fromDevice[0].getRawData(), fromDevice[0].getRawData() + fromDevice[0].getRawDataSize()),
               frame);

    auto output = ports.openOutput (0);
    ASSERT_NE (output, nullptr);
    output->sendMessageNow (juce::MidiMessage::midiClock());
    ASSERT_EQ (toDevice.size(), 1u);
    EXPECT_TRUE (toDevice[0].isMidiClock());

    // Closed or removed ports deliver nothing more.
    input.reset();
    ports.deliverToInput ("B In", SysexFrame::toMidiMessage (frame));
    EXPECT_EQ (fromDevice.size(), 1u);

    ports.removeOutput ("A Out");
    // The handle outlives its port, so sending through it must be harmless and reach no callback.
    output->sendMessageNow (juce::MidiMessage::midiClock());
    EXPECT_EQ (toDevice.size(), 1u);
    EXPECT_TRUE (ports.getOutputNames().isEmpty());

    ports.removeInput ("B In");
    // Removal, unlike closing, makes the delivery itself fail.
    EXPECT_FALSE (ports.deliverToInput ("B In", SysexFrame::toMidiMessage (frame)));
    EXPECT_EQ (ports.getInputNames(), juce::StringArray ({ "A In" }));
}

TEST (VirtualMidiPorts, ClosingWaitsForADeliveryInProgress)
{
    VirtualMidiPorts ports;
    ports.addInput ("In");

    std::atomic<bool> inCallback { false }, closed { false }, calledAfterClose { false };
    // The true makes release manual-reset: once signalled it stays so, and the second and third
    // deliveries pass without waiting.
    juce::WaitableEvent entered, release { true };

    auto input = ports.openInput (0,
                                  [&] (const juce::MidiMessage&)
                                  {
                                      // The closer sets closed after its reset has returned, so a
                                      // callback that sees it began too late.
                                      if (closed)
                                          calledAfterClose = true;

                                      inCallback = true;
                                      entered.signal();
                                      release.wait (2000);
                                      inCallback = false;
                                  });

    std::thread device (
        [&]
        {
            for (int i = 0; i < 3; ++i)
                ports.deliverToInput ("In", juce::MidiMessage::midiClock());
        });

    // Holds the closer back until the first callback is running.
    ASSERT_TRUE (entered.wait (2000));
    std::thread closer (
        [&]
        {
            input.reset();
            closed = true;
        });
    release.signal();
    closer.join();
    // Still true here would mean that the reset returned before the running callback had ended.
    EXPECT_FALSE (inCallback.load());

    // Later deliveries could still set calledAfterClose, so it is read after the device thread has
    // ended.
    device.join();
    EXPECT_FALSE (calledAfterClose.load());
}

TEST (SystemMidiPorts, ListsNothingWhereThereIsNoMidiSystemAndPrintsNothing)
{
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();

    SystemMidiPorts system;
    const auto inputs = system.getInputNames();
    const auto outputs = system.getOutputNames();

    // Indices outside the lists open nothing, on any machine.
    EXPECT_EQ (system.openInput (inputs.size(), [] (const juce::MidiMessage&) {}), nullptr);
    EXPECT_EQ (system.openOutput (outputs.size()), nullptr);
    EXPECT_EQ (system.openInput (-1, [] (const juce::MidiMessage&) {}), nullptr);

    // Reading ends a capture, so both are read on every machine, before the branch.
    const auto err = ::testing::internal::GetCapturedStderr();
    const auto out = ::testing::internal::GetCapturedStdout();

    if (! juce::File ("/dev/snd/seq").exists())
    {
        EXPECT_TRUE (inputs.isEmpty());
        EXPECT_TRUE (outputs.isEmpty());
        EXPECT_EQ (err, "");
        EXPECT_EQ (out, "");
    }
}

TEST (CombinedMidiPorts, ListsTheFirstSetThenTheSecond)
{
    VirtualMidiPorts first, second;
    first.addInput ("Sys In");
    first.addOutput ("Sys Out", [] (const juce::MidiMessage&) {});
    second.addInput ("Virt In 1");
    second.addInput ("Virt In 2");

    int secondOutputCalls = 0;
    second.addOutput ("Virt Out", [&] (const juce::MidiMessage&) { ++secondOutputCalls; });

    CombinedMidiPorts combined (first, second);
    EXPECT_EQ (combined.getInputNames(), juce::StringArray ({ "Sys In", "Virt In 1", "Virt In 2" }));
    EXPECT_EQ (combined.getOutputNames(), juce::StringArray ({ "Sys Out", "Virt Out" }));

    int received = 0;
    // The first set's one input takes index 0, so 2 becomes the second set's index 1, "Virt In 2";
    // the clock sent to "Virt In 1" is not counted.
    auto input = combined.openInput (2, [&] (const juce::MidiMessage&) { ++received; });
    ASSERT_NE (input, nullptr);
    second.deliverToInput ("Virt In 1", juce::MidiMessage::midiClock());
    second.deliverToInput ("Virt In 2", juce::MidiMessage::midiClock());
    EXPECT_EQ (received, 1);

    auto output = combined.openOutput (1);
    ASSERT_NE (output, nullptr);
    output->sendMessageNow (juce::MidiMessage::midiClock());
    EXPECT_EQ (secondOutputCalls, 1);

    EXPECT_EQ (combined.openInput (3, [] (const juce::MidiMessage&) {}), nullptr);
    EXPECT_EQ (combined.openOutput (2), nullptr);
}
