// ember_screenshots [output folder]
//
// Builds the editor on virtual ports with the simulated instrument, renders each of its six
// pages into page-N-before.png, connects as a user does (a click of the connect button) and
// renders each page again into page-N-after.png (each page also at 200 % zoom, into
// page-N-before-200.png and page-N-after-200.png), then the views, the store dialog, a compare
// a message box and the library beside the editor. The output folder is build/screenshots by
// default. Settings are kept in a temporary home folder, so the user's own stay untouched.

#include <cstdlib>
#include <dlfcn.h>
#include <iostream>

#include "backup/BackupFile.h"
#include "commands/EditorCommandIds.h"
#include "editor/MainComponent.h"
#include "library/LibraryWindow.h"
#include "monitor/MonitorWindow.h"
#include "pages/ContactMapPage.h"
#include "pages/EffectsPage.h"
#include "pages/ReverbPage.h"
#include "pages/RotaryAmpPage.h"
#include "sim/SimulatedInstrument.h"
#include "state/OptionLists.h"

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

        // At the layout's size and as the window shows it zoomed to 200 %.
        for (const auto zoom : { 100, 200 })
        {
            const auto file =
                folder.getChildFile ("page-" + juce::String (page) + "-" + stage
                                     + (zoom == 100 ? juce::String() : "-" + juce::String (zoom)) + ".png");
            const auto image = editor.createComponentSnapshot (editor.getLocalBounds(), true, (float) zoom / 100.0f);

            if (writePng (image, file))
                std::cout << file.getFullPathName() << "\n";
            else
                written = (std::cerr << "could not write " << file.getFullPathName() << "\n", false);
        }
    }

    editor.getHeader().pageButtons[0].setToggleState (true, juce::sendNotificationSync);
    return written;
}

/** The contact map page with each manual in turn, into contact-map-upper.png and contact-map-lower.png. */
bool renderContactMapManuals (MainComponent& editor, const juce::File& folder)
{
    auto& page = dynamic_cast<ContactMapPage&> (editor.getPage (contactMapPage));
    editor.getHeader().pageButtons[contactMapPage].setToggleState (true, juce::sendNotificationSync);
    bool written = true;

    for (int manual = 0; manual < 2; ++manual)
    {
        page.getManualSelector().setSelectedItemIndex (manual, juce::sendNotificationSync);
        pump (50);

        const auto file = folder.getChildFile ("contact-map-" + ManualNames[manual].toLowerCase() + ".png");

        if (writePng (editor.createComponentSnapshot (editor.getLocalBounds()), file))
            std::cout << file.getFullPathName() << "\n";
        else
            written = (std::cerr << "could not write " << file.getFullPathName() << "\n", false);
    }

    page.getManualSelector().setSelectedItemIndex (0, juce::sendNotificationSync);
    editor.getHeader().pageButtons[0].setToggleState (true, juce::sendNotificationSync);
    return written;
}

bool writeSnapshot (MainComponent& editor, const juce::File& file)
{
    pump (50);

    if (writePng (editor.createComponentSnapshot (editor.getLocalBounds()), file))
        return (std::cout << file.getFullPathName() << "\n", true);

    return (std::cerr << "could not write " << file.getFullPathName() << "\n", false);
}

/** The rotary/amp page in its three views: a rotary and an amplifier custom preset (chosen as a
    user does, so the simulated instrument learns them too) and a rotary factory preset. */
