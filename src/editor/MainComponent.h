#pragma once

// The editor's root component and frame: the header with its page buttons and the link's
// controls, the page background and the six pages, the link to the instrument, and the
// dispatch of the instrument's announcements to the pages. It owns the session (the device
// image, the settings, the sender, the history...: EditorSession.h), the fonts and the message
// box on screen, and the flows that show boxes in it. Message thread only.

#include <array>
#include <functional>
#include <memory>

#include <juce_gui_basics/juce_gui_basics.h>

#include "backup/BackupService.h"
#include "commands/CommandTable.h"
#include "compare/CompareSession.h"
#include "controls/MessageBoxHost.h"
#include "controls/PictureComponent.h"
#include "device/FrameCapture.h"
#include "device/InternalMessage.h"
#include "device/MidiPorts.h"
#include "editor/EditorSession.h"
#include "editor/FocusKeeper.h"
#include "editor/HeaderBar.h"
#include "history/EditHistory.h"
#include "library/LibraryHost.h"
#include "library/LibraryKinds.h"
#include "library/LibraryWindow.h"
#include "link/DeviceConnection.h"
#include "look/EditorLookAndFeel.h"
#include "pages/EditorContext.h"
#include "pages/EditorPage.h"
#include "reconnect/AutoReconnect.h"
#include "settings/EditorSettings.h"
#include "zoom/ZoomControl.h"

class MidiMonitorWindow;

enum PageIndex
{
    modelSettingsPage = 0,
    vibratoChorusPage = 1,
    effectsPage = 2,
    rotaryAmpPage = 3,
    reverbPage = 4,
    contactMapPage = 5
};

