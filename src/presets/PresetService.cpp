#include "presets/PresetService.h"

#include "device/PresetFileFormat.h"
#include "settings/EditorSettings.h"

namespace
{
/** The name a file gives its preset: the file name without extension, only the characters the
    store dialog allows, at most 19 of them. */
juce::String presetNameFromFile (const juce::File& file)
{
    return file.getFileNameWithoutExtension()
        .retainCharacters (StorePresetDialog::Texts::allowedCharacters)
        .substring (0, NameField::maximumLength);
}

/** The name a save suggests for the slot's preset: the preset's name, as a file name. */
juce::String suggestedFileName (DeviceImage& image, PresetSlot slot)
{
    const auto& names = presetNamesOf (image, slot.kind);
    auto name = names[nameIndexOf (slot)].removeCharacters ("/");

    if (name.trim().isEmpty() || name == "." || name == "..")
        return {};

    return name + presetFileExtension (slot.kind);
}
} // namespace

PresetService::PresetService (DeviceImage& deviceImage,
                              const LinkState& linkState,
                              DeviceSender& deviceSender,
                              MessageBoxHost& boxes,
                              juce::File& directory)
    : image (deviceImage)
    , link (linkState)
    , sender (deviceSender)
    , messageBoxes (boxes)
    , currentDirectory (directory)
{
}

//==============================================================================
void PresetService::storeNamedPreset (const PresetPage& page, juce::Button& button)
{
    // The modal loops below may outlive the page and this service.
    const juce::Component::SafePointer<juce::Button> alive (&button);
    const auto slot = page.shownSlot();

    if (link.connected && isInImage (slot))
    {
        const auto& names = presetNamesOf (image, slot.kind);
        const auto result =
            getStoreDialog().runStoreDialog (storeDialogTitleFor (slot.kind), names[nameIndexOf (slot)]);

        if (alive == nullptr)
            return;

        // The link may have gone, or the page moved on, while the dialog was open.
        if (result == StorePresetDialog::confirmed && link.connected && isStillShown (page, slot))
        {
            const auto name = getStoreDialog().getPresetName();
            const auto& info = presetKindInfo (slot.kind);
            const auto address = storeAddressOf (slot);

            sender.sendNameCommand (info.nameCommand, address.a1, address.a2, name);
            sender.sendByteCommand (info.storeCommand, address.a1, address.a2, 0, 0);
            nameSlot (page, slot, name);

            if (confirmStore != nullptr)
                confirmStore (slot);
            else
                showBox (Texts::stored);

            if (alive == nullptr)
                return;
        }
    }

    button.setToggleState (false, juce::dontSendNotification);
}

void PresetService::savePreset (const PresetPage& page, juce::Button& button)
{
    const juce::Component::SafePointer<juce::Button> alive (&button);
    const auto slot = page.shownSlot();

    if (isInImage (slot))
        savePresetFile (slot);

    if (alive != nullptr)
        button.setToggleState (false, juce::dontSendNotification);
}

void PresetService::openPreset (const PresetPage& page, juce::Button& button)
{
    const juce::Component::SafePointer<juce::Button> alive (&button);
    const auto slot = page.shownSlot();

    if (isInImage (slot))
    {
        const auto result = openPresetFile (slot);

        if (alive == nullptr)
            return;

        if (result >= 0)
        {
            // The instrument may have chosen another preset while the dialog was open: the
            // loaded slot is chosen again as a user chooses it (with its frames), so that the
            // page, its selector and the loaded record agree.
            if (! isStillShown (page, slot))
                page.selector.setSelectedId (nameIndexOf (slot) + 1, juce::sendNotificationSync);

            page.refresh();

            // A file name without one allowed character keeps the slot's name.
            auto name = loadedPresetName;

            if (name.isEmpty())
            {
                const auto& names = presetNamesOf (image, slot.kind);
                const auto index = nameIndexOf (slot);
                name = index < names.size() ? names[index]
                                            : page.selector.getItemText (page.selector.indexOfItemId (index + 1));
            }

            nameSlot (page, slot, name);

            if (result == 1)
            {
                const auto address = storeAddressOf (slot);
                sender.sendNameCommand (presetKindInfo (slot.kind).nameCommand, address.a1, address.a2, name);
                sendPresetRecord (sender, image, slot);
            }
        }
    }

    button.setToggleState (false, juce::dontSendNotification);
}

