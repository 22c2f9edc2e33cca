#include "library/LibraryWindow.h"

namespace
{
const juce::Colour background (0xFF1E1F22);
} // namespace

LibraryWindow::LibraryWindow (LibraryHost& host,
                              EditHistory& history,
                              EditorSettings& s,
                              LibraryComponent::Folders folders,
                              juce::Rectangle<int> editorWindow)
    : SideWindow ("Library", background, s, &EditorSettings::libraryWindowBounds)
{
    library = new LibraryComponent (host, history, std::move (folders));
    setUsingNativeTitleBar (true);
    setContentOwned (library, true);
    setResizable (true, false);
    setResizeLimits (560, 300, 4000, 3000);
    placeAndShow ({ 820, 520 }, editorWindow);
    library->getTable().grabKeyboardFocus();
}

LibraryWindow::~LibraryWindow() = default;

void LibraryWindow::closeButtonPressed()
{
    // What the run loaded stays, one step; the place is written as the window goes.
    library->endAudition();
    SideWindow::closeButtonPressed();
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
