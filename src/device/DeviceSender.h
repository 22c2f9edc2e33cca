#pragma once

// Builds the editor's frames and hands each, complete, to the open output.
// Message thread only. While no output is set every operation returns without sending.

#include "device/DeviceProtocol.h"
#include "device/EffectChoiceAnswer.h"
#include "device/MidiPorts.h"

/** Learns of every edit the editor sends, offline too: which command and address, and for a
    byte command its first data byte (the effect record's byte number). Called on the message
    thread before the frame is handed over. */
class EditObserver
{
public:
    virtual ~EditObserver() = default;
    virtual void editSent (CommandCode command, uint8_t a1, uint8_t a2, uint8_t d1) = 0;
};

class DeviceSender
{
public:
    /** The output is owned by the link; pass nullptr before destroying it. */
    void setOutput (MidiOutputPort* newOutput) noexcept
    {
        output = newOutput;
        choiceAnswer.reset();
    }
    bool hasOutput() const noexcept { return output != nullptr; }

    /** The history watches the edits; nullptr stops it. Version and dump requests are not edits. */
    void setEditObserver (EditObserver* newObserver) noexcept { observer = newObserver; }

    /** The image the edits are written into (the caller owns it; nullptr: none): before each edit
        is handed over, the settings the instrument derives from it follow in the image as they
        will in the instrument (the effect's AMOUNT and RATE). */
    void setImage (DeviceImage* imageOfEdits) noexcept { image = imageOfEdits; }

    void sendVersionRequest();
    void sendDumpRequest();
    void sendByteCommand (CommandCode command, uint8_t a1, uint8_t a2, uint8_t d1, uint8_t d2);
    void sendFloatCommand (CommandCode command, uint8_t a1, uint8_t a2, float value);

    /** Sends the first length bytes of data; a length of 0 or less sends no payload. */
    void sendDataCommand (CommandCode command, uint8_t a1, uint8_t a2, const uint8_t* data, int length);

    /** Sends the name in a 20-byte NameField; characters beyond the 19th are not sent. */
    void sendNameCommand (CommandCode command, uint8_t a1, uint8_t a2, const juce::String& name);

    void sendContactKey (uint8_t map, uint8_t key, const ContactKey& contacts);
    void sendVibratoChorusPreset (uint8_t presetIndex, const VibratoChorusPreset& preset);

    /** Writes all 61 keys of a contact map, pausing 1 ms after each frame. */
    void sendContactMap (uint8_t map, const ContactMapPreset& contactMap);

    /** Hands any prepared frame to the output. */
    void sendFrame (const FrameBytes& frame);

    /** The instrument's answer to the last effect choice sent, while it is awaited. */
    EffectChoiceAnswer& effectChoiceAnswer() noexcept { return choiceAnswer; }

private:
    void noteEdit (CommandCode command, uint8_t a1, uint8_t a2, uint8_t d1 = 0);

    MidiOutputPort* output = nullptr;
    EditObserver* observer = nullptr;
    DeviceImage* image = nullptr;
    EffectChoiceAnswer choiceAnswer;
};
