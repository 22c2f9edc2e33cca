#pragma once

#include <juce_core/juce_core.h>

// Renders every custom control into PNG files in the given folder (which exists).
// Runs on the message thread with the editor's look installed as the default.
void renderControlGallery (const juce::File& outputFolder);
