#pragma once

// The instrument may answer each choice of an effect category or preset that the editor sends
// with EffectGlobals, which carries the current category and preset and their AMOUNT and RATE
// (settings 33 to 36) as the instrument holds them when the choice arrives. Frames the editor
// sends right behind the choice (the preset after its category, an edit of AMOUNT or RATE) reach
// the instrument after that answer has left it: the answer then arrives carrying values those
// frames have replaced, and taken as it is it would bring them back in the editor's image alone.
// This keeps, for each choice whose answer is awaited, which of the settings frames sent since have
// replaced, and keeps the image's values of those when the answer arrives. An instrument that does
// not answer choices leaves nothing waiting for long: the reply to a version request sent after a
// choice would have come after its answer. Message thread only (DeviceSender owns it and tells it
// of each frame sent; the connection of each frame received).

#include <deque>

#include "device/DeviceProtocol.h"
#include "state/DeviceImage.h"

class EffectChoiceAnswer
{
public:
    /** An edit went out; the image already holds it. */
    void editSent (CommandCode command, int a1, int a2, const DeviceImage& image);

    void versionRequestSent() noexcept;
    void versionReplyReceived();

    using EffectRecords = decltype (DeviceImage::effectPresets);

    /** An EffectGlobals has been stored into the image, which held settingsBefore and
        recordsBefore until then. When it is the answer to a choice of the editor, the settings that
        frames sent since the choice have replaced keep their values from before it, and so does
        the record of the preset the answer named when frames since changed its AMOUNT or RATE
        (the parser wrote the answer's into it). */
    void effectGlobalsReceived (DeviceImage& image,
                                const GlobalSettings& settingsBefore,
                                const EffectRecords& recordsBefore);

    /** An EffectGlobals went elsewhere (a read took it): the oldest choice is no longer awaited. */
    void answerTakenElsewhere() noexcept
    {
        if (! awaited.empty())
            awaited.pop_front();
    }

    /** The link closed: no answer is awaited. */
    void reset() noexcept { awaited.clear(); }

    int getNumAwaited() const noexcept { return (int) awaited.size(); }

    /** More choices than this unanswered: the instrument does not answer, the oldest are dropped. */
    static constexpr size_t maxAwaited = 64;

private:
    struct Awaited
    {
        std::array<bool, 4> replaced {};         // settings 33 to 36
        std::vector<std::pair<int, int>> edited; // the presets whose bytes changed since
        bool requestSince = false;
    };

    void replace (std::initializer_list<int> settings);
    void edit (int category, int preset);

    std::deque<Awaited> awaited;
};
