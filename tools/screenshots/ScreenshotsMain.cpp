// ember_screenshots [output folder]
//
// Builds the editor on virtual ports with the simulated instrument, renders each of its six
// pages into page-N-before.png, connects as a user does (a click of the connect button) and
// renders each page again into page-N-after.png, then the store dialog over every page that
// stores named presets into store-dialog-N.png. The output folder is build/screenshots by
// default. Settings are kept in a temporary home folder, so the user's own stay untouched.

#include <cstdlib>
#include <dlfcn.h>
#include <iostream>

#include "pages/MainComponent.h"
#include "sim/SimulatedInstrument.h"

namespace
{
/** A JUCE application makes X errors non-fatal when it opens the display; this tool is not one,
    and a bare virtual display without a window manager produces harmless errors (the search box
    is a window of its own). */
void makeXErrorsNonFatal()
{
    using Handler = int (*) (void*, void*);
    using SetHandler = Handler (*) (Handler);

    if (auto* x11 = dlopen ("libX11.so.6", RTLD_NOW | RTLD_GLOBAL))
        if (auto* setHandler = reinterpret_cast<SetHandler> (dlsym (x11, "XSetErrorHandler")))
            setHandler ([] (void*, void*) { return 0; });
}

void pump (int milliseconds) { juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds); }

bool writePng (const juce::Image& image, const juce::File& file)
{
    juce::MemoryOutputStream data;
    return juce::PNGImageFormat().writeImageToStream (image, data)
           && file.replaceWithData (data.getData(), data.getDataSize());
}

bool renderPages (MainComponent& editor, const juce::File& folder, const juce::String& stage)
{
    bool written = true;

    for (int page = 0; page < MainComponent::numPages; ++page)
    {
        editor.getHeader().pageButtons[(size_t) page].setToggleState (true, juce::sendNotificationSync);
        pump (50);

        const auto file = folder.getChildFile ("page-" + juce::String (page) + "-" + stage + ".png");
        const auto image = editor.createComponentSnapshot (editor.getLocalBounds());

        if (writePng (image, file))
            std::cout << file.getFullPathName() << "\n";
        else
            written = (std::cerr << "could not write " << file.getFullPathName() << "\n", false);
    }

    editor.getHeader().pageButtons[0].setToggleState (true, juce::sendNotificationSync);
    return written;
}

/** The store dialog as a store flow shows it, over each page with a named store. */
bool renderStoreDialogs (MainComponent& editor, const juce::File& folder)
{
    auto& dialog = editor.getPresets().getStoreDialog();
    auto& image = editor.getDeviceImage();
    const auto category = editor.getSelection().currentEffectCategory;

    struct Shown
    {
        int page;
        PresetFileKind kind;
    };

    const Shown shown[] { { vibratoChorusPage, vibratoChorusKind },
                          { effectsPage, effectKind (category) },
                          { rotaryAmpPage, rotaryAmpKind },
                          { reverbPage, reverbKind },
                          { contactMapPage, contactMapKind } };

    // A store runs only over a custom preset: show the first one where the page chooses by a
    // global setting (the image only; nothing is sent).
    image.globalSettings[41] = 0;
    image.globalSettings[34] = 0;
    image.globalSettings[38] = 0;
    image.extendedSettings[DeviceCounts::contactMapSelectionByte] = 0;

    bool written = true;

    for (const auto& s : shown)
    {
        editor.getPage (s.page).refreshPage();
        editor.getHeader().pageButtons[(size_t) s.page].setToggleState (true, juce::sendNotificationSync);
        dialog.setDialogTexts (storeDialogTitleFor (s.kind), presetNamesOf (image, s.kind)[0]);
        dialog.setVisible (true);
        pump (50);

        const auto file = folder.getChildFile ("store-dialog-" + juce::String (s.page) + ".png");
        const auto picture = editor.createComponentSnapshot (editor.getLocalBounds());
        dialog.setVisible (false);

        if (writePng (picture, file))
            std::cout << file.getFullPathName() << "\n";
        else
            written = (std::cerr << "could not write " << file.getFullPathName() << "\n", false);
    }

    editor.getHeader().pageButtons[0].setToggleState (true, juce::sendNotificationSync);
    return written;
}

int run (const juce::File& folder)
{
    VirtualMidiPorts ports;
    SimulatedInstrument instrument (ports);
    MainComponent editor (ports);
    pump (100);

    if (! renderPages (editor, folder, "before"))
        return 1;

    editor.getHeader().connectButton.triggerClick();
    const auto giveUp = juce::Time::getMillisecondCounter() + 10000;

    while (! editor.getLinkState().connected && juce::Time::getMillisecondCounter() < giveUp)
        pump (10);

    if (! editor.getLinkState().connected)
    {
        std::cerr << "the editor did not connect to the simulated instrument\n";
        return 1;
    }

    instrument.waitUntilIdle();
    pump (200);
    return renderPages (editor, folder, "after") && renderStoreDialogs (editor, folder) ? 0 : 1;
}
} // namespace

int main (int argc, char** argv)
{
    const auto folder =
        juce::File::getCurrentWorkingDirectory().getChildFile (argc > 1 ? argv[1] : "build/screenshots");

    if (! folder.createDirectory())
    {
        std::cerr << "could not create " << folder.getFullPathName() << "\n";
        return 1;
    }

    const auto home = juce::File::createTempFile ("ember-screenshots-home");
    home.createDirectory();
    setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);

    makeXErrorsNonFatal();
    int result = 1;

    {
        juce::ScopedJuceInitialiser_GUI juce;
        result = run (folder);
    }

    home.deleteRecursively();
    return result;
}
