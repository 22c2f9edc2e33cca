/*
 * Draws the held image at full opacity in the rectangle its placement gives, or nothing without a
 * valid image.
 */
#include "controls/PictureComponent.h"

#include "look/EmbeddedAssets.h"

void PictureComponent::paint (juce::Graphics& g)
{
    const auto& picture = getImage();

    if (! picture.isValid())
        return;

    g.setOpacity (1.0f);
    EmbeddedAssets::drawPicture (
        g,
        picture,
        getImagePlacement().appliedTo (picture.getBounds().toFloat(), getLocalBounds().toFloat()));
}
