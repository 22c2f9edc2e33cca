// One function per picture of the editor. Each returns an image of exactly the size that the
// editor lays out for it.

#pragma once

#include "Painting.h"

namespace ImageGen
{
// Header and page frame
juce::Image headerBar();
juce::Image pageBackground();
juce::Image pageButton (int page, ButtonLook look);
juce::Image connectButton (ButtonLook look);
juce::Image lamp (bool connected);

// Buttons on the pages and in the store dialog
juce::Image actionButton (const juce::String& label, ButtonLook look);
juce::Image onOffButton (bool on);
juce::Image micPositionButton (ButtonLook look);
juce::Image storeDialogPanel();
juce::Image dialogButton (const juce::String& label, ButtonLook look);

// Rotary/amp page
juce::Image micGrid();
juce::Image cabinet();
juce::Image micMarker (int marker);

// Contact map page
juce::Image contactMapBackground();
juce::Image contactMapStrip();

// The application icon for the desktop's menus, size x size; not embedded in the editor.
juce::Image applicationIcon (int size);
} // namespace ImageGen
