#include "editor/MainComponent.h"

#include "controls/CustomSliderBar.h"
#include "look/EmbeddedAssets.h"
#include "monitor/MonitorWindow.h"
#include "pages/FrameBuilders.h"
#include "pages/PageFactory.h"

MainComponent::MainComponent()
    : MainComponent (std::make_unique<SystemMidiPorts>(), nullptr)
{
}

MainComponent::MainComponent (MidiPortSystem& externalPorts)
    : MainComponent (nullptr, &externalPorts)
{
}

MainComponent::MainComponent (std::unique_ptr<MidiPortSystem> owned, MidiPortSystem* external)
    : session (std::move (owned), external, *this)
{
    // Every typeface name resolves to a face compiled into the program.
    juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
    juce::Typeface::clearTypefaceCache();

    initialiseDeviceImage (image, selection);
    sender.setImage (&image);
    settings.configureSettingsFile();
    settings.loadSettings();
    link = LinkState {};

    setSize (width, height);
    // The window's background behind it is never drawn (paint).
    setOpaque (true);

    fonts.calibriFont = juce::Font (EmbeddedAssets::calibriTypeface());
    fonts.lucidaFont = juce::Font (EmbeddedAssets::lucidaTypeface());
    lookAndFeel.setDefaultSansSerifTypefaceName ("Arial");

    addAndMakeVisible (header);
    addImageComponent (pageBackground, 0, 78, EmbeddedAssets::pageBackground(), *this);

    // The first page now; the others when they are first shown or needed, which keeps the
    // start quick. Their first choices (the first preset of each) are what the new image holds.
    pages[modelSettingsPage] = createPage (modelSettingsPage, context);
    addPageContainer (*pages[modelSettingsPage], *this);

    // Over the pages, under the store dialog.
    // Its text names the compared preset when a compare begins (MainCompare.cpp).
    compareBanner.setFont (juce::Font ("Arial", 17.0f, juce::Font::bold));
    compareBanner.setJustificationType (juce::Justification::centred);
    compareBanner.setColour (juce::Label::backgroundColourId, juce::Colour (0xFFE0B040));
    compareBanner.setColour (juce::Label::textColourId, juce::Colour (0xFF1C1C1C));
    // Along the bottom, below every page's last row, so the compared preset stays in view.
    compareBanner.setBounds (0, height - 30, width, 30);
    // A click on it returns to the edited preset, as Ctrl+B does.
    compareBanner.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    compareBanner.addMouseListener (&bannerClick, false);
    addChildComponent (compareBanner);

    // A lit lamp on the Store button's corner, and on the page buttons of the pages that hold
    // unstored presets.
    unstoredMark.setInterceptsMouseClicks (false, false);
    addChildComponent (unstoredMark);

    for (auto& mark : pageMarks)
    {
        mark.setInterceptsMouseClicks (false, false);
        addChildComponent (mark);
    }

    presets.buildStorePresetDialog (*this);
    presets.confirmStore = [this] (PresetSlot slot) { backups.confirmStore (slot); };
    presets.confirmModelStore = [this] (int model, const juce::String& storedText)
    { backups.confirmModelStore (model, storedText); };

    // A compare ends before anything else happens to a lost link: the edited record is what the
    // editor holds, and what a reconnect compares the instrument's memory with.
    connection.onLinkLost = [this, reconnect = std::move (connection.onLinkLost)]
    {
        endCompare();

        if (reconnect != nullptr)
            reconnect();
    };
    backups.onRestored = [this] (const std::vector<FrameBytes>& sent) { memoryRestored (sent); };

    header.pageButtons[modelSettingsPage].setToggleState (true, juce::sendNotificationSync);

    pages[modelSettingsPage]->selectFirstItems();

    // What the pages sent while showing their first items is where the history begins.
    addMouseListener (&pressWatcher, true);
    history.start();
    connection.storeFromInstrument = [this] (const std::function<void()>& store) { history.outsideStep (store); };
    context.sendOutsideStep = [this] (const std::function<void()>& send) { history.sendOutsideStep (send); };
    references.takeAll (image);
    updateUnstoredMark();

    addCommands();
    commands.attachTo (*this);
}

MainComponent::~MainComponent()
{
    libraryWindow = nullptr; // its run ends and its place is kept before the settings are written
    settings.saveSettings();
    presets.confirmStore = nullptr;
    backups.onRestored = nullptr;
    presets.confirmModelStore = nullptr;
    connection.onConnectionStateChanged = nullptr;
    connection.storeFromInstrument = nullptr;
    removeMouseListener (&pressWatcher);
    compareBanner.removeMouseListener (&bannerClick);
    delete shortcutsWindow.getComponent();
    monitorWindow = nullptr;

    for (auto& built : pages)
        built = nullptr;

    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}

