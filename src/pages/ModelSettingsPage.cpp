#include "pages/ModelSettingsPage.h"

#include <cmath>

#include "look/EmbeddedAssets.h"
#include "pages/PageBuilders.h"
#include "state/Conversions.h"
#include "state/OptionLists.h"

namespace
{
struct HeadingPlace
{
    const char* text;
    int x, y;
};

constexpr std::array<HeadingPlace, ModelSettingsPage::numHeadings> headingPlaces { {
    { "Pedals Settings", 34, 88 },
    { "Click Settings", 34, 196 },
    { "Tone Generator Settings", 34, 520 },
    { "Upper & Lower Drawbar Levels", 524, 88 },
} };

constexpr int sliderOffset = 203;
constexpr int modelsPerGroup = 16; // an item id holds the group above the model's four bits
} // namespace

//==============================================================================
ModelSettingsPage::ModelSettingsPage (EditorContext& editorContext)
    : context (editorContext)
{
    auto& fonts = context.fonts;

    addSelectorCaption (modelCaption, "Model:", fonts, *this);
    buildModelSelector();
    addActionButton (storeButton,
                     524,
                     18,
                     EmbeddedAssets::storeButtonNormal(),
                     EmbeddedAssets::storeButtonDown(),
                     *this,
                     *this);

    for (size_t h = 0; h < headings.size(); ++h)
        addGroupHeading (headings[h], headingPlaces[h].x, headingPlaces[h].y, headingPlaces[h].text, fonts, *this);

    for (size_t row = 0; row < parameters.size(); ++row)
    {
        const auto& p = parameters[row];
        addParameterCaption (captions[row], p.x, p.y, p.caption, fonts, *this);
        addParameterSlider (sliders[row],
                            p.x + sliderOffset,
                            p.y,
                            p.minimum,
                            p.maximum,
                            p.interval,
                            p.defaultValue,
                            p.suffix,
                            fonts,
                            *this,
                            *this);

        if (p.skew != 1.0)
            sliders[row].setSkewFactor (p.skew);
    }
}

ModelSettingsPage::~ModelSettingsPage()
{
    modelSelector.removeListener (this);
    storeButton.removeListener (this);

    for (auto& slider : sliders)
        slider.removeListener (this);
}

//==============================================================================
void ModelSettingsPage::buildModelSelector()
{
    configureSelectorBox (modelSelector, { 299, 18, 180, 38 }, 25.0f, context.fonts);

    // After a dump the box has a selection, so this posts one change notification; by the time
    // it arrives the refresh has selected the instrument's model again.
    modelSelector.clear (juce::sendNotificationAsync);

    for (int group = 0; group < (int) ModelGroupLists.size(); ++group)
    {
        // The tonewheel names are the instrument's own; only its six models have records.
        const auto& names = group == 0 ? context.image.organModelNames : *ModelGroupLists[(size_t) group];
        const auto count = group == 0 ? juce::jmin (names.size(), DeviceCounts::organModels)
                                      : juce::jmin (names.size(), modelsPerGroup);

        juce::PopupMenu models;
        for (int i = 0; i < count; ++i)
            models.addItem (modelsPerGroup * group + i + 1, names[i], true, false);

        modelSelector.getRootMenu()->addSubMenu (ModelGroupNames[group], models);
    }

    modelSelector.addListener (this);
    addAndMakeVisible (modelSelector);
}

void ModelSettingsPage::choosePresetsOf (const SelectionIndices& step)
{
    const auto id = step.currentModel + 1;
    const auto& globals = context.image.globalSettings;

    // The instrument may have chosen another model by itself (settings 20 and 21, which the page
    // does not follow): the step's model is chosen again, so the player hears what it changed.
    if (modelSelector.getSelectedId() != id)
        modelSelector.setSelectedId (id, juce::sendNotificationSync);
    else if (globals[modelGroupIndex] != 0 || globals[modelNumberIndex] != step.currentModel)
        comboBoxChanged (&modelSelector);
}

void ModelSettingsPage::markUnstoredRecords (const UnstoredTest& differs)
{
    // The instrument's own models are the first group's items, ids 1 to 6.
    modelSelector.setItemMarks (
        [&] (int id) {
            return id <= DeviceCounts::organModels && differs ({ true, id - 1, {} });
        });
}

void ModelSettingsPage::selectFirstItems() { modelSelector.setSelectedId (1, juce::sendNotificationSync); }

