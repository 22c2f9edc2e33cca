#include "pages/MainComponent.h"

#include "look/EmbeddedAssets.h"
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

    presets.buildStorePresetDialog (*this);
    presets.confirmStore = [this] (PresetSlot slot) { backups.confirmStore (slot); };

    header.pageButtons[modelSettingsPage].setToggleState (true, juce::sendNotificationSync);

    for (auto& page : pages)
        page->selectFirstItems();
}

MainComponent::~MainComponent()
{
    settings.saveSettings();
    presets.confirmStore = nullptr;
    connection.onConnectionStateChanged = nullptr;

    for (auto& page : pages)
        page = nullptr;

    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}

//==============================================================================
void MainComponent::buttonClicked (juce::Button* button)
{
    if (button == &header.connectButton)
    {
        connection.connectButtonClicked();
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
        pageIndex = index;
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
            refreshAfterDump();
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
    // Selectors first, so that the refreshes can select what the instrument reported.
    pages[modelSettingsPage]->refillSelectors();
    refreshAllPages();

    connection.completeDump();

    // After the pages show the memory; the file is written off the message thread.
    backups.writeConnectBackup();
}

void MainComponent::refreshAllPages()
{
    // The model selector keeps its items: nothing but a dump renames an organ model, and refilling
    // that selector sends the model choice again.
    for (auto page : { vibratoChorusPage, rotaryAmpPage, reverbPage, contactMapPage, effectsPage })
        pages[page]->refillSelectors();

    for (auto page : { modelSettingsPage, vibratoChorusPage, rotaryAmpPage, effectsPage, reverbPage })
        pages[page]->refreshPage();

    for (auto page : { effectsPage, rotaryAmpPage, vibratoChorusPage })
        pages[page]->refreshToggles();

    pages[contactMapPage]->refreshPage();
}
