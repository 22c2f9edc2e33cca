// The settings file's round trip through MainComponent's life, with HOME pointed at a
// temporary folder so that nothing of the real user's settings is touched.

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include "app/MainWindow.h"
#include "commands/EditorCommandIds.h"
#include "editor/MainComponent.h"
#include "monitor/MonitorWindow.h"
#include "support/EditorFixture.h"

namespace
{
// Adds to the shared temporary home the settings file's path and two ways to plant that file
// before a MainComponent is made. Declare the home ahead of any component in the same scope: the
// component reads the file as it is built and writes it as it is destroyed, so the home has to
// outlive it.
class TemporaryHome : public test::TemporaryHome
{
public:
    juce::File settingsFile() const { return folder.getChildFile (".config/Tavelle Ember/Tavelle Ember.settings"); }

    // For text that survives a trip through juce::String. ASSERT_TRUE needs a function returning
    // void, and on failure it leaves this helper alone: the calling test carries on.
    void writeSettings (const juce::String& text) const
    {
        // The file cannot be written until its folder is there; createDirectory makes missing
        // parents too, and succeeds when the folder already exists.
        settingsFile().getParentDirectory().createDirectory();
        ASSERT_TRUE (settingsFile().replaceWithText (text));
    }

    // Writes the bytes exactly as given, for files that are not valid UTF-8 or that hold null
    // bytes; the length comes from the string's size, not from a terminator.
    void writeSettingsBytes (const std::string& bytes) const
    {
        settingsFile().getParentDirectory().createDirectory();
        ASSERT_TRUE (settingsFile().replaceWithData (bytes.data(), bytes.size()));
    }
};

/** Ends the test process when the scope is not left in time: a load that stalls would
    otherwise hold the whole suite until its time limit. */
class Deadline
{
public:
    // Starts the watching thread at once, so the time runs from the declaration to the end of the
    // enclosing scope.
    Deadline (std::chrono::seconds limit, std::string what)
        : watcher (
            [this, limit, what]
            {
                std::unique_lock lock (mutex);
                // The predicate covers spurious wake-ups and a scope that ended before the thread
                // got this far: done is then already true and the wait returns straight away. The
                // result is false when the limit passes with done still false.
                if (! finished.wait_for (lock, limit, [this] { return done; }))
                {
                    std::fprintf (stderr, "%s did not return in time\n", what.c_str());
                    // The main thread is stuck at this point, so the process ends without running
                    // destructors or exit handlers, which could wait for it.
                    std::_Exit (1);
                }
            })
    {
    }

    ~Deadline()
    {
        {
            // Setting done under the mutex keeps the change from falling between the watcher's
            // look at the predicate and its going to sleep, where the notification would be lost.
            std::lock_guard lock (mutex);
            done = true;
        }
        finished.notify_one();
        // Destroying a thread that is still joinable terminates the program, and the watcher uses
        // the members above until it returns.
        watcher.join();
    }

private:
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    // Declared last because members are built in this order: the thread uses the mutex, the
    // condition and the flag as soon as it starts.
    std::thread watcher;
};

juce::File defaultPresetFolder (const TemporaryHome& home)
{
    // With no user-dirs file the documents folder is ~/Documents.
    return home.folder.getChildFile ("Documents/Tavelle Ember/Presets");
}
} // namespace

// With no settings file in the fresh home, both indexes read -1 and the preset folder falls back
// to the one under the documents folder.
TEST (Settings, FirstRunGivesDefaults)
{
    TemporaryHome home;
    MainComponent component;

    EXPECT_EQ (component.getSettings().midiInputIndex, -1);
    EXPECT_EQ (component.getSettings().midiOutputIndex, -1);
    EXPECT_EQ (component.getSettings().currentDirectory, defaultPresetFolder (home));
    EXPECT_TRUE (component.getSettings().currentDirectory.getFullPathName().endsWith ("/Tavelle Ember/Presets"));
    EXPECT_EQ (component.getSettings().getSettingsFile(), home.settingsFile());
}

