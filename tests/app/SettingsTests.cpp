// The settings file's round trip through MainComponent's life, with HOME pointed at a
// temporary folder so that nothing of the real user's settings is touched.

#include <gtest/gtest.h>

#include "app/MainWindow.h"
#include "pages/MainComponent.h"
#include "support/EditorFixture.h"

namespace
{
class TemporaryHome : public test::TemporaryHome
{
public:
    juce::File settingsFile() const { return folder.getChildFile (".config/Tavelle Ember/Tavelle Ember.settings"); }

    void writeSettings (const juce::String& text) const
    {
        settingsFile().getParentDirectory().createDirectory();
        ASSERT_TRUE (settingsFile().replaceWithText (text));
    }
};

juce::File defaultPresetFolder (const TemporaryHome& home)
{
    // With no user-dirs file the documents folder is ~/Documents.
    return home.folder.getChildFile ("Documents/Tavelle Ember/Presets");
}
} // namespace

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
    auto presets = home.folder.getChildFile ("My Presets");

    {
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
    EXPECT_EQ (window.getDesktopWindowStyleFlags() & juce::ComponentPeer::windowHasMaximiseButton, 0);
    EXPECT_NE (window.getDesktopWindowStyleFlags() & juce::ComponentPeer::windowHasMinimiseButton, 0);
    EXPECT_NE (window.getDesktopWindowStyleFlags() & juce::ComponentPeer::windowHasCloseButton, 0);
    EXPECT_TRUE (window.isVisible());
}