void ModelSettingsPage::refreshGlobalSetting (int index)
{
    if (index == modelNumberIndex)
        refreshModelSettingsPage();
}

double ModelSettingsPage::shownValue (const Parameter& parameter, float stored)
{
    const auto shown = parameter.conversion.toShown (stored);

    // A value the instrument sent as not-a-number shows as the bottom of the range.
    return std::isnan (shown) ? parameter.minimum : shown;
}

void ModelSettingsPage::refreshModelSettingsPage()
{
    const auto& globals = context.image.globalSettings;
    const int group = globals[modelGroupIndex];
    const int model = globals[modelNumberIndex];

    modelSelector.setSelectedId (modelsPerGroup * group + model + 1, juce::dontSendNotification);

    // Pipe and transistor models have no settings, and a tonewheel number beyond the six
    // records names none either.
    const bool hasSettings = group == 0 && model < DeviceCounts::organModels;
    setSettingsVisible (hasSettings);

    if (! hasSettings)
        return;

    context.selection.currentModel = model;
    const auto& record = context.image.modelSettings[(size_t) model];

    for (size_t row = 0; row < parameters.size(); ++row)
        sliders[row].setValue (shownValue (parameters[row], record.getValue (parameters[row].valueNumber)),
                               juce::dontSendNotification);
}

void ModelSettingsPage::setSettingsVisible (bool visible)
{
    storeButton.setVisible (visible);

    for (auto h : { pedalsHeading, clickHeading, drawbarsHeading })
        headings[(size_t) h].setVisible (visible);

    for (auto& caption : captions)
        caption.setVisible (visible);

    for (auto& slider : sliders)
        slider.setVisible (visible);
}

//==============================================================================
void ModelSettingsPage::sliderValueChanged (juce::Slider* slider)
{
    const auto found = std::find_if (sliders.begin(), sliders.end(), [slider] (auto& s) { return &s == slider; });

    if (found == sliders.end())
        return;

    const auto& p = parameters[(size_t) std::distance (sliders.begin(), found)];
    const auto model = context.selection.currentModel;
    const auto stored = p.conversion.toStored ((float) slider->getValue());
    auto& record = context.image.modelSettings[(size_t) model];

    for (auto number : { p.valueNumber, p.copyNumber })
    {
        if (number < 0)
            continue;

        record.setValue (number, stored);
        context.sender.sendFloatCommand (CommandCode::ModelSettingsValue, (uint8_t) model, (uint8_t) number, stored);
    }
}

void ModelSettingsPage::comboBoxChanged (juce::ComboBox* box)
{
    if (box != &modelSelector)
        return;

    // Nothing selected: the instrument reported a model that the menu does not hold.
    const auto id = modelSelector.getSelectedId();
    if (id <= 0)
        return;

    const auto group = (uint8_t) ((id - 1) >> 4);
    const auto model = (uint8_t) ((id - 1) & 0x0F);
    auto& globals = context.image.globalSettings;

    globals[modelGroupIndex] = globals[modelGroupCopyIndex] = group;
    globals[modelNumberIndex] = globals[modelNumberCopyIndex] = model;

    context.sender.sendByteCommand (CommandCode::GlobalValue, 0, modelGroupIndex, 0, group);
    context.sender.sendByteCommand (CommandCode::GlobalValue, 0, modelNumberIndex, 0, model);

    refreshModelSettingsPage();
}

void ModelSettingsPage::buttonClicked (juce::Button* button)
{
    if (button == &storeButton)
        storeModelSettings();
}

void ModelSettingsPage::storeModelSettings()
{
    // The box below runs a modal loop, during which the editor may go away.
    const juce::Component::SafePointer<ModelSettingsPage> alive (this);

    if (context.isConnected())
    {
        const auto model = context.selection.currentModel;
        context.sender.sendByteCommand (CommandCode::ModelSettingsStore, 0, (uint8_t) model, 0, 0);

        // Checked in the instrument, as a named store is, when the player wants it.
        if (context.presets.confirmModelStore != nullptr)
            context.presets.confirmModelStore (model, Texts::stored);
        else
            context.messageBoxes.showMessageBox (Texts::title, Texts::stored, Texts::ok, 1);
    }

    if (alive != nullptr)
        storeButton.setToggleState (false, juce::dontSendNotification);
}
