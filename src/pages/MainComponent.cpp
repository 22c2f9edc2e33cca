#include "pages/MainComponent.h"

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
    : ownedPorts (std::move (owned))
    , ports (external != nullptr ? *external : *ownedPorts)
{
    // Every typeface name resolves to a face compiled into the program.
    juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
    juce::Typeface::clearTypefaceCache();

    initialiseDeviceImage (image, selection);
    settings.configureSettingsFile();
    settings.loadSettings();
    link = LinkState {};

    setSize (width, height);

    fonts.calibriFont = juce::Font (EmbeddedAssets::calibriTypeface());
    fonts.lucidaFont = juce::Font (EmbeddedAssets::lucidaTypeface());
    lookAndFeel.setDefaultSansSerifTypefaceName ("Arial");

    addAndMakeVisible (header);
    addImageComponent (pageBackground, 0, 78, EmbeddedAssets::pageBackground(), *this);

    for (int index = 0; index < numPages; ++index)
    {
        pages[(size_t) index] = createPage (index, context);
        addPageContainer (*pages[(size_t) index], *this);
    }

    // Over the pages, under the store dialog.
    compareBanner.setText ("Comparing with the stored preset: Ctrl+B to return", juce::dontSendNotification);
    compareBanner.setFont (juce::Font ("Arial", 17.0f, juce::Font::bold));
    compareBanner.setJustificationType (juce::Justification::centred);
    compareBanner.setColour (juce::Label::backgroundColourId, juce::Colour (0xFFE0B040));
    compareBanner.setColour (juce::Label::textColourId, juce::Colour (0xFF1C1C1C));
    compareBanner.setBounds (0, 78, width, 30);
    compareBanner.setInterceptsMouseClicks (false, false);
    addChildComponent (compareBanner);

    // A small lit lamp on the Store button's corner.
    unstoredMark.setColour (juce::Label::backgroundColourId, juce::Colour (0xFFFFB020));
    unstoredMark.setColour (juce::Label::outlineColourId, juce::Colour (0xFF7A4A00));
    unstoredMark.setInterceptsMouseClicks (false, false);
    unstoredMark.setTooltip ("Changed since it was stored");
    addChildComponent (unstoredMark);

    presets.buildStorePresetDialog (*this);
    presets.confirmStore = [this] (PresetSlot slot) { backups.confirmStore (slot); };

    header.pageButtons[modelSettingsPage].setToggleState (true, juce::sendNotificationSync);

    for (auto& page : pages)
        page->selectFirstItems();

    // What the pages sent while showing their first items is where the history begins.
    addMouseListener (&pressWatcher, true);
    history.start();
    references.takeAll (image);

    addCommands();
    commands.attachTo (*this);
}

MainComponent::~MainComponent()
{
    settings.saveSettings();
    presets.confirmStore = nullptr;
    connection.onConnectionStateChanged = nullptr;
    removeMouseListener (&pressWatcher);
    delete shortcutsWindow.getComponent();
    closeMidiMonitor();

    for (auto& page : pages)
        page = nullptr;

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
        if (link.connected && ! askAboutUnstoredChanges())
        {
            header.connectButton.setToggleState (! header.connectButton.getToggleState(), juce::dontSendNotification);
            return;
        }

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
    pages[(size_t) index]->setVisible (visible);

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

    switch (announcement.kind)
    {
        case MessageKind::DumpComplete:
            compareSession.abandon();
            compareBanner.setVisible (false);
            for (auto& page : pages)
                page->setEnabled (true);
            refreshAfterDump();
            history.clear(); // the image the steps describe is gone

            // The refill's asynchronous notifications send the model choice again: no step either.
            juce::MessageManager::callAsync (
                [alive = juce::Component::SafePointer<MainComponent> (this)]
                {
                    if (alive != nullptr)
                        alive->history.clear();
                });
            references.takeAll (image);
            break;
        case MessageKind::ModelSettingsChanged:
            pages[modelSettingsPage]->refreshPage();
            break;
        case MessageKind::VibratoChorusChanged:
            pages[vibratoChorusPage]->refreshPage();
            break;
        case MessageKind::RotaryAmpChanged:
            pages[rotaryAmpPage]->refreshPage();
            break;
        case MessageKind::EffectGlobalsChanged:
            pages[effectsPage]->refreshPage();
            break;
        case MessageKind::GlobalChanged:
            handleGlobalChanged (announcement.value);
            break;
        case MessageKind::GlobalsReplaced:
            refreshAllGlobals();
            break;
        case MessageKind::ExtendedSettingsReplaced:
            pages[contactMapPage]->refreshPage();
            break;
        case MessageKind::ExtendedSettingChanged:
            if (announcement.value == DeviceCounts::contactMapSelectionAddress)
                pages[contactMapPage]->refreshPage();
            break;
        case MessageKind::VersionRejected:
            connection.handleVersionRejection (announcement.value);
            break;
        case MessageKind::EffectPresetChanged: // shown at the page's next refresh
        case MessageKind::ReverbChanged:
            break;
    }

    // What the instrument reports is no step.
    history.imageChangedElsewhere();
    updateUnstoredMark();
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

    for (const auto& route : routes)
        if (route.index == index)
            pages[route.page]->refreshGlobalSetting (index);
}

void MainComponent::refreshAllGlobals()
{
    for (auto page : { modelSettingsPage, vibratoChorusPage, rotaryAmpPage, effectsPage, reverbPage })
        pages[page]->refreshPage();

    for (auto page : { effectsPage, rotaryAmpPage, vibratoChorusPage })
        pages[page]->refreshToggles();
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
    // Selectors first, so that the refreshes can select what the instrument reported.
    for (auto page : { vibratoChorusPage, rotaryAmpPage, reverbPage, contactMapPage, effectsPage })
        pages[page]->refillSelectors();

    for (auto page : { modelSettingsPage, vibratoChorusPage, rotaryAmpPage, effectsPage, reverbPage })
        pages[page]->refreshPage();

    for (auto page : { effectsPage, rotaryAmpPage, vibratoChorusPage })
        pages[page]->refreshToggles();

    pages[contactMapPage]->refreshPage();
}
