// The editor and the demo program started as a user starts them, each on a fresh display with
// a window manager (openbox): the window's size and title, what the window manager lets a user
// do with it, closing it through the window manager, and connecting with a click.

#include "support/DesktopSession.h"
#include "support/EditorFixture.h"
#include "support/ScreenGrab.h"

namespace
{
struct Program
{
    const char* artefacts;
    const char* fileName;
};

const Program editorProgram { "TavelleEmberEditor_artefacts", "Tavelle Ember Editor" };
const Program demoProgram { "TavelleEmberEditorDemo_artefacts", "Tavelle Ember Editor Demo" };

/** The program's name in the test listing and in failure messages. */
void PrintTo (const Program& program, std::ostream* out) { *out << program.fileName; }

const juce::String windowTitle = "Tavelle Ember Editor v1.02";

/** The class that the menu entry ties its windows to, as the package installs it. */
juce::String startupWindowClass()
{
    const auto entry = juce::File (EMBER_SOURCE_DIR).getChildFile ("packaging/tavelle-ember-editor.desktop");
    juce::StringArray lines;
    lines.addLines (entry.loadFileAsString());

    for (const auto& line : lines)
        if (line.startsWith ("StartupWMClass="))
            return line.fromFirstOccurrenceOf ("=", false, false);

    return {};
}

/** The program as the build made it, beside the tests' own build folder. */
juce::File programFile (const Program& program)
{
    const auto build =
        juce::File::getSpecialLocation (juce::File::currentExecutableFile).getParentDirectory().getParentDirectory();
    auto found = build.getChildFile (program.artefacts).findChildFiles (juce::File::findFiles, true, program.fileName);
    std::sort (found.begin(),
               found.end(),
               [] (const juce::File& a, const juce::File& b)
               { return a.getLastModificationTime() > b.getLastModificationTime(); });
    return found.isEmpty() ? juce::File() : found.getFirst();
}

class EditorWindowTest : public ::testing::TestWithParam<Program>
{
protected:
    void SetUp() override
    {
        executable = programFile (GetParam());
        ASSERT_TRUE (executable.existsAsFile()) << "build the program first: " << GetParam().fileName;
        ASSERT_TRUE (desktop.isRunning()) << desktop.getProblem();
    }

    /** Starts the program on the desktop and waits for its window; the window's id. */
    juce::String start (juce::StringArray arguments = {})
    {
        arguments.insert (0, executable.getFullPathName());
        program = std::make_unique<test::Process> (arguments, desktop.environment());
        EXPECT_TRUE (program->started());
        auto window = desktop.waitForWindow (windowTitle);

        // Managed: the window manager has framed it, said how large the frame is, and placed it.
        EXPECT_TRUE (test::waitFor (
            [&] {
                return desktop.x ({ "xprop", "-id", window, "_NET_FRAME_EXTENTS" }).contains ("=");
            },
            20000));
        EXPECT_TRUE (test::waitFor (
            [&]
            {
                const auto before = desktop.x ({ "xdotool", "getwindowgeometry", window });
                juce::Thread::sleep (300);
                return desktop.x ({ "xdotool", "getwindowgeometry", window }) == before;
            },
            20000));
        return window;
    }

    /** Asks the window manager to close the window, as Alt+F4 does, and waits for the program to
        end. On a busy machine the key can reach the desktop before the window manager has made the
        window the active one, and is then lost: as a player would, it is pressed again. */
    int closeThroughTheWindowManager (const juce::String& window)
    {
        for (int attempt = 0; attempt < 3; ++attempt)
        {
            desktop.x ({ "xdotool", "windowactivate", "--sync", window });
            desktop.x ({ "xdotool", "key", "--clearmodifiers", "alt+F4" });

            if (const auto status = program->waitForExit (10000); status != -1)
                return status;
        }

        return -1;
    }

