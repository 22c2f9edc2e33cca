/*
 * Draws the microphone grid and turns drags and outside requests into marker places. Each place is
 * kept as a pixel centre and converted to distance and angle when listeners are told of it. A
 * proposed place must pass isBlocked before it is stored, and storing it is followed by a repaint.
 * setMicPosition is silent on success and answers a refusal, while moveMarker and mouseDrag
 * announce what they accept and ignore a refusal. A drag runs from mouseDown to mouseUp, sharing
 * selectedMarker and grabOffset.
 */
#include "controls/MicGrid.h"

#include "look/EmbeddedAssets.h"

#include <cmath>

namespace
{
constexpr float pi = 3.1415927f;
// With the 74 by 52 size below, this puts the cabinet's middle at 153, 153, half a pixel from the
// grid centre on both axes.
const juce::Point<int> cabinetHome { 116, 127 };
const juce::Point<int> cabinetShift { 9, 3 };
constexpr int cabinetWidth = 74;
constexpr int cabinetHeight = 52;

// Stand-in colours for missing pictures.
const juce::Colour markerColours[] = {
    juce::Colour (0xFFE04040), juce::Colour (0xFF40A0E0), juce::Colour (0xFFE0A030), juce::Colour (0xFF40C070)
};
} // namespace

//==============================================================================
void MicGrid::CabinetPicture::paint (juce::Graphics& g)
{
    if (getImage().isValid())
    {
        PictureComponent::paint (g);
        return;
    }

    g.setColour (juce::Colour (0xFF5A4632));
    g.fillRect (getLocalBounds());
    g.setColour (juce::Colour (0xFFC8C8C8));
    g.drawRect (getLocalBounds(), 1);
}

//==============================================================================
MicGrid::MicGrid()
{
    setBounds (700, 315, 307, 307);

    cabinet.setImagePlacement (juce::RectanglePlacement::centred | juce::RectanglePlacement::doNotResize);
    // Presses over the cabinet go through to the grid, which does the hit testing for the markers
    // itself.
    cabinet.setInterceptsMouseClicks (false, false);
    cabinet.setBounds (cabinetHome.x, cabinetHome.y, cabinetWidth, cabinetHeight);
    addAndMakeVisible (cabinet);
}

MicGrid::~MicGrid() = default;

void MicGrid::setGridImage (const juce::Image& image) { setImage (image); }

void MicGrid::setCabinetImage (const juce::Image& image) { cabinet.setImage (image); }

void MicGrid::setMarkerImage (int markerIndex, const juce::Image& image)
{
    // Markers are drawn by the grid and are not child components, so a new picture needs a repaint
    // here. An index outside 0 to 3 is ignored.
    if (juce::isPositiveAndBelow (markerIndex, numMarkers))
    {
        markerImages[(size_t) markerIndex] = image;
        repaint();
    }
}

void MicGrid::addListener (Listener* listener)
{
    if (listener != nullptr)
        listeners.addIfNotAlreadyThere (listener);
}

juce::Point<float> MicGrid::getMarkerCentre (int markerIndex) const
{
    return juce::isPositiveAndBelow (markerIndex, numMarkers) ? centres[(size_t) markerIndex] : juce::Point<float>();
}

float MicGrid::getMarkerRadius (int markerIndex) const
{
    return juce::isPositiveAndBelow (markerIndex, numMarkers) ? radii[(size_t) markerIndex] : 0.0f;
}

juce::Point<float> MicGrid::centreFor (float distance, float angle)
{
    // Turns the angle into one measured clockwise from straight up. Distance 100 at angle 90 gives
    // theta 90 degrees and the place 253.5, 153.5; angle 0 gives 180 degrees and 153.5, 253.5,
    // straight below.
    const float theta = (180.0f - angle) * pi / 180.0f;
    return { gridCentre + std::sin (theta) * distance, gridCentre - std::cos (theta) * distance };
}

