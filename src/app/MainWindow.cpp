#include "app/MainWindow.h"

#include "app/DesktopWindowName.h"

#include "pages/MainComponent.h"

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

    // With no control focused, keys come to the window: the commands take them there too.
    addKeyListener (content->getCommands().getManager().getKeyMappings());
    setContentOwned (content.release(), true);
    setResizable (false, false);
    centreWithSize (getWidth(), getHeight());
    setName (buildWindowTitle (name, version));

    addToDesktop();
    writeDesktopWindowName (*this);
    fixedSize = std::make_unique<FixedSizeHints> (*this, getWidth(), getHeight());
    setVisible (true);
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