TEST (Settings, ClosingWritesTheFileAndTheNextStartReadsIt)
{
    TemporaryHome home;
    // A folder name may end in a space.
    auto presets = home.folder.getChildFile ("My Presets ");

    {
        // Nothing here saves explicitly: the component's destructor, at the end of this block,
        // writes the file that the rest of the test examines.
        MainComponent component;
        component.getSettings().midiInputIndex = 3;
        component.getSettings().midiOutputIndex = 4;
        component.getSettings().currentDirectory = presets;
    }

    ASSERT_TRUE (home.settingsFile().existsAsFile());
    auto xml = juce::parseXML (home.settingsFile());
    ASSERT_NE (xml, nullptr);
    EXPECT_TRUE (xml->hasTagName ("PROPERTIES"));

    MainComponent again;
    EXPECT_EQ (again.getSettings().midiInputIndex, 3);
    EXPECT_EQ (again.getSettings().midiOutputIndex, 4);
    // The paths are compared in full, so losing the trailing space of "My Presets " on the way out
    // or back in would fail here.
    EXPECT_EQ (again.getSettings().currentDirectory, presets);
}

TEST (Settings, KeysAreMatchedWithoutRegardToLetterCase)
{
    TemporaryHome home;
    home.writeSettings (R"(<?xml version="1.0" encoding="UTF-8"?>
<PROPERTIES>
  <VALUE name="MIDIINPUTINDEX" val="7"/>
  <VALUE name="midioutputindex" val="2"/>
  <VALUE name="currentdirectory" val="/tmp/some presets"/>
</PROPERTIES>)");

    MainComponent component;
    EXPECT_EQ (component.getSettings().midiInputIndex, 7);
    EXPECT_EQ (component.getSettings().midiOutputIndex, 2);
    EXPECT_EQ (component.getSettings().currentDirectory, juce::File ("/tmp/some presets"));
}

// A file that is not well-formed supplies nothing: the truncated row holds a complete
// MidiInputIndex of 5, yet -1 is expected. In a well-formed file the values stand or fall one by
// one: the last row yields 9 for the input while its empty output gives -1. A number must be
// whole, so "1.5x" is not read as 1.
TEST (Settings, BadFilesGiveDefaultsForWhatTheyCannotSupply)
{
    struct Case
    {
        const char* description;
        const char* text;
        int expectedInput;
        int expectedOutput;
    };

    const Case cases[] {
        { "empty", "", -1, -1 },
        { "not XML", "this is not a settings file \x01\x02", -1, -1 },
        { "truncated",
          R"(<?xml version="1.0"?><PROPERTIES><VALUE name="MidiInputIndex" val="5"/><VALUE name="Midi)",
          -1,
          -1 },
        { "wrong types",
          R"(<PROPERTIES><VALUE name="MidiInputIndex" val="abc"/><VALUE name="MidiOutputIndex" val="1.5x"/><VALUE name="CurrentDirectory" val="relative/path"/></PROPERTIES>)",
          -1,
          -1 },
        { "one good key",
          R"(<PROPERTIES><VALUE name="MidiInputIndex" val="9"/><VALUE name="MidiOutputIndex" val=""/></PROPERTIES>)",
          9,
          -1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.description);
        TemporaryHome home;
        home.writeSettings (c.text);

        MainComponent component;
        EXPECT_EQ (component.getSettings().midiInputIndex, c.expectedInput);
        EXPECT_EQ (component.getSettings().midiOutputIndex, c.expectedOutput);
        EXPECT_EQ (component.getSettings().currentDirectory, defaultPresetFolder (home));
    }
}