bool renderRotaryAmpViews (MainComponent& editor, const juce::File& folder)
{
    editor.getHeader().pageButtons[3].setToggleState (true, juce::sendNotificationSync);
    auto& page = dynamic_cast<RotaryAmpPage&> (editor.getPage (3));
    auto& selector = page.getPresetSelector();
    auto& speakerType = page.getCombo (RotaryAmpPage::ComboRow::speakerTypeRow);
    bool written = true;

    // The simulated instrument's memory is random: give its boxes items of their lists, as a
    // user would, so that every box shows a text.
    const auto choose = [&page] (RotaryAmpPage::ComboRow row, int item)
    { page.getCombo (row).setSelectedItemIndex (item, juce::sendNotificationSync); };

    selector.setSelectedItemIndex (0, juce::sendNotificationSync);
    speakerType.setSelectedItemIndex (0, juce::sendNotificationSync);
    choose (RotaryAmpPage::ComboRow::rotaryModelRow, 0);
    choose (RotaryAmpPage::ComboRow::brakeModeRow, 1);
    choose (RotaryAmpPage::ComboRow::memphisStyleRow, 0);
    written &= writeSnapshot (editor, folder.getChildFile ("rotary-amp-rotary-custom.png"));

    selector.setSelectedItemIndex (1, juce::sendNotificationSync);
    speakerType.setSelectedItemIndex (1, juce::sendNotificationSync);
    choose (RotaryAmpPage::ComboRow::preAmpTypeRow, 2);
    choose (RotaryAmpPage::ComboRow::preAmpHiDampRow, 3);
    choose (RotaryAmpPage::ComboRow::powerAmpTypeRow, 4);
    choose (RotaryAmpPage::ComboRow::cabinetTypeRow, 2);
    written &= writeSnapshot (editor, folder.getChildFile ("rotary-amp-amp-custom.png"));

    const auto& records = editor.getDeviceImage().rotaryAmpPresets;
    auto factory = 2;
    while (factory + 1 < (int) records.size() && records[(size_t) factory][0] == 0)
        ++factory;

    selector.setSelectedItemIndex (factory, juce::sendNotificationSync);
    written &= writeSnapshot (editor, folder.getChildFile ("rotary-amp-factory.png"));

    editor.getHeader().pageButtons[0].setToggleState (true, juce::sendNotificationSync);
    return written;
}

/** Type bytes as a player's instrument holds them, so that every box of the shown presets names
    an item: presets 0 and 2 of each category, sent to the editor as records. */
void sendPlausibleEffectTypes (SimulatedInstrument& instrument)
{
    struct TypeByte
    {
        int category, preset, number, value;
    };

    static constexpr TypeByte typeBytes[] {
        { 0, 0, 0, 0x10 }, { 0, 0, 4, 1 }, { 0, 2, 0, 0x30 }, { 1, 0, 3, 10 }, { 2, 0, 0, 0 },
        { 2, 0, 1, 2 },    { 2, 2, 0, 1 }, { 2, 2, 2, 5 },    { 3, 0, 0, 1 },  { 3, 0, 4, 1 },
        { 3, 2, 0, 0 },    { 4, 0, 0, 0 }, { 4, 0, 1, 1 },    { 5, 0, 0, 2 },
    };

    instrument.editMemory (
        [] (DeviceImage& memory)
        {
            for (const auto& t : typeBytes)
                memory.effectPresets[(size_t) t.category][(size_t) t.preset][t.number] = (uint8_t) t.value;
        });

    for (int category = 0; category < EffectsPage::numCategories; ++category)
        for (auto preset : { 0, 2 })
            instrument.playerSendRecord (SimulatedInstrument::RecordKind::effect, category, preset);
}

/** The effects page of every category in a custom view (preset 0) and a factory view (preset 2),
    chosen as a user does: effects-C-custom.png and effects-C-factory.png. */
