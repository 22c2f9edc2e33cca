#pragma once

// The instrument may answer the editor's choice of an effect category or preset with
// EffectGlobals, which carries the chosen preset's AMOUNT and RATE (settings 35 and 36) as the
// instrument holds them when the choice arrives. An edit of those values that the editor sends
// right behind the choice reaches the instrument after the answer has left it: the answer then
// arrives carrying values the edit has replaced, and taken as it is it would undo the edit in the
// editor's image alone. This remembers the choice until its answer arrives, and whether such an
// edit followed it. An instrument that does not answer choices leaves nothing waiting: the reply
// to a version request sent after the choice would have come after the answer.
// Message thread only (DeviceSender owns it and tells it of each frame sent; the connection of
// each frame received).

#include "device/DeviceProtocol.h"
#include "state/DeviceImage.h"

class EffectChoiceAnswer
{
public:
    /** An edit went out; the image already holds it. */
    void editSent (CommandCode command, int a1, int a2, const DeviceImage& image) noexcept;

    void versionRequestSent() noexcept;
    void versionReplyReceived() noexcept;

    /** An EffectGlobals has been stored into the image, which held settingsBefore until then.
        When it answers the editor's choice (it names the chosen category and preset) and an edit
        sent since replaced the AMOUNT or RATE it carries, the image's values before it are kept. */
    void effectGlobalsReceived (DeviceImage& image, const GlobalSettings& settingsBefore) noexcept;

    /** The link closed: no answer is awaited. */
    void reset() noexcept { *this = {}; }

    bool isAwaitingAnswer() const noexcept { return awaiting; }

private:
    bool awaiting = false;
    bool replacedSinceChoice = false;
    bool requestSinceChoice = false;
};
