#pragma once

// What every page works with, owned by MainComponent and handed to each page by reference.
// Message thread only.

#include <juce_gui_basics/juce_gui_basics.h>

#include "controls/MessageBoxHost.h"
#include "device/DeviceSender.h"
#include "presets/PresetService.h"
#include "state/DeviceImage.h"

/** The two shared fonts. A builder sets a font's height and copies it into its control, so a
    later height change never reaches a control that was built earlier. */
struct EditorFonts
{
    juce::Font calibriFont;
    juce::Font lucidaFont;
};

struct EditorContext
{
    DeviceImage& image;
    SelectionIndices& selection;
    const LinkState& link;
    DeviceSender& sender;
    MessageBoxHost& messageBoxes;
    EditorFonts& fonts;
    PresetService& presets;

    /** Runs a page's sending that is no part of the player's step (the history's sendOutsideStep);
        unset, the sending simply runs. */
    std::function<void (const std::function<void()>&)> sendOutsideStep {};

    /** True once the instrument's memory has been read and until the link is left. */
    bool isConnected() const noexcept { return link.connected; }
};