bool renderEffectViews (MainComponent& editor, SimulatedInstrument& instrument, const juce::File& folder)
{
    editor.getHeader().pageButtons[2].setToggleState (true, juce::sendNotificationSync);
    auto& page = dynamic_cast<EffectsPage&> (editor.getPage (2));
    bool written = true;

    const auto settle = [&instrument]
    {
        instrument.waitUntilIdle();
        pump (100);
    };

    sendPlausibleEffectTypes (instrument);
    settle();

    for (int category = 0; category < EffectsPage::numCategories; ++category)
    {
        page.getCategorySelector().setSelectedItemIndex (category, juce::sendNotificationSync);
        settle();

        for (auto [preset, view] : { std::pair { 0, "custom" }, std::pair { 2, "factory" } })
        {
            page.getPresetSelector (category).setSelectedItemIndex (preset, juce::sendNotificationSync);
            settle();

            const auto file = folder.getChildFile ("effects-" + juce::String (category) + "-" + view + ".png");

            if (writePng (editor.createComponentSnapshot (editor.getLocalBounds()), file))
                std::cout << file.getFullPathName() << "\n";
            else
                written = (std::cerr << "could not write " << file.getFullPathName() << "\n", false);
        }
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

bool writeShot (const juce::Image& picture, const juce::File& file)
{
    if (writePng (picture, file))
        return (std::cout << file.getFullPathName() << "\n", true);

    return (std::cerr << "could not write " << file.getFullPathName() << "\n", false);
}

/** Waits inside a box's modal loop for the box, draws it centred over the editor's picture, and
    answers it with its last button. */
class MessageBoxShot : private juce::Timer
{
public:
    explicit MessageBoxShot (MainComponent& editorToShow)
        : editor (editorToShow)
    {
        startTimer (20);
    }

    juce::Image picture, picture200;

private:
    void timerCallback() override
    {
        auto* box = editor.getMessageBoxes().getCurrentMessageBox();

        if (box == nullptr || ! box->isVisible())
            return;

        stopTimer();

        // The box opens with the focus on its default button, which shows it.
        for (const auto scale : { 1.0f, 2.0f })
        {
            auto& shot = scale == 1.0f ? picture : picture200;
            shot = editor.createComponentSnapshot (editor.getLocalBounds(), true, scale);
            const auto boxPicture = box->createComponentSnapshot (box->getLocalBounds(), true, scale);
            juce::Graphics g (shot);
            g.drawImageAt (boxPicture,
                           (shot.getWidth() - boxPicture.getWidth()) / 2,
                           (shot.getHeight() - boxPicture.getHeight()) / 2);
        }

        juce::Button* last = nullptr;
        for (auto* child : box->getChildren())
            if (auto* button = dynamic_cast<juce::Button*> (child))
                last = button;

        if (last != nullptr)
            last->triggerClick();
        else
            juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
    }

    MainComponent& editor;
};

/** The MIDI monitor opened beside the editor, with the frames of a few edits and reports, at
    100 % and 200 %: monitor-beside-editor.png and monitor-beside-editor-200.png. */
bool renderMonitorBesideEditor (MainComponent& editor, SimulatedInstrument& instrument, const juce::File& folder)
{
    editor.showMidiMonitor();
    auto* window = editor.getMidiMonitor();

    if (window == nullptr)
        return (std::cerr << "the MIDI monitor did not open\n", false);

    editor.getHeader().pageButtons[reverbPage].setToggleState (true, juce::sendNotificationSync);
    auto& reverb = dynamic_cast<ReverbPage&> (editor.getPage (reverbPage));
    reverb.getPresetSelector().setSelectedItemIndex (0, juce::sendNotificationSync);
    auto& time = reverb.getSlider (ReverbPage::timeRow);

    for (const auto value : { 1.5, 2.0, 2.5, 3.1 })
        time.setValue (value, juce::sendNotificationSync);

    instrument.playerChangeGlobal (38, 1);
    instrument.sendFrame ({ 0xF0, 0x7D, 0x1E, 0x05, 0x00, 0x00, 0xF7 });
    instrument.waitUntilIdle();
    pump (300);
    window->getMonitor().takeCapturedFrames();
    pump (50);

    bool written = true;

    for (const auto zoom : { 100, 200 })
    {
        const auto scale = (float) zoom / 100.0f;
        const auto editorPicture = editor.createComponentSnapshot (editor.getLocalBounds(), true, scale);
        auto& monitor = window->getMonitor();
        const auto monitorPicture = monitor.createComponentSnapshot (monitor.getLocalBounds(), true, scale);
        const auto gap = juce::roundToInt (16 * scale);
        juce::Image picture (juce::Image::RGB,
                             editorPicture.getWidth() + gap + monitorPicture.getWidth(),
                             juce::jmax (editorPicture.getHeight(), monitorPicture.getHeight()),
                             true);
        juce::Graphics g (picture);
        g.fillAll (juce::Colour (0xFF3A3D42));
        g.drawImageAt (editorPicture, 0, 0);
        g.drawImageAt (monitorPicture, editorPicture.getWidth() + gap, 0);
        written = writeShot (
                      picture,
                      folder.getChildFile (zoom == 100 ? "monitor-beside-editor.png" : "monitor-beside-editor-200.png"))
                  && written;
    }

    editor.closeMidiMonitor();
    editor.getHeader().pageButtons[0].setToggleState (true, juce::sendNotificationSync);
    return written;
}

/** The library opened beside the editor on the reverb page, with a few preset files, one of them
    damaged, and a backup; one preset heard: library-beside-editor.png and -200.png. */
bool renderLibraryBesideEditor (MainComponent& editor, const juce::File& folder)
{
    const auto presets = EditorSettings::getDefaultPresetFolder();
    const auto write = [] (const juce::File& file, std::initializer_list<int> bytes)
    {
        juce::MemoryBlock block;
        for (auto b : bytes)
        {
            const auto byte = (uint8_t) b;
            block.append (&byte, 1);
        }
        file.getParentDirectory().createDirectory();
        file.replaceWithData (block.getData(), block.getSize());
    };

    write (presets.getChildFile ("Cathedral.tre"), { 3, 100, 60, 20, 40, 90, 30, 50, 70 });
    write (presets.getChildFile ("Small Room.tre"), { 10, 20, 30, 40, 50, 60, 70, 80, 90 });
    write (presets.getChildFile ("Live/Club Plate.tre"), { 30, 60, 90, 20, 50, 80, 10, 40, 70 });
    write (presets.getChildFile ("Live/Spring.tre"), { 5, 15, 25, 35, 45, 55, 65, 75, 85 });
    write (presets.getChildFile ("Broken Hall.tre"), { 1, 2, 3 });
    auto memory = editor.getDeviceImage();
    memory.reverbNames.set (0, "Sunday Hall");
    memory.reverbNames.set (1, "Old Chapel");
    BackupService::getBackupFolder().createDirectory();
    BackupFile::write (BackupService::getBackupFolder().getChildFile ("Tavelle Ember 2026-11-02 19-30.syx"), memory);
    editor.getBackups().waitForConnectBackup();

    // On the desktop, as the player has it: the page's Open works only on a page that shows.
    editor.addToDesktop (0);
    editor.setVisible (true);
    pump (50);
    editor.getHeader().pageButtons[reverbPage].setToggleState (true, juce::sendNotificationSync);
    dynamic_cast<ReverbPage&> (editor.getPage (reverbPage))
        .getPresetSelector()
        .setSelectedItemIndex (0, juce::sendNotificationSync);
    editor.showLibrary();
    auto* window = editor.getLibrary();

    if (window == nullptr)
        return (std::cerr << "the library did not open\n", false);

    auto& library = window->getLibrary();
    const auto giveUp = juce::Time::getMillisecondCounter() + 10000;

    while (library.isScanning() && juce::Time::getMillisecondCounter() < giveUp)
        pump (20);

    library.getTable().selectRow (1);
    library.loadRow (1);
    pump (100);
    bool written = true;

    for (const auto zoom : { 100, 200 })
    {
        const auto scale = (float) zoom / 100.0f;
        const auto editorPicture = editor.createComponentSnapshot (editor.getLocalBounds(), true, scale);
        const auto libraryPicture = library.createComponentSnapshot (library.getLocalBounds(), true, scale);
        const auto gap = juce::roundToInt (16 * scale);
        juce::Image picture (juce::Image::RGB,
                             editorPicture.getWidth() + gap + libraryPicture.getWidth(),
                             juce::jmax (editorPicture.getHeight(), libraryPicture.getHeight()),
                             true);
        juce::Graphics g (picture);
        g.fillAll (juce::Colour (0xFF3A3D42));
        g.drawImageAt (editorPicture, 0, 0);
        g.drawImageAt (libraryPicture, editorPicture.getWidth() + gap, 0);
        written = writeShot (
                      picture,
                      folder.getChildFile (zoom == 100 ? "library-beside-editor.png" : "library-beside-editor-200.png"))
                  && written;
    }

    library.takeBackAudition();
    pump (50);
    editor.closeLibrary();
    editor.removeFromDesktop();
    editor.getHeader().pageButtons[0].setToggleState (true, juce::sendNotificationSync);
    return written;
}

/** The question before a restore, over the editor, at 100 % and 200 %: restore-question.png and
    restore-question-200.png (answered with Cancel; nothing is sent). */
bool renderRestoreQuestion (MainComponent& editor, SimulatedInstrument& instrument, const juce::File& folder)
{
    const auto file = folder.getChildFile ("Evening Set.syx");

    if (! BackupFile::write (file, instrument.getMemory()))
        return (std::cerr << "could not write " << file.getFullPathName() << "\n", false);

    editor.getBackups().chooseFile = [file] (const PresetFileRequest&) { return file; };
    bool written = true;

    MessageBoxShot shot (editor);
    editor.getBackups().restoreInstrument();

    if (! shot.picture.isValid())
        return (std::cerr << "no restore question was shown\n", false);

    written = writeShot (shot.picture, folder.getChildFile ("restore-question.png"))
              && writeShot (shot.picture200, folder.getChildFile ("restore-question-200.png"));

    file.deleteFile();
    auto& backups = editor.getBackups();
    backups.chooseFile = [&backups] (const PresetFileRequest& request)
    { return backups.chooseFromBothFolders (request); };
    return written;
}

/** An edited reverb preset compared with its stored record (the banner, the page read-only), and
    the question that a disconnect with that change unstored asks (answered with Cancel). */
bool renderCompareAndQuestion (MainComponent& editor, const juce::File& folder)
{
    editor.getHeader().pageButtons[reverbPage].setToggleState (true, juce::sendNotificationSync);
    auto& reverb = dynamic_cast<ReverbPage&> (editor.getPage (reverbPage));
    reverb.getPresetSelector().setSelectedItemIndex (0, juce::sendNotificationSync);
    auto& time = reverb.getSlider (ReverbPage::timeRow);
    time.setValue (time.getValue() > time.getMinimum() ? time.getMinimum() : time.getMaximum(),
                   juce::sendNotificationSync);
    editor.getHistory().endStep();
    pump (50);

    if (! editor.getCommands().run (EditorCommandIds::compareWithStored))
        return (std::cerr << "the edited reverb preset could not be compared\n", false);

    pump (100);
    auto written = writeShot (editor.createComponentSnapshot (editor.getLocalBounds()),
                              folder.getChildFile ("compare-banner.png"));
    editor.getCommands().run (EditorCommandIds::compareWithStored);
    pump (100);

    MessageBoxShot shot (editor);
    editor.askAboutUnstoredChanges();

    if (! shot.picture.isValid())
        return (std::cerr << "no message box was shown\n", false);

    written = writeShot (shot.picture, folder.getChildFile ("message-box.png")) && written;
    written = writeShot (shot.picture200, folder.getChildFile ("message-box-200.png")) && written;
    editor.getHistory().undo();
    editor.getHeader().pageButtons[0].setToggleState (true, juce::sendNotificationSync);
    return written;
}

/** The store dialog as a store opens it, with the focus on the name field, at 100 and 200 %
    (store-dialog-focus.png, store-dialog-focus-200.png); cancelled with Escape. */
bool renderStoreDialogFocus (MainComponent& editor, const juce::File& folder)
{
    editor.getHeader().pageButtons[reverbPage].setToggleState (true, juce::sendNotificationSync);
    auto& reverb = dynamic_cast<ReverbPage&> (editor.getPage (reverbPage));
    reverb.getPresetSelector().setSelectedItemIndex (0, juce::sendNotificationSync);
    pump (50);

    auto& dialog = editor.getPresets().getStoreDialog();
    bool written = false, shown = false;

    // The focus needs a window: the editor goes on the desktop for this picture.
    editor.addToDesktop (0);
    editor.setVisible (true);
    pump (100);

    // As a click on the page's Store button (the editor is not on the screen, so no key reaches it).
    reverb.getStoreButton().triggerClick();

    const auto giveUp = juce::Time::getMillisecondCounter() + 10000;

    while (! shown && juce::Time::getMillisecondCounter() < giveUp)
    {
        // The store flow's modal loop runs inside this pump; the timer takes the shots in it.
        struct Shot : juce::Timer
        {
            std::function<void()> take;
            void timerCallback() override { take(); }
        } shot;

        shot.take = [&]
        {
            if (shown || ! dialog.isCurrentlyModal (false))
                return;

            if (dialog.focusedControl() == nullptr && juce::Time::getMillisecondCounter() < giveUp)
                return;

            shown = true;
            shot.stopTimer();
            written = writeShot (editor.createComponentSnapshot (editor.getLocalBounds()),
                                 folder.getChildFile ("store-dialog-focus.png"))
                      && writeShot (editor.createComponentSnapshot (editor.getLocalBounds(), true, 2.0f),
                                    folder.getChildFile ("store-dialog-focus-200.png"));
            dialog.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
        };
        shot.startTimer (20);
        pump (100);
    }

    editor.removeFromDesktop();
    editor.getHeader().pageButtons[0].setToggleState (true, juce::sendNotificationSync);
    return shown ? written : (std::cerr << "the store dialog did not open\n", false);
}

/** The keyboard shortcuts window's list at 100 and 200 % (shortcuts.png, shortcuts-200.png). */
bool renderShortcuts (MainComponent& editor, const juce::File& folder)
{
    if (! editor.getCommands().run (EditorCommandIds::keyboardShortcuts) || editor.getShortcutsWindow() == nullptr)
        return (std::cerr << "the shortcuts window did not open\n", false);

    pump (100);
    auto* window = dynamic_cast<juce::DialogWindow*> (editor.getShortcutsWindow());
    auto* list = window != nullptr ? window->getContentComponent() : nullptr;
    bool written = false;

    if (list != nullptr)
    {
        written =
            writeShot (list->createComponentSnapshot (list->getLocalBounds()), folder.getChildFile ("shortcuts.png"))
            && writeShot (list->createComponentSnapshot (list->getLocalBounds(), true, 2.0f),
                          folder.getChildFile ("shortcuts-200.png"));
    }

    delete editor.getShortcutsWindow();
    pump (50);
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
    const auto pagesWritten = renderPages (editor, folder, "after");
    const auto compareWritten = renderCompareAndQuestion (editor, folder);
    const auto manualsWritten = renderContactMapManuals (editor, folder);
    const auto rotaryAmpWritten = renderRotaryAmpViews (editor, folder);
    const auto effectsWritten = renderEffectViews (editor, instrument, folder);
    const auto storeDialogsWritten = renderStoreDialogs (editor, folder) && renderStoreDialogFocus (editor, folder)
                                     && renderShortcuts (editor, folder);
    const auto monitorAndRestoreWritten = renderMonitorBesideEditor (editor, instrument, folder)
                                          && renderRestoreQuestion (editor, instrument, folder)
                                          && renderLibraryBesideEditor (editor, folder);
    return monitorAndRestoreWritten && pagesWritten && manualsWritten && rotaryAmpWritten && effectsWritten
                   && storeDialogsWritten && compareWritten
               ? 0
               : 1;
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