//==============================================================================
void MainComponent::buttonClicked (juce::Button* button)
{
    // A page change, a disconnect or the menu first return from a compare to the edited record.
    if (button != &header.menuButton)
        endCompare();

    if (button == &header.connectButton)
    {
        // A disconnect with unstored changes asks first; Cancel keeps the link as it was.
        if (link.connected && ! askAboutUnstoredChanges (Leaving::disconnecting))
        {
            header.connectButton.setToggleState (! header.connectButton.getToggleState(), juce::dontSendNotification);
            return;
        }

        // A click connects by hand: looking for the instrument by itself ends quietly.
        autoReconnect.stopLooking();
        connection.connectButtonClicked();
        return;
    }

    if (button == &header.menuButton)
    {
        showCommandMenu();
        return;
    }

    for (int index = 0; index < numPages; ++index)
        if (button == &header.pageButtons[(size_t) index])
            showPage (index, button->getToggleState());
}

void MainComponent::showPage (int index, bool visible)
{
    if (! visible && ! isPageBuilt (index))
        return;

    page (index).setVisible (visible);

    if (visible)
    {
        pageIndex = index;
        updateUnstoredMark();
    }
}

//==============================================================================
void MainComponent::handleMessage (const juce::Message& message)
{
    const auto& announcement = static_cast<const InternalMessage&> (message);

    if (onMessageHandled != nullptr)
        onMessageHandled (announcement.kind, announcement.value);

    // What the instrument reports, and whatever its refreshes change, is no step, even in the
    // middle of a player's drag.
    history.outsideStep ([&] { dispatch (announcement); });

    // The player changed the compared record on the instrument: it no longer plays the stored
    // preset, and what it reported is the record the editor holds now (the edited one kept aside
    // is gone, as a report replaces any value). The compare ends with nothing sent.
    if (isComparing() && references.differs (compareSession.getRecord(), image))
        compareOvertaken();

    updateUnstoredMark();
}

void MainComponent::dispatch (const InternalMessage& announcement)
{
    switch (announcement.kind)
    {
        case MessageKind::DumpComplete:
        {
            compareOvertaken();

            // What the instrument has stored is known from its first dump on, and changes only
            // with a store: a later dump (a reconnect, a check of the link) shows its working
            // memory, which may hold changes that a power-off would still lose.
            const auto firstDump = ! namesFromInstrument;
            namesFromInstrument = true;
            refreshAfterDump();
            history.clear(); // the image the steps describe is gone

            // The refill's asynchronous notifications send the model choice again: no step either.
            juce::MessageManager::callAsync (
                [alive = juce::Component::SafePointer<MainComponent> (this)]
                {
                    if (alive != nullptr)
                        alive->history.clear();
                });
            if (firstDump)
                references.takeAll (image);
            break;
        }
        case MessageKind::ModelSettingsChanged:
            refreshIfBuilt (modelSettingsPage);
            break;
        case MessageKind::VibratoChorusChanged:
            refreshIfBuilt (vibratoChorusPage);
            break;
        case MessageKind::RotaryAmpChanged:
            refreshIfBuilt (rotaryAmpPage);
            break;
        case MessageKind::EffectGlobalsChanged:
            refreshIfBuilt (effectsPage);
            break;
        case MessageKind::GlobalChanged:
            handleGlobalChanged (announcement.value);
            break;
        case MessageKind::GlobalsReplaced:
            refreshAllGlobals();
            break;
        case MessageKind::ExtendedSettingsReplaced:
            refreshIfBuilt (contactMapPage);
            break;
        case MessageKind::ExtendedSettingChanged:
            if (announcement.value == DeviceCounts::contactMapSelectionAddress)
                refreshIfBuilt (contactMapPage);
            break;
        case MessageKind::VersionRejected:
            connection.handleVersionRejection (announcement.value);
            break;
        case MessageKind::ReverbChanged:
        case MessageKind::EffectPresetChanged:
            // The player changed a record on the instrument: its page shows what it holds.
            if (const auto page = announcement.kind == MessageKind::ReverbChanged ? reverbPage : effectsPage;
                isPageBuilt (page))
                pages[page]->refreshReportedRecord (announcement.value);
            break;
    }
}