    test::TemporaryHome home; // the programs inherit HOME
    test::DesktopSession desktop;
    juce::File executable;
    std::unique_ptr<test::Process> program;
};
} // namespace

TEST_P (EditorWindowTest, FirstStartIsFixedAtItsSizeWithItsTitleAndClosesThroughTheWindowManager)
{
    const auto window = start();
    ASSERT_TRUE (window.isNotEmpty());

    // Whatever the window manager made of the first hints the framework wrote, and once it has
    // read any later ones.
    juce::Thread::sleep (1000);
    EXPECT_EQ (desktop.sizeOf (window), "1024x715");

    const auto hints = desktop.x ({ "xprop", "-id", window, "WM_NORMAL_HINTS" });
    EXPECT_TRUE (hints.contains ("program specified minimum size: 1024 by 715")) << hints;
    EXPECT_TRUE (hints.contains ("program specified maximum size: 1024 by 715")) << hints;
    EXPECT_TRUE (desktop.x ({ "xprop", "-id", window, "WM_NAME" }).contains ("= \"" + windowTitle + "\""));

    // Task bars and `wmctrl -l` read the UTF-8 name; docks tie the window to the menu entry by its
    // class, which both programs share with the editor's entry.
    const auto netName = desktop.x ({ "xprop", "-id", window, "_NET_WM_NAME" });
    EXPECT_TRUE (netName.contains ("_NET_WM_NAME(UTF8_STRING) = \"" + windowTitle + "\"")) << netName;
    const auto windowClass = startupWindowClass();
    ASSERT_TRUE (windowClass.isNotEmpty());
    const auto classProperty = desktop.x ({ "xprop", "-id", window, "WM_CLASS" });
    EXPECT_TRUE (classProperty.contains ("= \"" + windowClass + "\", \"" + windowClass + "\"")) << classProperty;

    // A request for another size goes to the window manager, which keeps the window as it is.
    desktop.x ({ "xdotool", "windowsize", window, "600", "400" });
    juce::Thread::sleep (500);
    EXPECT_EQ (desktop.sizeOf (window), "1024x715");

    EXPECT_EQ (closeThroughTheWindowManager (window), 0);
    EXPECT_TRUE (home.folder.getChildFile (".config/Tavelle Ember/Tavelle Ember.settings").existsAsFile());
}

INSTANTIATE_TEST_SUITE_P (WindowManager,
                          EditorWindowTest,
                          ::testing::Values (editorProgram, demoProgram),
                          [] (const auto& info)
                          { return info.param.artefacts == editorProgram.artefacts ? "Editor" : "Demo"; });

class DemoWindowTest : public EditorWindowTest
{
};

TEST_P (DemoWindowTest, ConnectsToItsInstrumentWithAClickOnTheConnectButton)
{
    juce::TemporaryFile log;
    const auto window = start ({ "--log", log.getFile().getFullPathName() });
    ASSERT_TRUE (window.isNotEmpty());

    desktop.x ({ "xdotool", "windowactivate", "--sync", window });
    desktop.x ({ "xdotool", "mousemove", "--window", window, "--sync", "900", "20", "click", "1" });

    // Connected: the dump has ended and the keep-alive asks for the version again 2.5 s later.
    const auto versionRequests = [&]
    {
        return log.getFile()
            .loadFileAsString()
            .replace ("tx F0 7D 1E 01 00 00 00 01 F7", "@")
            .retainCharacters ("@")
            .length();
    };
    EXPECT_TRUE (test::waitFor ([&] { return versionRequests() >= 2; }, 30000)) << log.getFile().loadFileAsString();
    EXPECT_TRUE (log.getFile().loadFileAsString().contains (" tx F0 7D 1E 38 00 00 00 00 F7"));

    EXPECT_EQ (closeThroughTheWindowManager (window), 0);
    EXPECT_TRUE (home.folder.getChildFile (".config/Tavelle Ember/Tavelle Ember.settings")
                     .loadFileAsString()
                     .contains ("name=\"MidiInputIndex\" val=\"0\""));
}

