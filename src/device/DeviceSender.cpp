/*
 * Turns the editor's edits into frames for the open output. Each edit method first runs noteEdit,
 * which updates the image and tells the observer even offline, and only then builds and sends its
 * frame if an output is set. The two requests skip noteEdit, since they change no setting.
 */
#include "device/DeviceSender.h"

#include "device/EffectAmountRateRule.h"

// Takes no new value, so the caller must have stored the edit in the image before sending: the
// rule reads it from there.
void DeviceSender::noteEdit (CommandCode command, uint8_t a1, uint8_t a2, uint8_t d1)
{
    // The image first, so that a step the history ends now holds what follows from the edit.
    if (image != nullptr)
    {
        followEffectAmountRate (*image, command, a1, a2);

        // Offline no answer can come, so no choice is queued to await one.
        if (hasOutput())
            choiceAnswer.editSent (command, a1, a2, *image);
    }

    if (observer != nullptr)
        observer->editSent (command, a1, a2, d1);
}

// Sends without noteEdit: a frame passed here directly reaches neither the image nor the observer.
void DeviceSender::sendFrame (const FrameBytes& frame)
{
    if (output != nullptr && ! frame.empty())
        output->sendMessageNow (SysexFrame::toMidiMessage (frame));
}

void DeviceSender::sendVersionRequest()
{
    if (hasOutput())
    {
        // Marks the choices awaited so far; the version reply then drops those still unanswered,
        // while choices sent after this request stay awaited.
        choiceAnswer.versionRequestSent();
        sendFrame (buildVersionRequestFrame());
    }
}

void DeviceSender::sendDumpRequest()
{
    if (hasOutput())
        sendFrame (buildDumpRequestFrame());
}

void DeviceSender::sendByteCommand (CommandCode command, uint8_t a1, uint8_t a2, uint8_t d1, uint8_t d2)
{
    noteEdit (command, a1, a2, d1);

    if (hasOutput())
        sendFrame (buildByteCommandFrame (command, a1, a2, d1, d2));
}

void DeviceSender::sendFloatCommand (CommandCode command, uint8_t a1, uint8_t a2, float value)
{
    noteEdit (command, a1, a2);

    if (hasOutput())
        sendFrame (buildFloatCommandFrame (command, a1, a2, value));
}

void DeviceSender::sendDataCommand (CommandCode command, uint8_t a1, uint8_t a2, const uint8_t* data, int length)
{
    noteEdit (command, a1, a2);

    if (hasOutput())
        sendFrame (buildDataCommandFrame (command, a1, a2, data, length));
}

void DeviceSender::sendNameCommand (CommandCode command, uint8_t a1, uint8_t a2, const juce::String& name)
{
    noteEdit (command, a1, a2);

    if (hasOutput())
        sendFrame (buildNameCommandFrame (command, a1, a2, name));
}

void DeviceSender::sendContactKey (uint8_t map, uint8_t key, const ContactKey& contacts)
{
    noteEdit (CommandCode::ContactMapKeyWrite, map, key);

    if (hasOutput())
        sendFrame (buildContactKeyFrame (map, key, contacts));
}

void DeviceSender::sendVibratoChorusPreset (uint8_t presetIndex, const VibratoChorusPreset& preset)
{
    noteEdit (CommandCode::VibratoChorusPresetWrite, 0, presetIndex);

    if (hasOutput())
        sendFrame (buildVibratoChorusPresetFrame (presetIndex, preset));
}

// With an output, the 61 pauses hold the calling message thread for at least 61 ms.
void DeviceSender::sendContactMap (uint8_t map, const ContactMapPreset& contactMap)
{
    // Offline too, so that the history learns of every key.
    for (int key = 0; key < ContactMapPreset::numKeys; ++key)
    {
        sendContactKey (map, (uint8_t) key, contactMap.keys[(size_t) key]);

        if (hasOutput())
            juce::Thread::sleep (1);
    }
}
