// The preset file dialogs as a new user meets them: a fresh home folder with no preset folder
// yet, the framework's own dialog window driven with the keyboard (and one click on its Save
// button), and the file read back through the open dialog. Also an open during which the
// instrument chose another preset.

#include "PresetTestSupport.h"
#include "pages/ReverbPage.h"
#include "pages/RotaryAmpPage.h"
#include "settings/EditorSettings.h"

using namespace presets_test;

namespace
{
/** The framework's file dialog on screen, and its parts a user works with. */
struct FileDialog
{
    juce::FileChooserDialogBox* window = nullptr;
    juce::FileBrowserComponent* browser = nullptr;
    juce::TextEditor* nameBox = nullptr;
    juce::TextButton* actionButton = nullptr; // "Save" or "Open"

    /** The modal file dialog, once it is showing; all null before. */
    static FileDialog find()
    {
        FileDialog found;
        auto* modal = juce::ModalComponentManager::getInstance()->getModalComponent (0);
        found.window = dynamic_cast<juce::FileChooserDialogBox*> (modal);

        if (found.window == nullptr || ! found.window->isShowing())
            return {};

        std::function<void (juce::Component&)> search = [&] (juce::Component& c)
        {
            for (auto* child : c.getChildren())
            {
                if (auto* browser = dynamic_cast<juce::FileBrowserComponent*> (child))
                {
                    found.browser = browser;

                    for (auto* part : browser->getChildren())
                        if (auto* editor = dynamic_cast<juce::TextEditor*> (part))
                            found.nameBox = editor;
                }

                if (auto* button = dynamic_cast<juce::TextButton*> (child))
                    if (button->getButtonText() == "Save" || button->getButtonText() == "Open")
                        found.actionButton = button;

                search (*child);
            }
        };

        search (*found.window);
        return found;
    }
};

/** The editor on a fresh machine: no settings file, no preset folder, the real file dialogs. */
class FreshMachineDialogTest : public PresetFixture
{
protected:
    void SetUp() override
    {
        if (juce::FileChooser::isPlatformDialogAvailable())
            GTEST_SKIP() << "the operating system's dialog is not driven here";

        presets().chooseFile = choosePresetFile;
        presetFolder = home.folder.getChildFile ("Documents/Tavelle Ember/Presets");
        ASSERT_FALSE (presetFolder.getParentDirectory().exists());
        ASSERT_EQ (editor->getSettings().currentDirectory, presetFolder);

        // "Hall Test" in Custom 2 of the reverb page.
        instrument->editMemory (
            [] (DeviceImage& m)
            {
                m.reverbNames.set (1, "Hall Test");
                for (int i = 0; i < ReverbPreset::size; ++i)
                    m.reverbPresets[1][i] = (uint8_t) (10 + i);
            });
        connectToInstrument();
        editor->getHeader().pageButtons[reverbPage].setToggleState (true, juce::sendNotificationSync);
        reverb().getPresetSelector().setSelectedId (2, juce::sendNotificationSync);
        test::pump (30);
        forgetFramesSent();
    }

    ReverbPage& reverb() { return dynamic_cast<ReverbPage&> (editor->getPage (reverbPage)); }

    /** Runs the flow of the button; `use` acts in the dialog once it is up, after the checks
        that every user may rely on: it starts in a folder that exists, and typing goes to its
        name field. */
    void runDialog (juce::Button& button, std::function<void (FileDialog&)> use)
    {
        FileDialog dialog;
        UserScript script;
        script.then ([&] { releaseMouse (button); })
            .then (
                [&] {
                    return (dialog = FileDialog::find()).nameBox != nullptr && dialog.nameBox->hasKeyboardFocus (false);
                },
                [&]
                {
                    shownRoot = dialog.browser->getRoot();
                    shownName = dialog.nameBox->getText();
                    shownSelection = dialog.nameBox->getHighlightedRegion();
                    use (dialog);
                })
            .then ([&, giveUp = juce::Time::getMillisecondCounter() + 3000]
                   { return FileDialog::find().window == nullptr || juce::Time::getMillisecondCounter() > giveUp; },
                   [&]
                   {
                       EXPECT_EQ (FileDialog::find().window, nullptr) << "the dialog is still open";
                       juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
                   });

        clickAndRun (button);
        ASSERT_TRUE (test::runUntil ([&] { return script.finished(); }, 15000))
            << "the dialog never had the keyboard focus in its name field";
        test::pump (30);
    }

    juce::File presetFolder;
    juce::File shownRoot;
    juce::String shownName;
    juce::Range<int> shownSelection;
};
} // namespace