void PresetService::resetContactMap (const PresetPage& page, juce::Button& button)
{
    const juce::Component::SafePointer<juce::Button> alive (&button);
    const auto slot = page.shownSlot();

    if (slot.kind == contactMapKind && isInImage (slot))
    {
        const auto result =
            messageBoxes
                .showMessageBox (Texts::resetTitle, Texts::resetQuestion, Texts::ok, 1, Texts::cancel, 2, {}, 3);

        if (alive == nullptr)
            return;

        // Only a press of OK is consent: a box dismissed by another box returns 0.
        if (result == 1)
        {
            for (auto& key : image.contactMaps[(size_t) slot.preset].keys)
                for (int place = 0; place < ContactKey::size; ++place)
                    key[place] = (uint8_t) (ContactKey::size - 1 - place);

            page.refresh();
            nameSlot (page, slot, Texts::resetName);
            sender.sendNameCommand (CommandCode::ContactMapSetName, 0, 0, Texts::resetName);
            sendPresetRecord (sender, image, slot);
        }
    }

    button.setToggleState (false, juce::dontSendNotification);
}

//==============================================================================
void PresetService::savePresetFile (PresetSlot slot)
{
    const juce::Component::SafePointer<juce::Component> alive (&getStoreDialog());
    const auto extension = presetFileExtension (slot.kind);
    const auto chosen =
        chooseFile ({ true, Texts::saveTitle, dialogFolder(), "*" + extension, suggestedFileName (image, slot) });

    if (alive == nullptr || chosen == juce::File())
        return;

    currentDirectory = chosen.getParentDirectory();
    const auto target = chosen.withFileExtension (extension);

    // The dialog warned about the chosen name only; the adjusted one may exist as well.
    if (target != chosen && target.exists())
    {
        const auto answer = showBox (juce::String (Texts::replace).replace ("%s", target.getFileName()), true);

        if (alive == nullptr || answer != 1)
            return;
    }

    // Written to a temporary file beside the target, then moved over it.
    const auto bytes = presetFileBytes (image, slot);

    if (! target.replaceWithData (bytes.getData(), bytes.getSize()))
        showBox (Texts::notSaved);
}

int PresetService::openPresetFile (PresetSlot slot)
{
    const juce::Component::SafePointer<juce::Component> alive (&getStoreDialog());
    const auto extension = presetFileExtension (slot.kind);
    const auto chosen = chooseFile ({ false, Texts::openTitle, dialogFolder(), "*" + extension, {} });

    if (alive == nullptr || chosen == juce::File())
        return -1;

    currentDirectory = chosen.getParentDirectory();

    if (chosen.getFileExtension().toLowerCase() != extension)
    {
        showBox (Texts::notValid);
        return -1;
    }

    const auto bytes = readPresetFile (chosen, presetKindInfo (slot.kind).length);

    if (! bytes.has_value())
    {
        showBox (Texts::notRead);
        return -1;
    }

    if (! loadPresetFileBytes (image, slot, *bytes))
    {
        showBox (Texts::notValid);
        return -1;
    }

    loadedPresetName = presetNameFromFile (chosen);
    return link.connected ? 1 : 0;
}

//==============================================================================
StorePresetDialog& PresetService::getStoreDialog()
{
    if (storePresetDialog == nullptr)
    {
        storePresetDialog = std::make_unique<StorePresetDialog>();

        if (dialogOwner != nullptr)
            storePresetDialog->buildStorePresetDialog (*dialogOwner);
    }

    return *storePresetDialog;
}

juce::File PresetService::dialogFolder() const
{
    return existingFolderFor (currentDirectory, EditorSettings::getDefaultPresetFolder());
}

bool PresetService::isStillShown (const PresetPage& page, PresetSlot slot) const { return page.shownSlot() == slot; }

void PresetService::nameSlot (const PresetPage& page, PresetSlot slot, const juce::String& name)
{
    auto& names = presetNamesOf (image, slot.kind);
    const auto index = nameIndexOf (slot);
    auto& selector = page.selector;

    // Padding with what the selector shows keeps the entries below the slot as the user saw them.
    while (names.size() < index)
        names.add (selector.getItemText (selector.indexOfItemId (names.size() + 1)));

    names.set (index, name);

    selector.clear (juce::dontSendNotification);
    selector.addItemList (names, 1);
    selector.setSelectedId (index + 1, juce::dontSendNotification);
}

int PresetService::showBox (const juce::String& message, bool withCancel)
{
    // A question's Escape is its Cancel; a box with OK alone ignores Escape, as every such box does.
    return messageBoxes.showMessageBox (Texts::boxTitle,
                                        message,
                                        Texts::ok,
                                        1,
                                        withCancel ? Texts::cancel : juce::String(),
                                        2,
                                        {},
                                        0,
                                        nullptr,
                                        withCancel ? 2 : 0);
}