TEST (Settings, DamagedFilesLoadAtOnceWithDefaults)
{
    using namespace std::string_literals;

    struct Case
    {
        const char* description;
        // A std::string, since a plain character pointer would end at the first null: the binary
        // row is eight bytes long, of which only "PROP" would be left.
        std::string bytes;
        int expectedInput;
    };

    // The first row's literal is split in two so that its question marks and the bracket after
    // them cannot be taken for a trigraph.
    const Case cases[] {
        // The framework's XML reader loops for ever on the first and reads past its buffer on the second.
        { "unterminated declaration",
          "<PROPERTIES><?"
          "?>U"s,
          -1 },
        { "byte FF after the root tag", "<PROPERTIES>\xFF"s, -1 },
        // The framework's binary properties format with a count of 0x80000000.
        { "binary format", "PROP\x00\x00\x00\x80"s, -1 },
        // juce::File loops for ever on this folder; the index beside it still counts.
        { "folder that is not UTF-8",
          "<PROPERTIES><VALUE name=\"MidiInputIndex\" val=\"3\"/>"
          "<VALUE name=\"CurrentDirectory\" val=\"\x2F\xFF\x2F\x2F\"/></PROPERTIES>"s,
          3 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.description);
        TemporaryHome home;
        home.writeSettingsBytes (c.bytes);

        // Declared before the component, so the limit covers its construction, the checks and its
        // destruction, including the writing of the file.
        Deadline deadline (std::chrono::seconds (20), std::string ("Starting with a file of ") + c.description);
        MainComponent component;
        EXPECT_EQ (component.getSettings().midiInputIndex, c.expectedInput);
        EXPECT_EQ (component.getSettings().midiOutputIndex, -1);
        EXPECT_EQ (component.getSettings().currentDirectory, defaultPresetFolder (home));
    }
}

// The value goes into the XML as it stands, so "&#9;" and "&#127;" become a tab and a delete
// character once parsed. C3 A9 is a valid two-byte letter, while C0 AF is an overlong form of "/"
// and not valid UTF-8. "~/" is accepted, another user's "~other" is not.
TEST (Settings, FolderPathsAreCheckedBeforeUse)
{
    struct Case
    {
        const char* value;
        bool used;
    };

    const Case cases[] {
        { "/home/player/My Presets", true }, { "  /tmp/trimmed", true },
        { "/tmp/ends in space ", true },     { "~/Presets", true },
        { "/tmp/caf\xC3\xA9", true },        { "presets/relative", false },
        { "~other/Presets", false },         { "/tmp/over\xC0\xAFlong", false },
        { "/tmp/tab&#9;inside", false },     { "/tmp/escape&#127;", false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.value);
        TemporaryHome home;
        home.writeSettingsBytes (std::string ("<PROPERTIES><VALUE name=\"CurrentDirectory\" val=\"") + c.value
                                 + "\"/></PROPERTIES>");

        MainComponent component;
        // Leading spaces are dropped and trailing ones kept: "  /tmp/trimmed" gives /tmp/trimmed,
        // but "/tmp/ends in space " keeps its last space. juce::File spells out "~" from HOME, so
        // this must be worked out while the row's home is in place.
        const auto expected =
            c.used ? juce::File (juce::String::fromUTF8 (c.value).trimStart()) : defaultPresetFolder (home);
        EXPECT_EQ (component.getSettings().currentDirectory, expected);
    }

    TemporaryHome home;
    // 5001 bytes with the slash, beyond the 4096 that Linux allows for a path.
    const auto longPath = "/" + std::string (5000, 'a');
    home.writeSettingsBytes ("<PROPERTIES><VALUE name=\"CurrentDirectory\" val=\"" + longPath + "\"/></PROPERTIES>");
    MainComponent component;
    EXPECT_EQ (component.getSettings().currentDirectory, defaultPresetFolder (home));
}

