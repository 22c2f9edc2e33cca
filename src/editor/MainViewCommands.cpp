// MainComponent's view commands: the zoom steps, under the command menu's "Zoom".

#include "commands/EditorCommandIds.h"
#include "editor/MainComponent.h"
#include "zoom/ZoomSteps.h"

namespace
{
const auto ctrl = juce::ModifierKeys::commandModifier;
const auto shift = juce::ModifierKeys::shiftModifier;

// Takes the modifiers as an int because combining two flags, as in ctrl | shift, gives an int. The
// text character is left at 0.
juce::KeyPress key (int code, int modifiers) { return juce::KeyPress (code, juce::ModifierKeys (modifiers), 0); }

/** Why a step is greyed: it would not fit on the screen. */
const juce::String tooLarge (" (larger than this screen)");

/** How long the note about a zoom key that did nothing stays. */
constexpr int zoomNoteMs = 4000;
} // namespace

// Explains a Zoom In key that the disabled command cannot act on. Returning true uses the key up;
// false passes it on, which happens for other keys and whenever zooming in is possible.
bool MainComponent::ZoomKeys::keyPressed (const juce::KeyPress& pressed, juce::Component*)
{
    auto& zoom = editor.zoom;
    // At the largest step there is none above, and the same percentage comes back; the test below
    // relies on that.
    const auto next = ZoomSteps::above (zoom.getPercent());

    // Only when the screen is what holds the zoom back; at the largest step there is nothing to say.
    if (zoom.canZoomIn() || next == zoom.getPercent())
        return false;

    // The keys are read from the current mappings, so a reassigned Zoom In key gets the note too.
    for (const auto& zoomKey :
         editor.commands.getManager().getKeyMappings()->getKeyPressesAssignedToCommand (EditorCommandIds::zoomIn))
    {
        if (zoomKey == pressed)
        {
            editor.showZoomNote ("Zoom In: " + juce::String (next) + " % is larger than this screen");
            return true;
        }
    }

    return false;
}

void MainComponent::showZoomNote (const juce::String& text) { zoomNote.show (text, zoomNoteMs); }

void MainComponent::addViewCommands()
{
    namespace Id = EditorCommandIds;
    const juce::String zoomMenu ("Zoom");

    zoomNote.setFont (juce::Font ("Arial", 15.0f, juce::Font::plain));
    zoomNote.setJustificationType (juce::Justification::centred);
    zoomNote.setColour (juce::Label::backgroundColourId, juce::Colour (0xF0202226));
    zoomNote.setColour (juce::Label::textColourId, juce::Colours::white);
    // Sits near the lower right corner: 384 wide from width - 400 leaves 16 pixels on the right,
    // and 30 high from height - 76 leaves 46 below.
    zoomNote.setBounds (width - 400, height - 76, 384, 30);
    zoomNote.setInterceptsMouseClicks (false, false);
    // Added without being made visible, so the note stays hidden until showZoomNote() needs it.
    addChildComponent (zoomNote);
    addKeyListener (&zoomKeys);

    // "+" is Shift+= on most layouts; the keypad's plus and minus work too.
    commands.add (
        { Id::zoomIn,
          "Zoom In",
          "Shows the window one zoom step larger",
          { key ('=', ctrl), key ('+', ctrl), key ('+', ctrl | shift), key (juce::KeyPress::numberPadAdd, ctrl) },
          [this] { zoom.zoomIn(); },
          [this] { return zoom.canZoomIn(); },
          [this]
          {
              // At the largest step next equals the present percentage, so the note about the
              // screen appears only when the step in question exceeds the limit.
              const auto next = ZoomSteps::above (zoom.getPercent());
              return juce::String ("Zoom In") + (next > zoom.getLimit() ? tooLarge : juce::String());
          },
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

    for (size_t index = 0; index < ZoomSteps::percents.size(); ++index)
    {
        // A copy for each turn of the loop, since the functions below capture it by value and run
        // long after the loop has ended.
        const auto percent = ZoomSteps::percents[index];
        commands.add (
            { Id::zoomFirstStep + (int) index,
              juce::String (percent) + " %",
              "Shows the window at " + juce::String (percent) + " % of its size",
              {},
              [this, percent] { zoom.setPercent (percent); },
              [this, percent] { return percent <= zoom.getLimit(); },
              [this, percent]
              { return juce::String (percent) + " %" + (percent > zoom.getLimit() ? tooLarge : juce::String()); },
              index == 0,
              [this, percent] { return zoom.getPercent() == percent; },
              zoomMenu });
    }
}

// Gives the editor window's screen area with its native frame, or an empty rectangle when it is
// not on the desktop.
juce::Rectangle<int> MainComponent::windowOnScreen() const
{
    juce::Rectangle<int> shown;

    if (auto* top = getTopLevelComponent(); top != nullptr && top->isOnDesktop())
    {
        shown = top->getScreenBounds();

        // The screen bounds leave out a native title bar. Content of 1000 x 700 at (100, 130)
        // under a 30 pixel title bar becomes 1000 x 730 at (100, 100). If the frame size is
        // unknown, the bounds stay as they are.
        if (auto* peer = top->getPeer())
            if (const auto frame = peer->getFrameSizeIfPresent())
                shown = frame->addedTo (shown);
    }

    return shown;
}

// The close function must release the window itself; this only arranges when it is called.
void MainComponent::deleteWhenClosed (SideWindow& window, void (MainComponent::*close)())
{
    window.onClose = [this, close]
    {
        // Deleted from the message loop, not from inside its own close button's handler.
        juce::MessageManager::callAsync (
            [safe = juce::Component::SafePointer<MainComponent> (this), close]
            {
                // The editor may be deleted between the close click and this call, and then there
                // is nothing left to close.
                if (safe != nullptr)
                    (safe.getComponent()->*close)();
            });
    };
}

void MainComponent::keyboardBackToTheEditor()
{
    // Whichever window the window manager gives the focus to when a side window closes.
    if (auto* top = getTopLevelComponent(); top != nullptr && top->isOnDesktop() && top->isShowing())
    {
        // The top window comes forward before the focus is asked for, so that the editor's keys
        // work again without a click.
        top->toFront (true);
        grabKeyboardFocus();
    }
}
