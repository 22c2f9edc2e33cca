/*
 * Moves the editor between zoom steps: start() picks the first one silently, and setPercent()
 * checks, limits, stores and announces the later ones.
 */
#include "zoom/ZoomControl.h"

#include "zoom/ZoomSteps.h"

ZoomControl::ZoomControl (EditorSettings& s)
    : settings (s)
{
}

int ZoomControl::getLimit() const
{
    return largestFitting != nullptr ? std::clamp (largestFitting(), ZoomSteps::smallest, ZoomSteps::largest)
                                     : ZoomSteps::largest;
}

int ZoomControl::stepAbove() const { return std::min (ZoomSteps::above (percent), getLimit()); }

int ZoomControl::stepBelow() const { return ZoomSteps::below (percent); }

int ZoomControl::start (int desktopDefault)
{
    defaultPercent = ZoomSteps::isStep (desktopDefault) ? desktopDefault : ZoomSteps::smallest;
    const auto remembered = settings.zoomPercent;
    // Only the shown step is limited here. A remembered 200 on a screen that holds 150 starts at
    // 150, while the setting still reads 200.
    percent = std::min (ZoomSteps::isStep (remembered) ? remembered : defaultPercent, getLimit());
    return percent;
}

void ZoomControl::setPercent (int newPercent)
{
    if (! ZoomSteps::isStep (newPercent))
        return;

    newPercent = std::min (newPercent, getLimit());
    settings.zoomPercent = newPercent;

    if (newPercent == percent)
        return;

    percent = newPercent;
    settings.saveSettings();

    if (onChange != nullptr)
        onChange (percent);
}