TEST_P (DemoWindowTest, NothingOfTheSearchBoxStaysOnTheWindowAfterConnecting)
{
    juce::TemporaryFile log;
    const auto window = start ({ "--log", log.getFile().getFullPathName() });
    ASSERT_TRUE (window.isNotEmpty());
    desktop.x ({ "xdotool", "windowactivate", "--sync", window });

    // The page shows nothing black but a few pixels of its pictures; the box's unpainted area
    // is tens of thousands.
    const auto blackPixelsShown = [&]
    {
        const auto shown =
            test::grabWindow (desktop.environment()["DISPLAY"], (unsigned long) window.getLargeIntValue(), 1024, 715);
        EXPECT_TRUE (shown.isValid());
        return test::countBlackPixels (shown);
    };

    const auto dumpsAcknowledged = [&] {
        return log.getFile()
            .loadFileAsString()
            .replace ("rx F0 7D 1E 00 00 38 F7", "@")
            .retainCharacters ("@")
            .length();
    };

    // A pointer already in place makes xdotool's --sync wait in vain: each click lands a pixel
    // away from the one before.
    int clicks = 0;
    const auto clickConnect = [&]
    {
        const auto x = juce::String (900 + (++clicks % 2));
        desktop.x ({ "xdotool", "mousemove", "--window", window, "--sync", x, "20", "click", "1" });
    };

    for (int round = 1; round <= 4; ++round)
    {
        SCOPED_TRACE ("connect " + juce::String (round));
        clickConnect();
        ASSERT_TRUE (test::waitFor ([&] { return dumpsAcknowledged() >= round; }, 20000))
            << log.getFile().loadFileAsString();
        // The box closes and the window paints: on a busy machine that may take a while, and only
        // a box whose area is never painted again makes the wait run out.
        const auto repainted = [&] { return blackPixelsShown() < 2000; };
        EXPECT_TRUE (test::waitFor (repainted, 10000)) << blackPixelsShown() << " black pixels";

        clickConnect();
        EXPECT_TRUE (test::waitFor (repainted, 10000)) << blackPixelsShown() << " black pixels";
    }

    EXPECT_EQ (closeThroughTheWindowManager (window), 0);
}

INSTANTIATE_TEST_SUITE_P (WindowManager,
                          DemoWindowTest,
                          ::testing::Values (demoProgram),
                          [] (const auto&) { return "Demo"; });

//==============================================================================
namespace
{
class NoDisplayTest : public ::testing::TestWithParam<Program>
{
};
} // namespace

TEST_P (NoDisplayTest, WithoutADisplayTheProgramSaysSoAndExitsWithAFailure)
{
    const auto executable = programFile (GetParam());
    ASSERT_TRUE (executable.existsAsFile()) << "build the program first: " << GetParam().fileName;

    test::TemporaryHome home;

    // Started over ssh without X forwarding, and with a display that is not there.
    for (const auto& display :
         { juce::StringArray { "env", "-u", "DISPLAY" }, juce::StringArray { "env", "DISPLAY=:9876" } })
    {
        SCOPED_TRACE (display.joinIntoString (" "));
        auto command = display;
        command.add (executable.getFullPathName());

        juce::ChildProcess program;
        ASSERT_TRUE (program.start (command, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr));
        const auto output = program.readAllProcessOutput();
        ASSERT_TRUE (program.waitForProcessToFinish (30000));

        EXPECT_NE (program.getExitCode(), 0u);
        EXPECT_TRUE (output.contains ("no display could be opened")) << output;
        EXPECT_TRUE (output.contains ("xvfb-run")) << output;
    }
}

INSTANTIATE_TEST_SUITE_P (WindowManager,
                          NoDisplayTest,
                          ::testing::Values (editorProgram, demoProgram),
                          [] (const auto& info)
                          { return info.param.artefacts == editorProgram.artefacts ? "Editor" : "Demo"; });