TEST_F (FreshMachineDialogTest, TheFirstSaveGoesWhereTheUserMeansAndOpensBackWithTheKeyboard)
{
    const auto record = presetFileBytes (editor->getDeviceImage(), { reverbKind, 1 });
    const auto elsewhere = home.folder.getChildFile ("Elsewhere");
    ASSERT_TRUE (elsewhere.createDirectory());

    struct Case
    {
        const char* what;
        juce::String typed; // empty: the suggested name is kept
        bool clickSave;     // else Return
        juce::File expected;
    };

    const Case cases[] {
        { "Return on the suggested name", {}, false, presetFolder.getChildFile ("Hall Test.tre") },
        { "a bare name typed over it", "Warm Room", false, presetFolder.getChildFile ("Warm Room.tre") },
        { "a click on Save", "Clicked", true, presetFolder.getChildFile ("Clicked.tre") },
        { "a full path",
          elsewhere.getChildFile ("Far Hall").getFullPathName(),
          false,
          elsewhere.getChildFile ("Far Hall.tre") },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        runDialog (reverb().getSaveButton(),
                   [&] (FileDialog& dialog)
                   {
                       if (c.typed.isNotEmpty())
                           type (c.typed);

                       if (c.clickSave)
                           click (*dialog.actionButton);
                       else
                           pressReturn();
                   });

        // The first dialog made the preset folder and started inside it, suggesting the name.
        if (&c == &cases[0])
        {
            EXPECT_EQ (shownRoot, presetFolder);
            EXPECT_EQ (shownName, "Hall Test.tre");
            EXPECT_EQ (shownSelection, juce::Range<int> (0, shownName.length()));
        }

        EXPECT_EQ (contentsOf (c.expected), record);
        EXPECT_EQ (editor->getSettings().currentDirectory, c.expected.getParentDirectory());
        EXPECT_FALSE (reverb().getSaveButton().getToggleState());
    }

    // The open twin: from the folder of the last save, a bare name and Return, then a full path.
    editor->getSettings().currentDirectory = presetFolder;
    auto& image = editor->getDeviceImage();

    for (const auto& [typed, file] :
         { std::pair { juce::String ("Warm Room.tre"), presetFolder.getChildFile ("Warm Room.tre") },
           std::pair { elsewhere.getChildFile ("Far Hall.tre").getFullPathName(),
                       elsewhere.getChildFile ("Far Hall.tre") } })
    {
        SCOPED_TRACE (typed);
        image.reverbPresets[1] = ReverbPreset {};
        runDialog (reverb().getOpenButton(),
                   [&] (FileDialog&)
                   {
                       type (typed);
                       pressReturn();
                   });

        EXPECT_EQ (presetFileBytes (image, { reverbKind, 1 }), record);
        EXPECT_EQ (reverb().getPresetSelector().getText(), file.getFileNameWithoutExtension());
        EXPECT_EQ (instrument->getMemory().reverbPresets[1], image.reverbPresets[1]);
    }
}

TEST_F (FreshMachineDialogTest, AFolderThatHasGoneFallsBackToTheNearestOneAboveIt)
{
    const auto gone = home.folder.getChildFile ("Music/Old Presets/Deep");
    ASSERT_TRUE (home.folder.getChildFile ("Music").createDirectory());
    editor->getSettings().currentDirectory = gone;

    runDialog (reverb().getOpenButton(),
               [&] (FileDialog&) { juce::ModalComponentManager::getInstance()->cancelAllModalComponents(); });

    EXPECT_EQ (shownRoot, home.folder.getChildFile ("Music"));
    EXPECT_FALSE (gone.exists());
    EXPECT_EQ (editor->getSettings().currentDirectory, gone) << "a cancelled dialog changes nothing";
}

//==============================================================================
namespace
{
class OpenFlowTest : public PresetFixture
{
};
} // namespace

TEST_F (OpenFlowTest, AnOpenWhileTheInstrumentChoseAnotherPresetShowsTheLoadedPreset)
{
    connectToInstrument();
    editor->getHeader().pageButtons[rotaryAmpPage].setToggleState (true, juce::sendNotificationSync);
    auto& page = dynamic_cast<RotaryAmpPage&> (editor->getPage (rotaryAmpPage));
    page.getPresetSelector().setSelectedId (1, juce::sendNotificationSync);
    test::pump (30);
    forgetFramesSent();

    juce::MemoryBlock content (41, true);
    for (int i = 0; i < 41; ++i)
        static_cast<uint8_t*> (content.getData())[i] = (uint8_t) ((i * 5 + 3) & 0x7F);
    static_cast<uint8_t*> (content.getData())[0] = 1; // a rotary speaker
    nextChoice = folder.getChildFile ("Spinning.tra");
    ASSERT_TRUE (nextChoice.replaceWithData (content.getData(), content.getSize()));

    // While the dialog is open the player picks factory preset 5 on the instrument.
    beforeChoosing = [&]
    {
        instrument->playerChangeGlobal (46, 5);
        EXPECT_TRUE (test::runUntil ([&] { return editor->getSelection().currentRotaryAmpPreset == 5; }));
        forgetFramesSent();
    };
    clickAndRun (page.getOpenButton());

    const auto& image = editor->getDeviceImage();
    EXPECT_EQ (editor->getSelection().currentRotaryAmpPreset, 0);
    EXPECT_EQ (page.getPresetSelector().getSelectedId(), 1);
    EXPECT_EQ (page.getPresetSelector().getText(), "Spinning");
    EXPECT_EQ (presetFileBytes (image, { rotaryAmpKind, 0 }), content);
    EXPECT_TRUE (page.getOpenButton().isVisible()) << "the page shows the custom preset's view";

    // The loaded slot chosen again as a user chooses it, then the name and the record.
    const auto record = presetFileBytes (image, { rotaryAmpKind, 0 });
    EXPECT_EQ (hexAll (framesSent()),
               hexAll ({ buildByteCommandFrame (CommandCode::GlobalValue, 0, 46, 0, 0),
                         buildNameCommandFrame (CommandCode::RotaryAmpPresetSetName, 0, 0, "Spinning"),
                         buildDataCommandFrame (CommandCode::RotaryAmpPresetWrite,
                                                0,
                                                0,
                                                static_cast<const uint8_t*> (record.getData()),
                                                (int) record.getSize()) }));
    const auto memory = instrument->getMemory();
    EXPECT_EQ (memory.globalSettings[46], 0);
    EXPECT_EQ (memory.rotaryAmpPresets[0], image.rotaryAmpPresets[0]);
}
