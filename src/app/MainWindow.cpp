#include "app/MainWindow.h"

#include "app/DesktopScreen.h"
#include "app/DesktopWindowName.h"
#include "app/KeyboardModifiers.h"

#include "editor/MainComponent.h"
#include "zoom/ZoomSteps.h"

namespace
{
const juce::Displays::Display* displayOf (const juce::Component& window)
{
    const auto& displays = juce::Desktop::getInstance().getDisplays();
    return window.isOnDesktop() ? displays.getDisplayForRect (window.getScreenBounds()) : displays.getPrimaryDisplay();
}

/** The desktop's own scale of the display (what a 2x desktop sets), apart from the zoom. */
double platformScaleOf (const juce::Displays::Display* display)
{
    return display != nullptr ? display->scale / (double) juce::Desktop::getInstance().getGlobalScaleFactor() : 1.0;
}

/** A window manager's frame before the window has one to measure: a title bar and thin edges. */
const juce::BorderSize<int> assumedFrame { 32, 4, 4, 4 };
} // namespace

juce::String buildWindowTitle (const juce::String& applicationName, const juce::String& version)
{
    return applicationName + " v" + version;
}

MainWindow::MainWindow (const juce::String& name, std::unique_ptr<MainComponent> content, const juce::String& version)
    : DocumentWindow (name,
                      juce::LookAndFeel::getDefaultLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId),
                      DocumentWindow::minimiseButton | DocumentWindow::closeButton,
                      false)
{
    setUsingNativeTitleBar (true);

    auto& zoom = content->getZoom();
    auto& editor = *content;
    layout = content->getLocalBounds();

    // With no control focused, keys come to the window: the commands take them there too.
    addKeyListener (content->getCommands().getManager().getKeyMappings());
    addKeyListener (&content->getZoomKeys());
    setContentOwned (content.release(), true);
    setResizable (false, false);
    keyboard = std::make_unique<KeyboardControl> (editor, *this);
    addKeyListener (&staleModifiers); // the window's first listener: before any key is taken
    editor.onQuitRequested = [this] { closeButtonPressed(); };

    zoom.largestFitting = [this] { return largestFittingStep(); };
    zoom.onChange = [this] (int percent) { applyZoom (percent); };
    const auto* gdkScale = std::getenv ("GDK_SCALE");
    setDesktopScale (
        zoom.start (ZoomSteps::desktopDefault (DesktopScreen::xResources(), gdkScale != nullptr ? gdkScale : "")));
    centreWithSize (getWidth(), getHeight());
    setName (buildWindowTitle (name, version));

    addToDesktop();
    writeDesktopWindowName (*this);
    const auto size = physicalSize();
    fixedSize = std::make_unique<FixedSizeHints> (*this, size.getWidth(), size.getHeight());
    setVisible (true);
}

MainWindow::~MainWindow()
{
    // Off the screen before the content goes: the content's look is the default one, and taking
    // it away from a window still on the desktop would make the framework re-create the window.
    removeFromDesktop();
    keyboard = nullptr;
    removeKeyListener (&staleModifiers);

    if (auto* editor = dynamic_cast<MainComponent*> (getContentComponent()))
    {
        editor->onQuitRequested = nullptr;
        removeKeyListener (&editor->getZoomKeys());
        editor->getZoom().onChange = nullptr;
        editor->getZoom().largestFitting = nullptr;
    }

    // Windows made after this one (a test's next editor) start from the layout's own size.
    juce::Desktop::getInstance().setGlobalScaleFactor (1.0f);
}

juce::Rectangle<int> MainWindow::physicalSize() const
{
    const auto global = juce::Desktop::getInstance().getGlobalScaleFactor();
    const auto platform = platformScaleOf (displayOf (*this));
    return { juce::roundToInt (juce::roundToInt ((float) getWidth() * global) * platform),
             juce::roundToInt (juce::roundToInt ((float) getHeight() * global) * platform) };
}

void MainWindow::setDesktopScale (int percent)
{
    const auto platform = platformScaleOf (displayOf (*this));
    juce::Desktop::getInstance().setGlobalScaleFactor ((float) (percent / 100.0 / platform));
}

void MainWindow::applyZoom (int percent)
{
    auto& desktop = juce::Desktop::getInstance();
    const auto oldGlobal = desktop.getGlobalScaleFactor();
    const auto topLeft = getScreenPosition().toFloat() * oldGlobal;

    setDesktopScale (percent);
    const auto global = desktop.getGlobalScaleFactor();
    const auto platform = platformScaleOf (displayOf (*this));
    const juce::Rectangle<int> physical (
        juce::roundToInt (juce::roundToInt ((float) layout.getWidth() * global) * platform),
        juce::roundToInt (juce::roundToInt ((float) layout.getHeight() * global) * platform));

    // The limits go first: a window manager holds a window to the limits it last read.
    if (fixedSize != nullptr)
        fixedSize->setSize (physical.getWidth(), physical.getHeight());

    // Where it stood, moved as little as it takes to keep it and its frame in the work area.
    const auto inside = keptInWorkArea (topLeft.roundToInt(), physical.getWidth(), physical.getHeight());

    setBounds (juce::roundToInt ((float) inside.x / global),
               juce::roundToInt ((float) inside.y / global),
               layout.getWidth(),
               layout.getHeight());

    if (auto* content = getContentComponent())
        content->setBounds (layout);
}

juce::Rectangle<int> MainWindow::physicalWorkArea() const
{
    const auto* display = displayOf (*this);
    auto area = DesktopScreen::workArea();

    if (area.isEmpty() && display != nullptr)
        area = (display->totalArea.toDouble() * display->scale).toNearestInt();

    return area;
}

juce::BorderSize<int> MainWindow::physicalFrame() const
{
    const auto platform = platformScaleOf (displayOf (*this));
    auto frame = assumedFrame;

    if (auto* peer = getPeer())
        if (const auto measured = peer->getFrameSizeIfPresent())
            frame = juce::BorderSize<int> (juce::roundToInt (measured->getTop() * platform),
                                           juce::roundToInt (measured->getLeft() * platform),
                                           juce::roundToInt (measured->getBottom() * platform),
                                           juce::roundToInt (measured->getRight() * platform));

    return frame;
}

juce::Point<int> MainWindow::keptInWorkArea (juce::Point<int> topLeft, int width, int height) const
{
    const auto area = physicalWorkArea();

    if (area.isEmpty())
        return topLeft;

    const auto frame = physicalFrame();
    const auto fit = [] (int position, int low, int high) { return juce::jmax (low, juce::jmin (position, high)); };
    return { fit (topLeft.x, area.getX() + frame.getLeft(), area.getRight() - frame.getRight() - width),
             fit (topLeft.y, area.getY() + frame.getTop(), area.getBottom() - frame.getBottom() - height) };
}

int MainWindow::largestFittingStep() const
{
    if (displayOf (*this) == nullptr)
        return ZoomSteps::largest;

    // The layout at 100 %: physical pixels per step follow from it.
    return ZoomSteps::largestFitting (physicalWorkArea(), physicalFrame(), layout.getWidth(), layout.getHeight());
}

void MainWindow::closeButtonPressed()
{
    if (mayClose() && onCloseAgreed != nullptr)
        onCloseAgreed();
}

bool MainWindow::mayClose()
{
    auto* editor = dynamic_cast<MainComponent*> (getContentComponent());
    return editor == nullptr || editor->askAboutUnstoredChanges();
}

void MainWindow::activeWindowStatusChanged()
{
    juce::DocumentWindow::activeWindowStatusChanged();

    staleModifiers.windowActivated (isActiveWindow());
}