TEST (Settings, FilesOfTheFrameworksStoreRoundTrip)
{
    TemporaryHome home;

    juce::PropertiesFile::Options options;
    options.applicationName = "Tavelle Ember";
    options.filenameSuffix = "settings";
    options.folderName = ".config/Tavelle Ember";
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    // Lets the reread below find "MidiOutputIndex" whatever letter case the name has in the file.
    options.ignoreCaseOfKeyNames = true;
    // Both sides must mean the same file, or the rest of the test would compare two unrelated
    // ones.
    ASSERT_EQ (options.getDefaultFile(), home.settingsFile());

    const juce::String awkwardFolder ("/tmp/a & \"b\" 'c' > d");
    {
        juce::PropertiesFile written (options);
        written.setValue ("MidiInputIndex", 5);
        written.setValue ("midioutputindex", 6);
        written.setValue ("CurrentDirectory", awkwardFolder);
        // A key the editor does not know; it has to survive the editor's own writing of the file.
        written.setValue ("SomethingElse", "kept");
        ASSERT_TRUE (written.saveIfNeeded());
    }

    {
        MainComponent component;
        EXPECT_EQ (component.getSettings().midiInputIndex, 5);
        EXPECT_EQ (component.getSettings().midiOutputIndex, 6);
        EXPECT_EQ (component.getSettings().currentDirectory, juce::File (awkwardFolder));
        component.getSettings().midiInputIndex = 7;
    }

    juce::PropertiesFile reread (options);
    EXPECT_EQ (reread.getIntValue ("MidiInputIndex"), 7);
    EXPECT_EQ (reread.getIntValue ("MidiOutputIndex"), 6);
    EXPECT_EQ (reread.getValue ("CurrentDirectory"), awkwardFolder);
    EXPECT_EQ (reread.getValue ("SomethingElse"), "kept");
    EXPECT_EQ (reread.getValue ("CheckAfterStoring"), "1");
    EXPECT_EQ (reread.getValue ("ReconnectAutomatically"), "1");
    // The four keys written above, plus the two the editor adds: CheckAfterStoring and
    // ReconnectAutomatically.
    EXPECT_EQ (reread.getAllProperties().size(), 6);
}

// No fixed value is expected for the folder or the window bounds: whatever the first start makes
// of the file, a second start must make the same of what the first wrote back.
TEST (Settings, WhatOneStartTakesFromAHandEditedFileTheNextReadsAlike)
{
    using namespace std::string_literals;

    const auto entry = [] (const std::string& name, const std::string& value)
    { return "<VALUE name=\"" + name + "\" val=\"" + value + "\"/>"; };

    std::string eAcute;

    // 20000 letters take 40000 bytes here and 120000 once written as references. The window place
    // below cuts at 24000 bytes, an even number, so no letter is split.
    for (int i = 0; i < 20000; ++i)
        eAcute += "\xC3\xA9";

    struct Case
    {
        const char* description;
        std::string values;
    };

    const Case cases[] {
        // Fits as written, not once "~" is spelled out as the home folder.
        { "folder under ~ near the longest path", entry ("CurrentDirectory", "~/" + std::string (4090, 'p')) },
        { "folder under ~", entry ("CurrentDirectory", "~/Presets") },
        { "folder of letters beyond ASCII", entry ("CurrentDirectory", "/" + std::string (2047, 'x') + "\xC3\xA9") },
        // Each letter beyond ASCII is written as a character reference: six bytes for two.
        { "long note of another program", entry ("Notes", eAcute) },
        { "window place that is no place", entry ("MidiMonitorBounds", eAcute.substr (0, 24000)) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.description);
        TemporaryHome home;
        home.writeSettingsBytes ("<PROPERTIES>" + entry ("MidiInputIndex", "3") + c.values + "</PROPERTIES>");

        // Kept outside the block so that the first component is gone, and its file written, before
        // the second one reads.
        juce::File firstFolder;
        juce::String firstBounds;

        {
            MainComponent first;
            firstFolder = first.getSettings().currentDirectory;
            firstBounds = first.getSettings().monitorWindowBounds;
            EXPECT_EQ (first.getSettings().midiInputIndex, 3);
        }

        MainComponent second;
        EXPECT_EQ (second.getSettings().midiInputIndex, 3);
        EXPECT_EQ (second.getSettings().currentDirectory, firstFolder);
        EXPECT_EQ (second.getSettings().monitorWindowBounds, firstBounds);
    }
}

