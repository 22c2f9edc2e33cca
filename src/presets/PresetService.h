#pragma once

// The preset flows that the pages run from their store, save, open and reset buttons: named
// stores into the instrument, the contact map reset, and preset files. Owned by MainComponent,
// reached by the pages through their EditorContext. Message thread only.
//
// Every flow takes the slot the page shows when its button is clicked, runs a modal loop (the
// store dialog, a file dialog or a message box), during which the instrument's messages keep
// arriving, and at its end turns the button off again.

#include <functional>

#include "controls/MessageBoxHost.h"
#include "controls/PresetFileChooser.h"
#include "device/DeviceSender.h"
#include "device/PresetKinds.h"
#include "presets/StorePresetDialog.h"

/** What a page hands to each flow. */
struct PresetPage
{
    /** The kind and slot the page shows now; asked when a button is clicked and again after the
        store dialog. */
    std::function<PresetSlot()> shownSlot;

    /** Lists the kind's names; refilled after a store, an open or a reset. */
    juce::ComboBox& selector;

    /** Shows the slot's record from the image again, without notification. */
    std::function<void()> refresh;
};

class PresetService
{
public:
    struct Texts
    {
        static constexpr const char* boxTitle = "Tavelle Ember Editor";
        static constexpr const char* ok = "OK";
        static constexpr const char* cancel = "Cancel";
        static constexpr const char* stored = "  Custom preset has been stored successfully.  ";
        static constexpr const char* saveTitle = "Save File";
        static constexpr const char* openTitle = "Open File";
        static constexpr const char* notValid = "  The selected file is not valid.  ";
        static constexpr const char* notRead = "  The selected file could not be read.  ";
        static constexpr const char* notSaved = "  The file could not be saved.  ";
        static constexpr const char* replace = "  A file named \"%s\" already exists. Do you want to replace it?  ";
        static constexpr const char* resetTitle = "Reset Contact Map";
        static constexpr const char* resetQuestion =
            "All key contacts will be reset to their default order. Are you sure?";
        static constexpr const char* resetName = "Custom";
    };

    PresetService (DeviceImage& image,
                   const LinkState& link,
                   DeviceSender& sender,
                   MessageBoxHost& messageBoxes,
                   juce::File& currentDirectory);

    /** Names and stores the page's preset in the instrument, after the store dialog. */
    void storeNamedPreset (const PresetPage& page, juce::Button& button);

    /** Writes the page's preset to a file the user chooses. */
    void savePreset (const PresetPage& page, juce::Button& button);

    /** Loads a file the user chooses into the page's preset, names it after the file and, when
        connected, sends the name and the record. */
    void openPreset (const PresetPage& page, juce::Button& button);

    /** After the user's consent, the default contact order for every key of the shown manual,
        the name "Custom", and the name and the 61 keys sent. */
    void resetContactMap (const PresetPage& page, juce::Button& button);

    /** The file part of the save flow for the slot's record. */
    void savePresetFile (PresetSlot slot);

    /** The file part of the open flow: -1 when nothing was loaded, 1 when the record was loaded
        while connected, 0 when it was loaded while not. */
    int openPresetFile (PresetSlot slot);

    /** Where the panel goes, above the pages; it is made there when first needed, which keeps
        its typefaces and picture off the editor's start. */
    void buildStorePresetDialog (juce::Component& owner) { dialogOwner = &owner; }

    StorePresetDialog& getStoreDialog();

    /** The name taken from the last file that was opened successfully. */
    const juce::String& getLoadedPresetName() const noexcept { return loadedPresetName; }

    /** Chooses the file of a save or open; the dialogs of choosePresetFile unless replaced (the
        tests supply their files here). A default File means cancelled. */
    std::function<juce::File (const PresetFileRequest&)> chooseFile = choosePresetFile;

    /** Shows that a named store went through; the success box unless replaced (by the check of
        the stored preset in the instrument). */
    std::function<void (PresetSlot)> confirmStore;

    /** The same for the model settings' store of an organ model (the model page's own flow, which
        needs no name); its success text is the page's. The page's box unless replaced. */
    std::function<void (int model, const juce::String& storedText)> confirmModelStore;

private:
    /** The folder both dialogs start in; one that exists (see existingFolderFor). */
    juce::File dialogFolder() const;

    bool isStillShown (const PresetPage& page, PresetSlot slot) const;

    /** Sets the slot's name, first padding a shorter list with the selector's item texts so that
        the name lands on its own entry; then refills the selector and selects that entry. */
    void nameSlot (const PresetPage& page, PresetSlot slot, const juce::String& name);

    int showBox (const juce::String& message, bool withCancel = false);

    DeviceImage& image;
    const LinkState& link;
    DeviceSender& sender;
    MessageBoxHost& messageBoxes;
    juce::File& currentDirectory;

    juce::Component* dialogOwner = nullptr;
    std::unique_ptr<StorePresetDialog> storePresetDialog;
    juce::String loadedPresetName;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetService)
};