void MainComponent::handleGlobalChanged (int index)
{
    // The page that shows each global setting the instrument may change on its own.
    struct Route
    {
        int index;
        PageIndex page;
    };

    static constexpr Route routes[] {
        { 21, modelSettingsPage }, { 32, effectsPage },    { 35, effectsPage },       { 36, effectsPage },
        { 38, reverbPage },        { 39, reverbPage },     { 41, vibratoChorusPage }, { 42, vibratoChorusPage },
        { 43, vibratoChorusPage }, { 45, rotaryAmpPage },  { 46, rotaryAmpPage },     { 47, rotaryAmpPage },
        { 48, rotaryAmpPage },     { 124, rotaryAmpPage },
    };

    // A page not built yet shows the setting when it is.
    for (const auto& route : routes)
        if (route.index == index && isPageBuilt (route.page))
            pages[route.page]->refreshGlobalSetting (index);
}

void MainComponent::refreshAllGlobals()
{
    for (auto index : { modelSettingsPage, vibratoChorusPage, rotaryAmpPage, effectsPage, reverbPage })
        refreshIfBuilt (index);

    for (auto index : { effectsPage, rotaryAmpPage, vibratoChorusPage })
        if (isPageBuilt (index))
            pages[index]->refreshToggles();
}

void MainComponent::refreshAfterDump()
{
    // The organ model names change only with a dump; refilling their box sends the model choice
    // again, which an undo or a compare must not do.
    pages[modelSettingsPage]->refillSelectors();
    refreshAllPages();
    connection.completeDump();

    // After the pages show the memory; the file is written off the message thread.
    backups.writeConnectBackup();
}

void MainComponent::refreshAllPages()
{
    // Selectors first, so that the refreshes can select what the instrument reported. Pages not
    // built yet show the image when they are.
    // Before any dump the image holds no names: the selectors keep those they start with (an
    // undo offline must not empty them).
    for (auto index : { vibratoChorusPage, rotaryAmpPage, reverbPage, contactMapPage, effectsPage })
        if (isPageBuilt (index) && namesFromInstrument)
            pages[index]->refillSelectors();

    refreshAllGlobals();

    refreshIfBuilt (contactMapPage);
}

void MainComponent::imageChangedByFlow()
{
    history.imageChangedElsewhere();
    refreshAllPages();
    updateUnstoredMark();
}

void MainComponent::memoryRestored (const std::vector<FrameBytes>& sent)
{
    for (const auto& frame : sent)
    {
        const auto command = (CommandCode) frame[SysexFrame::commandOffset];

        if (isStoreCommand (command))
            references.noteStore (command, frame[SysexFrame::address1Offset], frame[SysexFrame::address2Offset], image);
    }

    history.clear();
}

void MainComponent::refreshIfBuilt (int index)
{
    // A page not built yet shows the image when it is.
    if (isPageBuilt (index))
        pages[(size_t) index]->refreshPage();
}

void MainComponent::refreshWholePage (int index)
{
    auto& shown = *pages[(size_t) index];

    // Until a dump, the image holds what the editor starts with, names apart.
    if (! namesFromInstrument)
    {
        shown.showStartState();
        return;
    }

    if (index != modelSettingsPage)
        shown.refillSelectors();

    shown.refreshPage();
    shown.refreshToggles();
}

EditorPage& MainComponent::page (int index)
{
    auto& slot = pages[(size_t) index];

    if (slot == nullptr)
    {
        slot = createPage (index, context);
        giveBarsStepsOfTheirOwn (*slot);

        // Above the page background, below everything drawn over the pages.
        addPageContainer (*slot, *this, getIndexOfChildComponent (&pageBackground) + 1);

        // The image says what the page shows; a refresh sets the controls without notification,
        // so building never sends, even while connected.
        refreshWholePage (index);
        updateUnstoredMark();
    }

    return *slot;
}

void MainComponent::giveBarsStepsOfTheirOwn (juce::Component& parent)
{
    // A bar's gesture (pressed to released, or a typed value committed) is a step of its own.
    // A typed value is committed after the focus has gone, which may be in the middle of the
    // press on another bar that took it: both would otherwise run into one step.
    for (auto* child : parent.getChildren())
    {
        if (auto* bar = dynamic_cast<CustomSliderBar*> (child))
        {
            bar->onDragStart = [this] { history.endStep(); };

            // The bar then shows the value its byte holds, which a typed value or a drag between
            // two steps of the byte need not be.
            bar->onDragEnd = [this]
            {
                history.endStep();
                refreshIfBuilt (pageIndex);

                // The refresh may show another preset (the effects page takes the one the
                // instrument chose by itself): the mark and the commands follow it.
                commands.commandStatesChanged();
                updateUnstoredMark();
            };
        }

        giveBarsStepsOfTheirOwn (*child);
    }
}

std::vector<EditorPage*> MainComponent::builtPages() const
{
    std::vector<EditorPage*> built;

    for (const auto& p : pages)
        if (p != nullptr)
            built.push_back (p.get());

    return built;
}
