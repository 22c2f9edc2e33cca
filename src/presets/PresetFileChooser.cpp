#include "presets/PresetFileChooser.h"

namespace
{
juce::File runPlatformDialog (const PresetFileRequest& request)
{
    juce::FileChooser chooser (request.title, request.startDirectory, request.pattern, true);
    const auto chosen = request.saving ? chooser.browseForFileToSave (true) : chooser.browseForFileToOpen();
    return chosen ? chooser.getResult() : juce::File();
}

/** The browser's file name box: its one direct child that is a text editor. */
juce::TextEditor* fileNameBoxOf (juce::FileBrowserComponent& browser)
{
    for (auto* child : browser.getChildren())
        if (auto* editor = dynamic_cast<juce::TextEditor*> (child))
            return editor;

    return nullptr;
}

juce::File runOwnDialog (const PresetFileRequest& request)
{
    const auto flags = juce::FileBrowserComponent::canSelectFiles
                       | (request.saving ? juce::FileBrowserComponent::saveMode : juce::FileBrowserComponent::openMode);

    juce::WildcardFileFilter filter (request.pattern, "*", request.pattern);
    juce::FileBrowserComponent browser (flags, request.startDirectory, &filter, nullptr);

    // The browser takes a typed path with Return only as far as its folder; a second Return
    // would choose the file. Do both on the first, as the operating system's dialogs do.
    if (auto* nameBox = fileNameBoxOf (browser))
    {
        nameBox->onReturnKey = [&browser, nameBox, takeName = nameBox->onReturnKey]
        {
            const auto typed = nameBox->getText();
            const bool isPath = typed.containsChar (juce::File::getSeparatorChar())
                                && ! browser.getRoot().getChildFile (typed).isDirectory();
            takeName();

            if (isPath)
                takeName();
        };
    }

    juce::FileChooserDialogBox box (request.title, {}, browser, request.saving, juce::Colours::darkgrey, nullptr);

    if (box.show())
        return browser.getSelectedFile (0);

    return {};
}
} // namespace

juce::File choosePresetFile (const PresetFileRequest& request)
{
    if (juce::FileChooser::isPlatformDialogAvailable())
        return runPlatformDialog (request);

    return runOwnDialog (request);
}
