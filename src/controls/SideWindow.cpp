#include "controls/SideWindow.h"

#include <limits>

juce::Rectangle<int> placeBeside (juce::Rectangle<int> editor, juce::Point<int> size, juce::Rectangle<int> area)
{
    constexpr int gap = 8;
    const juce::Rectangle<int> candidates[] {
        { editor.getRight() + gap, editor.getY(), size.x, size.y },
        { editor.getX() - gap - size.x, editor.getY(), size.x, size.y },
        { editor.getX(), editor.getBottom() + gap, size.x, size.y },
        { editor.getX(), editor.getY() - gap - size.y, size.x, size.y },
    };

    // Beside the editor, as high as the editor's top where the area lets it.
    for (auto candidate : candidates)
    {
        candidate =
            candidate
                .withY (
                    juce::jlimit (area.getY(), juce::jmax (area.getY(), area.getBottom() - size.y), candidate.getY()))
                .withX (
                    juce::jlimit (area.getX(), juce::jmax (area.getX(), area.getRight() - size.x), candidate.getX()));

        if (area.contains (candidate) && ! candidate.intersects (editor))
            return candidate;
    }

    // No room beside it: the corner of the area that covers the least of the editor.
    const auto inside = size.x <= area.getWidth() && size.y <= area.getHeight();
    const auto width = juce::jmin (size.x, area.getWidth()), height = juce::jmin (size.y, area.getHeight());
    const juce::Rectangle<int> corners[] {
        { area.getRight() - width, area.getY(), width, height },
        { area.getX(), area.getY(), width, height },
        { area.getRight() - width, area.getBottom() - height, width, height },
        { area.getX(), area.getBottom() - height, width, height },
    };

    auto best = corners[0];
    auto leastCovered = std::numeric_limits<int64_t>::max();

    for (const auto& corner : corners)
    {
        const auto covered = corner.getIntersection (editor);
        const auto coveredArea = (int64_t) covered.getWidth() * covered.getHeight();

        if (coveredArea < leastCovered)
        {
            leastCovered = coveredArea;
            best = corner;
        }
    }

    return inside ? best : best.withSize (size.x, size.y);
}

SideWindow::SideWindow (const juce::String& title,
                        juce::Colour background,
                        EditorSettings& s,
                        juce::String EditorSettings::*p)
    : juce::DocumentWindow (title, background, juce::DocumentWindow::allButtons)
    , settings (s)
    , place (p)
    , remembered (juce::Rectangle<int>::fromString (s.*p))
{
}

SideWindow::~SideWindow()
{
    // Not remembered here: a window on its way out may already stand elsewhere (unmapped, at
    // the corner). A place still waiting to be written goes into the file now.
    if (saveLater.isTimerRunning())
        saveLater.timerCallback();
}

void SideWindow::placeAndShow (juce::Point<int> size, juce::Rectangle<int> editorWindow)
{
    const auto& displays = juce::Desktop::getInstance().getDisplays();
    const auto* display = displays.getDisplayForRect (remembered);

    // The place is kept as the frame's top left and the window's size: a new window is put
    // where its frame's top left is asked for.
    if (! remembered.isEmpty() && display != nullptr && display->userArea.intersects (remembered))
    {
        setBounds (remembered);
    }
    else if (const auto* editorDisplay = displays.getDisplayForRect (editorWindow);
             ! editorWindow.isEmpty() && editorDisplay != nullptr)
    {
        // The frame the window manager puts around the window is not known before it shows: room
        // for a title bar and thin edges is kept around it.
        const auto framed = placeBeside (editorWindow, size + juce::Point<int> (8, 36), editorDisplay->userArea);
        setBounds (framed.getX(), framed.getY(), size.x, size.y);
    }
    else
    {
        centreWithSize (size.x, size.y);
    }

    askedPlace = getBounds().getPosition();
    setVisible (true);
    placed = true;

    // The window manager maps the window after this and the owner's first calls have returned.
    juce::MessageManager::callAsync (
        [safe = juce::Component::SafePointer<SideWindow> (this)]
        {
            if (safe != nullptr)
                safe->placeArmed = true;
        });
}

void SideWindow::closeButtonPressed()
{
    rememberPlace();
    closing = true;
    saveLater.timerCallback();

    if (onClose != nullptr)
        onClose();
}

void SideWindow::moved()
{
    juce::DocumentWindow::moved();
    holdAskedPlace();
    rememberPlace();
}

void SideWindow::resized()
{
    juce::DocumentWindow::resized();
    rememberPlace();
}

void SideWindow::broughtToFront()
{
    juce::DocumentWindow::broughtToFront();

    // Also called once the window manager has mapped the window, where it has placed it; the
    // calls made while the window is being opened come before it is framed or armed.
    if (askedPlace.has_value() && (placeArmed || hasFrame()))
    {
        holdAskedPlace();
        askedPlace.reset(); // the place is the player's from now on
    }
}

bool SideWindow::hasFrame() const
{
    auto* peer = getPeer();
    return peer != nullptr && peer->getFrameSizeIfPresent();
}

void SideWindow::holdAskedPlace()
{
    // Only a window manager puts a frame around the window; without one, it stands where asked.
    auto* peer = getPeer();
    const auto frame = peer != nullptr ? peer->getFrameSizeIfPresent() : juce::ComponentPeer::OptionalBorderSize();

    if (! askedPlace.has_value() || ! frame)
        return;

    const juce::Point<int> edge (frame->getLeft(), frame->getTop());

    if (getBounds().getPosition() - edge != *askedPlace)
        setTopLeftPosition (*askedPlace + edge);
}

void SideWindow::rememberPlace()
{
    if (placed && ! closing && isOnDesktop() && isVisible() && ! isMinimised() && getWidth() > 0)
    {
        auto shown = getBounds();

        if (auto* peer = getPeer())
            if (const auto frame = peer->getFrameSizeIfPresent())
                shown.translate (-frame->getLeft(), -frame->getTop());

        const auto bounds = shown.toString();

        if (bounds != settings.*place)
        {
            settings.*place = bounds;
            saveLater.startTimer (1000);
        }
    }
}
