#include "library/LibraryWindow.h"

#include <limits>

namespace
{
const juce::Colour background (0xFF1E1F22);
} // namespace

namespace
{
/** Beside the editor's window (right, left, below, above) where the work area has room for it,
    else the place in the work area that covers the least of the editor. */
juce::Rectangle<int> besideEditor (juce::Rectangle<int> editor, juce::Point<int> size, juce::Rectangle<int> area)
{
    const juce::Rectangle<int> window (size.x, size.y);
    const juce::Rectangle<int> places[] {
        window.withPosition (editor.getRight(), editor.getY()),
        window.withPosition (editor.getX() - size.x, editor.getY()),
        window.withPosition (editor.getX(), editor.getBottom()),
        window.withPosition (editor.getX(), editor.getY() - size.y),
        window.withPosition (area.getRight() - size.x, area.getY()),
        window.withPosition (area.getX(), area.getY()),
        window.withPosition (area.getRight() - size.x, area.getBottom() - size.y),
        window.withPosition (area.getX(), area.getBottom() - size.y),
    };

    auto best = places[0].constrainedWithin (area);
    auto leastCovered = std::numeric_limits<juce::int64>::max();

    for (const auto& place : places)
    {
        const auto inside = place.constrainedWithin (area);
        const auto covered = inside.getIntersection (editor);
        const auto coveredArea = (juce::int64) covered.getWidth() * covered.getHeight();

        if (coveredArea < leastCovered)
        {
            leastCovered = coveredArea;
            best = inside;
        }
    }

    return best;
}
} // namespace

LibraryWindow::LibraryWindow (LibraryHost& host,
                              EditHistory& history,
                              EditorSettings& s,
                              LibraryComponent::Folders folders,
                              juce::Rectangle<int> editorWindow)
    : juce::DocumentWindow ("Library", background, juce::DocumentWindow::allButtons)
    , settings (s)
{
    // Read before the content sizes the window, which would be remembered in its place.
    const auto remembered = juce::Rectangle<int>::fromString (settings.libraryWindowBounds);

    library = new LibraryComponent (host, history, std::move (folders));
    setUsingNativeTitleBar (true);
    setContentOwned (library, true);
    setResizable (true, false);
    setResizeLimits (560, 300, 4000, 3000);

    const auto& displays = juce::Desktop::getInstance().getDisplays();
    const auto* display = displays.getDisplayForRect (remembered);

    if (! remembered.isEmpty() && display != nullptr && display->userArea.intersects (remembered))
    {
        setBounds (remembered);
    }
    else if (const auto* editorDisplay = displays.getDisplayForRect (editorWindow);
             ! editorWindow.isEmpty() && editorDisplay != nullptr)
    {
        // Room for the frame the window manager puts around it, not known before it shows.
        const auto framed = besideEditor (editorWindow, { 820 + 8, 520 + 36 }, editorDisplay->userArea);
        setBounds (framed.getX(), framed.getY(), 820, 520);
    }
    else
    {
        centreWithSize (820, 520);
    }

    setVisible (true);
    placed = true;
    library->getTable().grabKeyboardFocus();
}

LibraryWindow::~LibraryWindow() = default;

void LibraryWindow::closeButtonPressed()
{
    rememberBounds();
    closing = true;
    library->endAudition();
    settings.saveSettings();

    if (onClose != nullptr)
        onClose();
}

void LibraryWindow::moved()
{
    juce::DocumentWindow::moved();
    rememberBounds();
}

void LibraryWindow::resized()
{
    juce::DocumentWindow::resized();
    rememberBounds();
}

bool LibraryWindow::keyPressed (const juce::KeyPress& key)
{
    return library->keyPressed (key) || juce::DocumentWindow::keyPressed (key);
}

void LibraryWindow::activeWindowStatusChanged()
{
    // The player went back to the editor: what the run loaded stays, one step.
    if (! isActiveWindow() && library != nullptr)
        library->endAudition();
}

void LibraryWindow::rememberBounds()
{
    if (placed && ! closing && isOnDesktop() && isVisible() && ! isMinimised() && getWidth() > 0)
    {
        auto place = getBounds();

        if (auto* peer = getPeer())
            if (const auto frame = peer->getFrameSizeIfPresent())
                place.translate (-frame->getLeft(), -frame->getTop());

        settings.libraryWindowBounds = place.toString();
    }
}
