#pragma once

// A page of the editor: a component that owns its controls, listens to them and refreshes
// them from the device image. MainComponent shows one page at a time and routes the
// instrument's announcements to the page that shows what changed. Message thread only.
//
// Every refresh sets controls without notification, so a refresh never sends anything.

#include <juce_gui_basics/juce_gui_basics.h>

#include "compare/StoredReferences.h"
#include "device/PresetKinds.h"
#include "state/DeviceImage.h"

/** The preset actions that the command table reaches through the shown page's buttons. */
enum class PresetAction
{
    store,
    save,
    open
};

class EditorPage : public juce::Component
{
public:
    EditorPage() { setInterceptsMouseClicks (false, true); }

    /** Shows the page's records and settings from the image. */
    virtual void refreshPage() {}

    /** One global setting that this page shows has been changed by the instrument. */
    virtual void refreshGlobalSetting (int /*index*/) {}

    /** The instrument reported a record of the page's (the player changed it there); value is the
        report's (the effect category for an effect record). */
    virtual void refreshReportedRecord (int /*value*/) { refreshPage(); }

    /** After a memory dump: refills the page's selectors from the image's name lists. */
    virtual void refillSelectors() {}

    /** Sets the page's toggle buttons that mirror global settings. */
    virtual void refreshToggles() {}

    /** End of the editor's construction: selects the first item of each of the page's selectors
        with a synchronous notification, so the page shows the initial image. Called in page order. */
    virtual void selectFirstItems() {}

    /** The page's button for the action, or nullptr when the page has none. */
    virtual juce::Button* getPresetActionButton (PresetAction) { return nullptr; }

    /** The custom preset the page shows, which it may store; preset -1 when it shows none. */
    virtual PresetSlot shownStorableSlot() const { return {}; }

    /** Shows what the page shows at the editor's start, before any dump; sends nothing. For a
        page built after the start, while the image still holds what the editor starts with. */
    virtual void showStartState() { refreshPage(); }

    /** Before an undo or redo: shows the presets the step was made on, choosing each one that is
        not shown as a player chooses it, so the frames of that choice go out first. */
    virtual void choosePresetsOf (const SelectionIndices& /*step*/) {}

    /** Marks the selector items of the records that differ from what the instrument stores. */
    using UnstoredTest = std::function<bool (const StorableRecord&)>;
    virtual void markUnstoredRecords (const UnstoredTest&) {}

    /** Where the page's controls stand in two columns of panels: below top, left and right of
        splitX (in the editor's coordinates). Tab goes down the left column, then the right one.
        A splitX of 0: the page reads in rows across. */
    struct FocusColumns
    {
        int top = 0, splitX = 0;
    };

    virtual FocusColumns focusColumns() const { return {}; }
};
