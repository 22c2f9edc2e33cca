#pragma once

// The editor program started as a user starts it, on a desktop of its own (a fresh Xvfb display
// with openbox), with a home folder of its own; the window manager's view of its windows read
// with the X tools, and keys pressed through the window manager.

#include "support/DesktopSession.h"
#include "support/EditorFixture.h"

namespace test
{
/** The editor program beside the test executable's build folder; none if it was not built. */
inline juce::File editorProgram()
{
    const auto build =
        juce::File::getSpecialLocation (juce::File::currentExecutableFile).getParentDirectory().getParentDirectory();
    auto found = build.getChildFile ("TavelleEmberEditor_artefacts")
                     .findChildFiles (juce::File::findFiles, true, "Tavelle Ember Editor");
    return found.isEmpty() ? juce::File() : found.getFirst();
}

class EditorDesktopTest : public ::testing::Test
{
protected:
    static inline const juce::String editorTitle = "Tavelle Ember Editor v1.02";

    /** screen: Xvfb's "WIDTHxHEIGHTxDEPTH". */
    explicit EditorDesktopTest (juce::String screen)
        : desktop (std::move (screen))
    {
    }

    void SetUp() override
    {
        ASSERT_TRUE (editorProgram().existsAsFile()) << "build the editor first";
        ASSERT_TRUE (desktop.isRunning()) << desktop.getProblem();
    }

    /** Starts the editor and waits until the window manager has framed it. */
    juce::String start()
    {
        program =
            std::make_unique<Process> (juce::StringArray { editorProgram().getFullPathName() }, desktop.environment());
        EXPECT_TRUE (program->started());
        return framed (desktop.waitForWindow (editorTitle));
    }

    /** Waits until the window manager has put its frame around the window. */
    juce::String framed (const juce::String& window)
    {
        EXPECT_TRUE (window.isNotEmpty());
        EXPECT_TRUE (waitFor (
            [&] {
                return desktop.x ({ "xprop", "-id", window, "_NET_FRAME_EXTENTS" }).contains ("=");
            },
            20000));
        return window;
    }

    /** Activates the window through the window manager, then presses the keys in it. */
    void press (const juce::String& window, const juce::String& keys)
    {
        desktop.x ({ "xdotool", "windowactivate", "--sync", window });
        desktop.x ({ "xdotool", "key", "--clearmodifiers", keys });
    }

    /** The window's place on the screen without its frame. */
    juce::Rectangle<int> boundsOf (const juce::String& window) const
    {
        const auto text = desktop.x ({ "xwininfo", "-id", window });
        const auto value = [&] (const char* name)
        {
            return text.fromFirstOccurrenceOf (name, false, false)
                .upToFirstOccurrenceOf ("\n", false, false)
                .trim()
                .getIntValue();
        };
        return { value ("Absolute upper-left X:"),
                 value ("Absolute upper-left Y:"),
                 value ("Width:"),
                 value ("Height:") };
    }

    /** The same with the window manager's frame around it. */
    juce::Rectangle<int> framedBoundsOf (const juce::String& window) const
    {
        // "_NET_FRAME_EXTENTS(CARDINAL) = left, right, top, bottom"
        juce::StringArray extents;
        extents.addTokens (
            desktop.x ({ "xprop", "-id", window, "_NET_FRAME_EXTENTS" }).fromFirstOccurrenceOf ("=", false, false),
            ",",
            {});
        const auto e = [&] (int i) { return extents[i].trim().getIntValue(); };
        const auto b = boundsOf (window);
        return { b.getX() - e (0), b.getY() - e (2), b.getWidth() + e (0) + e (1), b.getHeight() + e (2) + e (3) };
    }

    juce::String settingsText() const
    {
        return home.folder.getChildFile (".config/Tavelle Ember/Tavelle Ember.settings").loadFileAsString();
    }

    TemporaryHome home; // the editor inherits HOME
    DesktopSession desktop;
    std::unique_ptr<Process> program;
};
} // namespace test
