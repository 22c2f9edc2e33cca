#include "controls/PresetFileChooser.h"

namespace
{
/** Where the dialog starts: the folder, or the suggested file inside it. */
juce::File initialFileOf (const PresetFileRequest& request)
{
    return request.saving && request.fileName.isNotEmpty() ? request.startDirectory.getChildFile (request.fileName)
                                                           : request.startDirectory;
}

juce::File runPlatformDialog (const PresetFileRequest& request)
{
    juce::FileChooser chooser (request.title, initialFileOf (request), request.pattern, true);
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
    juce::FileBrowserComponent browser (flags, initialFileOf (request), &filter, nullptr);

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

    // Typing goes to the name field from the start. The window passes the focus it is given
    // (now, and again whenever the window manager activates it) to its first component in focus
    // order, which the field is made to be; the field selects its text as it gains the focus,
    // so typing replaces the suggested name.
    auto* nameBox = fileNameBoxOf (browser);

    if (nameBox != nullptr)
    {
        nameBox->setExplicitFocusOrder (1);
        box.setWantsKeyboardFocus (false);
    }

    // What FileChooserDialogBox::show does, with the field focused once the box is up.
    box.centreWithSize (600, 500);
    box.enterModalState (true);

    if (nameBox != nullptr && ! nameBox->hasKeyboardFocus (false))
        nameBox->grabKeyboardFocus();

    const bool chosen = box.runModalLoop() != 0;
    box.setVisible (false);

    return chosen ? browser.getSelectedFile (0) : juce::File();
}
} // namespace

juce::File choosePresetFile (const PresetFileRequest& request)
{
    if (juce::FileChooser::isPlatformDialogAvailable())
        return runPlatformDialog (request);

    return runOwnDialog (request);
}

juce::File existingFolderFor (const juce::File& wanted, const juce::File& defaultFolder)
{
    if (wanted.isDirectory())
        return wanted;

    if (wanted == defaultFolder && wanted.createDirectory().wasOk() && wanted.isDirectory())
        return wanted;

    // A folder that has gone (a moved drive, a deleted folder): the nearest one above it.
    for (auto folder = wanted.getParentDirectory();; folder = folder.getParentDirectory())
    {
        if (folder.isDirectory())
            return folder;

        if (folder == folder.getParentDirectory())
            return juce::File::getSpecialLocation (juce::File::userHomeDirectory);
    }
}
