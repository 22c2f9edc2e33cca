#pragma once

// The editor's zoom: the step shown, the step the desktop asks for, and the limit the screen
// sets. The step is kept in the settings file; the window applies each change (onChange), since
// only it knows its frame and its screen. Message thread only; owned by MainComponent.

#include <algorithm>
#include <functional>

#include "settings/EditorSettings.h"

class ZoomControl
{
public:
    explicit ZoomControl (EditorSettings& settings);

    /** The step shown, in percent. */
    int getPercent() const noexcept { return percent; }

    /** The step Ctrl+0 returns to: the desktop's (100 % until the window reads it). */
    int getDefault() const noexcept { return defaultPercent; }

    /** The largest step the screen holds now. */
    int getLimit() const;

    /** Where the window starts: the remembered step, or the desktop's on a first start, held
        to the limit. Sets the step without calling onChange. */
    int start (int desktopDefault);

    /** Shows the step (held to the limit), remembers it, and tells the window. */
    void setPercent (int newPercent);

    void zoomIn() { setPercent (stepAbove()); }
    void zoomOut() { setPercent (stepBelow()); }
    void zoomToDefault() { setPercent (defaultPercent); }

    bool canZoomIn() const { return stepAbove() > percent; }
    bool canZoomOut() const { return stepBelow() < percent; }

    /** Set by the window: the largest step whose window fits the screen's work area. */
    std::function<int()> largestFitting;

    /** Set by the window: applies a new step. */
    std::function<void (int percent)> onChange;

private:
    int stepAbove() const;
    int stepBelow() const;

    EditorSettings& settings;
    int percent = 100;
    int defaultPercent = 100;
};
