#include "backup/MemoryReader.h"

#include "state/OptionLists.h"

namespace
{
double nowMs() { return juce::Time::getMillisecondCounterHiRes(); }
} // namespace

MemoryReader::MemoryReader (DeviceConnection& c, DeviceSender& s, const LinkState& l)
    : connection (c)
    , sender (s)
    , link (l)
{
    connection.frameTap = [this] (const juce::MidiMessage& message) { return takeFrame (message); };
}

MemoryReader::~MemoryReader() { connection.frameTap = nullptr; }

int MemoryReader::framesInDumpOf (const DeviceImage& image)
{
    namespace DC = DeviceCounts;
    auto names = image.vibratoChorusNames.size() + image.rotaryAmpNames.size() + image.reverbNames.size()
                 + image.contactMapNames.size() + image.organModelNames.size();

    for (const auto& list : image.effectNames)
        names += list.size();

    const auto records = DC::organModels + DC::vibratoChorusPresets + DC::rotaryAmpPresets + DC::reverbPresets
                         + DC::effectCategories * DC::effectPresetsPerCategory
                         + DC::contactMaps * ContactMapPreset::numKeys;

    return records + names + 2 /* the settings */ + 3 /* versions */;
}

MemoryReader::Outcome MemoryReader::readWholeMemory (DeviceImage& into, int expectedFrames)
{
    if (! link.connected || state == State::reading)
        return Outcome::failed;

    // Nothing carried over: what the instrument does not send stays empty and shows as a difference.
    into = DeviceImage {};
    into.organModelNames = OrganModelNames;
    target = &into;
    framesRead = 0;
    complete = false;
    lastFrameMs = nowMs();

    // A dump given up a moment ago may still be arriving: its end must not end this one.
    acknowledgesToSkip = state == State::draining && nowMs() <= drainUntilMs ? 1 : 0;
    state = State::reading;

    sender.sendDumpRequest();

    auto outcome = Outcome::cancelled;
    ProgressBox progressBox (Texts::title, Texts::reading);
    box = &progressBox;

    const auto finished = progressBox.run (
        [&]
        {
            progressBox.setProgress (juce::jmin (0.99, framesRead / (double) juce::jmax (1, expectedFrames)));

            if (complete)
            {
                outcome = Outcome::read;
                progressBox.finish();
            }
            else if (! link.connected || nowMs() - lastFrameMs > timeoutMs)
            {
                outcome = Outcome::failed;
                progressBox.finish();
            }
        });

    box = nullptr;
    target = nullptr;

    if (! finished)
        outcome = Outcome::cancelled;

    if (state == State::reading)
    {
        // The rest of an abandoned dump must not reach the editor's image.
        state = outcome == Outcome::cancelled && link.connected ? State::draining : State::idle;
        drainUntilMs = nowMs() + timeoutMs;
    }

    return outcome;
}

bool MemoryReader::takeFrame (const juce::MidiMessage& message)
{
    if (state == State::draining && nowMs() > drainUntilMs)
        state = State::idle;

    if (state == State::idle)
        return false;

    auto& image = state == State::reading && target != nullptr ? *target : scratch;
    const auto result = parseDeviceMessage (message, image);

    // The dump itself carries settings frames (the effect choice among them) that look like a
    // player's changes; they are the read's. Only the keep-alive's replies go on to the link.
    if (! result.isAccepted() || result.command == CommandCode::VersionReply)
        return false;

    // No dump frame is an EffectGlobals: this is the answer to an effect choice sent before the
    // read (or a player's change), and it is the read's now; no later one is taken for it.
    if (result.command == CommandCode::EffectGlobals)
        sender.effectChoiceAnswer().answerTakenElsewhere();

    if (result.command == CommandCode::Acknowledge && acknowledgesToSkip > 0)
    {
        --acknowledgesToSkip;
        return true;
    }

    if (result.command == CommandCode::Acknowledge)
    {
        complete = state == State::reading;
        state = State::idle;
        return true;
    }

    ++framesRead;
    lastFrameMs = nowMs();
    return true;
}