float MicGrid::angleOf (juce::Point<float> centre)
{
    const float dx = centre.x - gridCentre;
    const float dy = centre.y - gridCentre;
    // Here deg is clockwise from straight up, within -180 to 180. The two branches turn it back
    // into the grid's angle: right is 90 and stays 90, left is -90 and stays -90, below is 180 and
    // becomes 0, above is 0 and becomes -180.
    const float deg = std::atan2 (dx, -dy) * 180.0f / pi;
    return deg > 0.0f ? 180.0f - deg : -180.0f - deg;
}

float MicGrid::distanceOf (juce::Point<float> centre)
{
    return std::hypot (centre.x - gridCentre, centre.y - gridCentre);
}

bool MicGrid::isBlocked (juce::Point<float> centre, float radius) const
{
    // The bounds are read afresh, so the blocked area follows a shifted cabinet. One pixel is
    // taken off each side: at the home place it spans 117 to 189 across and 128 to 178 down. The
    // marker counts as a square, and touching edges do not overlap, so a marker of radius 10
    // straight to the right fits from distance 45.5 on.
    const auto c = cabinet.getBounds();
    const juce::Rectangle<float> blocked ((float) (c.getX() + 1),
                                          (float) (c.getY() + 1),
                                          (float) juce::jmax (c.getWidth() - 2, 0),
                                          (float) juce::jmax (c.getHeight() - 2, 0));
    const juce::Rectangle<float> marker (centre.x - radius, centre.y - radius, 2.0f * radius, 2.0f * radius);
    return marker.intersects (blocked);
}

void MicGrid::setMicPosition (int markerIndex, float distance, float angle)
{
    if (! juce::isPositiveAndBelow (markerIndex, numMarkers))
        return;

    const auto i = (size_t) markerIndex;
    // The distance is limited before the cabinet test, so a request for 500 is judged at 120.
    const auto centre = centreFor (juce::jmin (distance, maximumDistance), angle);

    if (isBlocked (centre, radii[i]))
    {
        // Whoever asked learns the place that stays.
        callListeners (markerIndex, distanceOf (centres[i]), angleOf (centres[i]));
        return;
    }

    centres[i] = centre;
    repaint();
}

void MicGrid::moveMarker (int markerIndex, float distance, float angle)
{
    if (! juce::isPositiveAndBelow (markerIndex, numMarkers))
        return;

    const auto i = (size_t) markerIndex;
    const auto centre = centreFor (juce::jmin (distance, maximumDistance), angle);

    if (isBlocked (centre, radii[i]))
        return;

    centres[i] = centre;
    repaint();
    // Computed from the place taken, not from the request: an angle of 270 is announced as about
    // -90, and a distance above 120 as about 120.
    callListeners (markerIndex, distanceOf (centre), angleOf (centre));
}

void MicGrid::setCabinetShifted (bool on)
{
    // The move below is relative to the present position, so repeating a state would push the
    // cabinet further each time. Markers are not tested again after the move.
    if ((on ? 1 : 0) == cabinetShifted)
        return;

    cabinetShifted = on ? 1 : 0;
    cabinet.setTopLeftPosition (on ? cabinet.getPosition() + cabinetShift : cabinet.getPosition() - cabinetShift);
}

void MicGrid::mouseDown (const juce::MouseEvent& e)
{
    selectedMarker = noMarker;

    for (int i = 0; i < numMarkers; ++i)
    {
        const auto centre = centres[(size_t) i];

        // The hit area is a circle one pixel larger than the marker, so radius 7 catches presses
        // up to 8 pixels away. The lowest index wins where markers overlap.
        if (std::hypot (e.position.x - centre.x, e.position.y - centre.y) <= radii[(size_t) i] + 1.0f)
        {
            selectedMarker = i;
            // Remembers where inside the marker it was gripped, so the first drag does not make
            // its centre jump to the pointer.
            grabOffset = { e.position.x - centre.x, e.position.y - centre.y };
            break;
        }
    }
}