class MainComponent : public juce::Component,
                      public juce::DragAndDropContainer,
                      public juce::FileDragAndDropTarget,
                      private LibraryHost,
                      private juce::MessageListener,
                      private juce::Button::Listener,
                      private EditHistory::Host
{
public:
    static constexpr int width = 1024;
    static constexpr int height = 715;
    static constexpr int numPages = 6;

    /** The editor on the operating system's MIDI ports. */
    MainComponent();

    /** The editor on the given ports, which must outlive it (the demo program and the tests). */
    explicit MainComponent (MidiPortSystem& ports);

    ~MainComponent() override;

    /** Opaque with nothing of its own to draw: the header and the page background cover it. */
    void paint (juce::Graphics&) override {}

    /** What the editor holds apart from its window. */
    EditorSession& getSession() noexcept { return session; }

    EditorSettings& getSettings() noexcept { return settings; }
    DeviceImage& getDeviceImage() noexcept { return image; }
    SelectionIndices& getSelection() noexcept { return selection; }
    const LinkState& getLinkState() const noexcept { return link; }
    HeaderBar& getHeader() noexcept { return header; }
    MessageBoxHost& getMessageBoxes() noexcept { return messageBoxes; }
    PresetService& getPresets() noexcept { return presets; }
    DeviceConnection& getConnection() noexcept { return connection; }

    /** Back up, restore and check of the instrument's memory: the commands' entry points. */
    BackupService& getBackups() noexcept { return backups; }
    /** The page, built now if it has not been yet. */
    EditorPage& getPage (int index) { return page (index); }

    /** Whether the page has been built; hidden pages are built when first shown or needed. */
    bool isPageBuilt (int index) const noexcept { return pages[(size_t) index] != nullptr; }
    int getPageIndex() const noexcept { return pageIndex; }
    CommandTable& getCommands() noexcept { return commands; }
    EditHistory& getHistory() noexcept { return history; }

    /** The window's zoom; the window that shows the editor applies it. */
    ZoomControl& getZoom() noexcept { return zoom; }

    /** Says why a zoom key did nothing (the next step is larger than the screen); the window
        listens with it too, for the keys that reach the window itself (MainViewCommands.cpp). */
    juce::KeyListener& getZoomKeys() noexcept { return zoomKeys; }
    juce::Label& getZoomNote() noexcept { return zoomNote; }

    /** A key is about to change this control: it names the step, as a mouse press on it would. */
    void controlUsedByKeyboard (juce::Component& control) { pressWatcher.pressed = &control; }

    /** Opens the command menu under its button; the command chosen runs. */
    void showCommandMenu();

    /** The record the shown page may store and compare; invalid when it shows none. */
    StorableRecord shownRecord();

    /** Compare with the stored reference: begins when the shown record differs from it, ends
        when a compare runs. */
    void toggleCompare();

    /** Ends a compare, sending the edited record back; nothing when none runs. */
    void endCompare();

    /** The compare is over without a frame: a dump, or the instrument's report of the compared
        record, replaced what it showed. */
    void compareOvertaken();

    bool isComparing() const noexcept { return compareSession.isComparing(); }
    const StoredReferences& getReferences() const noexcept { return references; }
    juce::Label& getCompareBanner() noexcept { return compareBanner; }

    /** What the unstored-changes question is asked before. */
    enum class Leaving
    {
        quitting,
        disconnecting
    };

    /** Before a disconnect or a quit while connected: when records differ from what is stored,
        asks whether to store them all first (Store All stores each under its current name; with
        one preset the button is "Store"). Store All is the default (Return), Escape cancels.
        False when the player cancels. Runs the box's modal loop. */
    bool askAboutUnstoredChanges (Leaving leaving = Leaving::quitting);

    /** Stores every record that differs from its reference, each under its current name. */
    void storeAllDiffering();

    /** The lit mark on a page's button in the header while the page holds unstored presets. */
    juce::Label& getPageMark (int index) noexcept { return pageMarks[(size_t) index]; }

    /** The lit mark on the shown page's Store button while its record is not stored. */
    juce::Label& getUnstoredMark() noexcept { return unstoredMark; }

    /** The keyboard shortcuts window while it is open. */
    juce::Component* getShortcutsWindow() const noexcept { return shortcutsWindow.getComponent(); }

    /** The MIDI monitor's window while it is open (MainLinkCommands.cpp). */
    MidiMonitorWindow* getMidiMonitor() const noexcept { return monitorWindow.get(); }
    void showMidiMonitor();

    /** The library's window while it is open (MainLibrary.cpp). */
    LibraryWindow* getLibrary() const noexcept { return libraryWindow.get(); }
    void showLibrary();
    void closeLibrary();

    /** Opens a file dropped onto the editor or chosen from Open Recent: a preset file into the
        shown page's preset, a backup into the restore flow. */
    void openDroppedFile (const juce::File& file);

    // FileDragAndDropTarget
    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;

    /** Reconnecting by itself after a lost link. */
    AutoReconnect& getAutoReconnect() noexcept { return autoReconnect; }
    void closeMidiMonitor();

    /** The editor's window on the screen, frame included: a side window opens beside it. */
    juce::Rectangle<int> windowOnScreen() const;

    /** The Quit command (Ctrl+Q): the window that shows the editor closes as its close button
        does. Without it the command is greyed. */
    std::function<void()> onQuitRequested;

    /** Sees every announcement as handleMessage receives it, before it is dispatched. */
    std::function<void (MessageKind kind, int value)> onMessageHandled;

    /** The dump has been read: refills every selector and refreshes every page (none of which
        sends), then enters the connected state if the link is still searching for it. */
    void refreshAfterDump();

    /** Refills the preset selectors and refreshes every page from the image; sends nothing. */
    void refreshAllPages();

private:
    MainComponent (std::unique_ptr<MidiPortSystem> ownedPorts, MidiPortSystem* ports);

    void handleMessage (const juce::Message& message) override;
    void dispatch (const InternalMessage& announcement);

    /** A side window closed by the player is deleted from the message loop by `close`, which
        gives the keyboard back to the editor (MainViewCommands.cpp). */
    void deleteWhenClosed (SideWindow& window, void (MainComponent::*close)());
    void keyboardBackToTheEditor();
    void handleGlobalChanged (int index);
    void refreshAllGlobals();

    /** A flow changed the image without a step (a check's Keep, a restore, a reconnect's Send):
        the history takes the image as it is now, and the pages and marks show it. */
    void imageChangedByFlow();

    /** A restore sent these frames: its stores are what the instrument holds stored now, and the
        steps describe an image that is gone. */
    void memoryRestored (const std::vector<FrameBytes>& sent);

    /** Refreshes the page if it is built. */
    void refreshIfBuilt (int index);

    void buttonClicked (juce::Button* button) override;
    void showPage (int index, bool visible);

    // The command table (MainCommands.cpp).
    void addCommands();
    void addViewCommands(); // MainViewCommands.cpp
    void showZoomNote (const juce::String& text);
    bool showsPresetAction (PresetAction action);

    // The link's commands: the monitor and reconnecting (MainLinkCommands.cpp).
    void addLinkCommands();
    void runPresetAction (PresetAction action);

    // The library's commands and what it asks of the editor (MainLibrary.cpp).
    void addLibraryCommands();
    LibraryComponent::Folders libraryFolders();
    PresetSlot shownSlot() override;
    int shownKind() override;
    bool openIntoShownPreset (const juce::File& presetFile) override;
    void storeShownPreset() override;
    void saveShownPreset() override;
    void restoreBackup (const juce::File& backup) override;
    void undo() override;
    void fileOpened (const juce::File& file) override;

    // EditHistory::Host (MainCommands.cpp)
    int pageForNewStep() override { return pageIndex; }
    juce::String nameForNewStep (const EditKey& first) override;
    void showStepPlace (int page, const SelectionIndices& stepSelection, bool editsRecords) override;
    void refreshFromImage() override;
    void historyChanged() override;
    void storeSent (const EditKey& key) override;
    void updateUnstoredMark();

    /** "Custom Reverb: Hall 2", "Model Settings: B3" (MainUnstored.cpp). */
    juce::String describeRecord (const StorableRecord& record);

    /** The page, built first if need be; a page built late shows the image as one built at the
        start would, and sends nothing. */
    EditorPage& page (int index);

    /** Every slider bar under the component begins and ends a step with its gesture. */
    void giveBarsStepsOfTheirOwn (juce::Component& parent);

    /** The pages built so far, in page order. */
    std::vector<EditorPage*> builtPages() const;

    /** Refreshes one page from the image, selectors first; sends nothing. */
    void refreshWholePage (int index);

    EditorLookAndFeel lookAndFeel;
    EditorSession session;

    // The session's parts, by the names the frame's code uses.
    MidiPortSystem& ports = session.ports;
    EditorSettings& settings = session.settings;
    DeviceImage& image = session.image;
    SelectionIndices& selection = session.selection;
    LinkState& link = session.link;
    DeviceSender& sender = session.sender;
    FrameCapture& frameCapture = session.frameCapture;
    EditHistory& history = session.history;
    StoredReferences& references = session.references;
    CompareSession& compareSession = session.compareSession;

    ZoomControl zoom { settings };
    EditorFonts fonts;

    MessageBoxHost messageBoxes;
    PresetService presets { image, link, sender, messageBoxes, settings.currentDirectory };
    EditorContext context { image, selection, link, sender, messageBoxes, fonts, presets };

    HeaderBar header { *this };
    PictureComponent pageBackground;
    std::array<std::unique_ptr<EditorPage>, numPages> pages;
    bool namesFromInstrument = false; // the image holds names a dump read
    int pageIndex = modelSettingsPage;

    DeviceConnection connection { ports, image, link, settings, sender, messageBoxes, header, *this };
    BackupService backups { image, link, sender, connection, messageBoxes, settings, [this] { imageChangedByFlow(); } };

    AutoReconnect autoReconnect { connection, image,    sender,  messageBoxes,
                                  header,     settings, backups, [this] { imageChangedByFlow(); } };

    FocusKeeper focusKeeper { *this };

    juce::Label compareBanner;

    /** The lit lamp of unstored changes: round and bright with a dark ring, plain on any face.
        It takes no clicks; the button under it carries the tooltip. */
    struct UnstoredLamp : juce::Label
    {
        void paint (juce::Graphics& g) override;
    };

    UnstoredLamp unstoredMark;

    /** The same lamp on the header's button of each page that holds unstored presets. */
    std::array<UnstoredLamp, numPages> pageMarks;

    /** The buttons the lamps' tooltips were put on last. */
    std::vector<juce::Component::SafePointer<juce::Button>> tooltipped;

    /** Shows the tooltips of the editor's window (the lamps', the menu button's), as a window of
        its own: nothing is drawn over the store dialog. */
    juce::TooltipWindow tooltips { nullptr, 600 };

    /** A click on the compare banner ends the compare. */
    struct BannerClick : juce::MouseListener
    {
        explicit BannerClick (MainComponent& o)
            : owner (o)
        {
        }
        void mouseUp (const juce::MouseEvent& event) override
        {
            if (event.mouseWasClicked())
                owner.endCompare();
        }

        MainComponent& owner;
    } bannerClick { *this };
    /** A short note that hides itself after its time; a later note takes its own time. The
        timer is the note's, so nothing of it outlives the editor. */
    struct TimedNote : juce::Label, private juce::Timer
    {
        void show (const juce::String& text, int milliseconds)
        {
            setText (text, juce::dontSendNotification);
            setVisible (true);
            toFront (false);
            startTimer (milliseconds);
        }

        void timerCallback() override
        {
            stopTimer();
            setVisible (false);
        }
    };

    TimedNote zoomNote;

    /** Zoom In's keys while the next step does not fit: the note says why nothing happened. */
    struct ZoomKeys : juce::KeyListener
    {
        explicit ZoomKeys (MainComponent& e)
            : editor (e)
        {
        }
        bool keyPressed (const juce::KeyPress& key, juce::Component*) override;
        MainComponent& editor;
    } zoomKeys { *this };

    /** The component that the mouse pressed last names a step; a release ends a drag's step. */
    struct PressWatcher : juce::MouseListener
    {
        explicit PressWatcher (EditHistory& h)
            : history (h)
        {
        }
        void mouseDown (const juce::MouseEvent& event) override { pressed = event.originalComponent; }
        void mouseUp (const juce::MouseEvent&) override { history.mouseReleased(); }

        EditHistory& history;
        juce::Component::SafePointer<juce::Component> pressed;
    } pressWatcher { history };

    juce::Component::SafePointer<juce::Component>& lastPressed = pressWatcher.pressed;
    CommandTable commands;
    juce::Component::SafePointer<juce::Component> shortcutsWindow;
    std::unique_ptr<MidiMonitorWindow> monitorWindow;
    std::unique_ptr<LibraryWindow> libraryWindow;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainComponent)
};