// The failed save is silent: the editor still starts at its full width and closes, and the index
// of 1 is simply lost, so the next start reads -1.
TEST (Settings, AnUnwritableFileCostsNothingElse)
{
    TemporaryHome home;
    // A plain file where the settings folder should be: the folder can never be created.
    ASSERT_TRUE (home.folder.getChildFile (".config").replaceWithText ("in the way"));

    {
        MainComponent component;
        component.getSettings().midiInputIndex = 1;
        EXPECT_EQ (component.getWidth(), 1024);
    }

    MainComponent again;
    EXPECT_EQ (again.getSettings().midiInputIndex, -1);
}

TEST (MainWindowShell, TitleSizeAndButtons)
{
    TemporaryHome home;
    EXPECT_EQ (buildWindowTitle ("Tavelle Ember Editor", "1.02"), "Tavelle Ember Editor v1.02");

    MainWindow window ("Tavelle Ember Editor", std::make_unique<MainComponent>(), "1.02");
    EXPECT_EQ (window.getName(), "Tavelle Ember Editor v1.02");
    EXPECT_FALSE (window.isResizable());
    EXPECT_EQ (window.getContentComponent()->getWidth(), 1024);
    EXPECT_EQ (window.getContentComponent()->getHeight(), 715);
    // The style is a set of bits, so a zero result means that the button is absent.
    EXPECT_EQ (window.getDesktopWindowStyleFlags() & juce::ComponentPeer::windowHasMaximiseButton, 0);
    EXPECT_NE (window.getDesktopWindowStyleFlags() & juce::ComponentPeer::windowHasMinimiseButton, 0);
    EXPECT_NE (window.getDesktopWindowStyleFlags() & juce::ComponentPeer::windowHasCloseButton, 0);
    EXPECT_TRUE (window.isVisible());
}

// A hand-edited folder that fits as written, but not once "~" is spelled out: what one start of
// the window takes (a monitor opened with the keys meanwhile), written back when it closes, the
// next start takes alike.
TEST (Settings, AHandEditedFolderStaysThroughAWindowThatWritesTheSettings)
{
    TemporaryHome home;
    home.writeSettingsBytes ("<PROPERTIES><VALUE name=\"CurrentDirectory\" val=\"~/" + std::string (4090, 'p')
                             + "\"/></PROPERTIES>");
    juce::File folder;

    {
        MainWindow window ("Tavelle Ember Editor", std::make_unique<MainComponent>(), "1.02");
        // The window owns the editor, so this pointer is valid only inside the block.
        auto* editor = dynamic_cast<MainComponent*> (window.getContentComponent());
        ASSERT_NE (editor, nullptr);
        folder = editor->getSettings().currentDirectory;
        ASSERT_TRUE (test::runUntil ([&] { return window.isShowing() && window.getPeer() != nullptr; }));

        // The keys go where the focus is: into the editor.
        editor->getHeader().connectButton.grabKeyboardFocus();
        // A key given to the window's peer goes to the focused component, so Ctrl+M has to wait
        // until the focus is within the editor.
        ASSERT_TRUE (test::runUntil ([&] { return editor->hasKeyboardFocus (true); }));
        window.getPeer()->handleKeyPress (juce::KeyPress ('m', juce::ModifierKeys::ctrlModifier, 0));
        ASSERT_TRUE (test::runUntil (
            [&] { return editor->getMidiMonitor() != nullptr && editor->getMidiMonitor()->isShowing(); }));
    }

    // Closed: the editor has written its settings back.
    ASSERT_TRUE (home.settingsFile().loadFileAsString().contains ("CurrentDirectory"));

    MainComponent second;
    // The folder as the first start understood it, not the text of the file, is what the second
    // start must arrive at.
    EXPECT_EQ (second.getSettings().currentDirectory, folder);
}