void MicGrid::mouseDrag (const juce::MouseEvent& e)
{
    if (selectedMarker == noMarker)
        return;

    const auto i = (size_t) selectedMarker;
    juce::Point<float> proposed (e.position.x - grabOffset[0], e.position.y - grabOffset[1]);

    // The marker waits at its last free place while the drag goes on, and moves again once the
    // pointer proposes a free one.
    if (isBlocked (proposed, radii[i]))
        return;

    // Taken before the limit below, which changes the distance but not the direction. A proposal
    // 200 to the right, at 353.5, 153.5, ends at 273.5, 153.5 with angle 90 and distance 120.
    const auto angle = angleOf (proposed);
    auto distance = distanceOf (proposed);

    if (distance > maximumDistance)
    {
        // Keep the marker on the outer circle, along the same direction; the clamped place
        // is not tested against the cabinet again.
        const float t = std::atan2 (proposed.x - gridCentre, gridCentre - proposed.y);
        proposed = { gridCentre + std::sin (t) * maximumDistance, gridCentre - std::cos (t) * maximumDistance };
        distance = maximumDistance;
    }

    centres[i] = proposed;
    repaint();
    callListeners (selectedMarker, distance, angle);
}

void MicGrid::mouseUp (const juce::MouseEvent&) { selectedMarker = noMarker; }

void MicGrid::paint (juce::Graphics& g)
{
    if (getImage().isValid())
    {
        PictureComponent::paint (g);
    }
    else
    {
        // Stand-in: dark ground, the distance rings and the two axes.
        g.fillAll (juce::Colour (0xFF202428));
        g.setColour (juce::Colour (0xFF505860));

        for (float r = 30.0f; r <= maximumDistance; r += 30.0f)
            g.drawEllipse (gridCentre - r, gridCentre - r, 2.0f * r, 2.0f * r, 1.0f);

        g.drawLine (gridCentre, gridCentre - maximumDistance, gridCentre, gridCentre + maximumDistance);
        g.drawLine (gridCentre - maximumDistance, gridCentre, gridCentre + maximumDistance, gridCentre);
    }

    // Drawn from last to first, so marker 0 lies on top, matching the order in which mouseDown
    // picks them.
    for (int i = numMarkers; --i >= 0;)
    {
        const auto idx = (size_t) i;
        const auto r = radii[idx];
        // The corner is cut to whole pixels: centre 153.5 with radius 10 gives 143. The stored
        // centre keeps its fraction.
        const int x = (int) (centres[idx].x - r);
        const int y = (int) (centres[idx].y - r);

        if (markerImages[idx].isValid())
        {
            g.setOpacity (1.0f);
            EmbeddedAssets::drawPicture (g,
                                         markerImages[idx],
                                         markerImages[idx].getBounds().toFloat()
                                             + juce::Point<float> ((float) x, (float) y));
        }
        else
        {
            g.setColour (markerColours[idx]);
            g.fillEllipse ((float) x, (float) y, 2.0f * r, 2.0f * r);
            g.setColour (juce::Colours::white);
            g.drawEllipse ((float) x + 0.5f, (float) y + 0.5f, 2.0f * r - 1.0f, 2.0f * r - 1.0f, 1.0f);
        }
    }
}

void MicGrid::callListeners (int markerIndex, float distance, float angle)
{
    // A listener may delete the grid, so the checker is asked after each call, before any member
    // is touched again.
    juce::Component::BailOutChecker checker (this);

    // Running backwards, a listener appended during a call is not reached in this round.
    for (int i = listeners.size(); --i >= 0;)
    {
        if (i < listeners.size())
            listeners.getUnchecked (i)->micPositionChanged (this, markerIndex, distance, angle);

        if (checker.shouldBailOut())
            return;
    }
}
