// MainComponent's view commands: the zoom steps, under the command menu's "Zoom".

#include "commands/EditorCommandIds.h"
#include "pages/MainComponent.h"
#include "zoom/ZoomSteps.h"

namespace
{
// JUCE's commandModifier is the Command key on macOS and Ctrl elsewhere, so one set of shortcuts
// serves the platforms.
const auto ctrl = juce::ModifierKeys::commandModifier;
const auto shift = juce::ModifierKeys::shiftModifier;

// With 0 as the text character, JUCE compares just the key code and modifiers, whatever character
// the layout produces.
juce::KeyPress key (int code, int modifiers) { return juce::KeyPress (code, juce::ModifierKeys (modifiers), 0); }
} // namespace

// The lambdas ask the zoom afresh at each call, so a changed limit needs no new registration. They
// hold this, so the commands must not run once the component is gone.
void MainComponent::addViewCommands()
{
    namespace Id = EditorCommandIds;
    const juce::String zoomMenu ("Zoom");

    // "+" is Shift+= on most layouts; the keypad's plus and minus work too.
    commands.add (
        { Id::zoomIn,
          "Zoom In",
          "Shows the window one zoom step larger",
          { key ('=', ctrl), key ('+', ctrl), key ('+', ctrl | shift), key (juce::KeyPress::numberPadAdd, ctrl) },
          [this] { zoom.zoomIn(); },
          [this] { return zoom.canZoomIn(); },
          {},
          true,
          {},
          zoomMenu });

    commands.add ({ Id::zoomOut,
                    "Zoom Out",
                    "Shows the window one zoom step smaller",
                    { key ('-', ctrl), key (juce::KeyPress::numberPadSubtract, ctrl) },
                    [this] { zoom.zoomOut(); },
                    [this] { return zoom.canZoomOut(); },
                    {},
                    false,
                    {},
                    zoomMenu });

    // The test measures against the smaller of default and limit: with a default of 150 and a
    // limit of 125 it is already false at 125.
    commands.add ({ Id::zoomToDefault,
                    "Default Zoom",
                    "Shows the window at the zoom the desktop asks for",
                    { key ('0', ctrl) },
                    [this] { zoom.zoomToDefault(); },
                    [this] { return zoom.getPercent() != std::min (zoom.getDefault(), zoom.getLimit()); },
                    [this] { return "Default Zoom (" + juce::String (zoom.getDefault()) + " %)"; },
                    false,
                    {},
                    zoomMenu });

    // Ids run on from zoomFirstStep, so as many consecutive ids must stay free there as there are
    // percents.
    for (size_t index = 0; index < ZoomSteps::percents.size(); ++index)
    {
        // Captured by value below, because the lambdas outlive this loop pass.
        const auto percent = ZoomSteps::percents[index];
        commands.add ({ Id::zoomFirstStep + (int) index,
                        juce::String (percent) + " %",
                        "Shows the window at " + juce::String (percent) + " % of its size",
                        {},
                        [this, percent] { zoom.setPercent (percent); },
                        [this, percent] { return percent <= zoom.getLimit(); },
                        {},
                        index == 0,
                        [this, percent] { return zoom.getPercent() == percent; },
                        zoomMenu });
    }
}
