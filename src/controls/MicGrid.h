#pragma once

#include <array>
#include <juce_gui_basics/juce_gui_basics.h>

#include "controls/PictureComponent.h"

/** The rotary speaker seen from above with four microphone markers that the user drags.
    A marker's place is told as a distance from the grid centre (up to 120 pixels) and an
    angle: 0 straight below the centre, 90 to the right, -90 to the left, -180 straight above.
    Markers may not overlap the cabinet picture in the middle.

    The pictures are handed in by the owner; while one is missing, plain shapes stand in. */
class MicGrid : public PictureComponent
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;

        /** A marker was dragged, or a requested place was refused and the marker stayed. */
        virtual void micPositionChanged (MicGrid* grid, int markerIndex, float distance, float angle)
        {
            juce::ignoreUnused (grid, markerIndex, distance, angle);
        }
    };

    static constexpr int numMarkers = 4;
    static constexpr int noMarker = numMarkers;
    static constexpr float gridCentre = 153.5f;
    static constexpr float maximumDistance = 120.0f;

    MicGrid();
    ~MicGrid() override;

    void setGridImage (const juce::Image& image);
    void setCabinetImage (const juce::Image& image);
    void setMarkerImage (int markerIndex, const juce::Image& image);

    /** Appends a listener unless it is null or already there. Listeners live as long as the grid. */
    void addListener (Listener* listener);

    /** Moves a marker; a place on the cabinet is refused and the current place re-announced. */
    void setMicPosition (int markerIndex, float distance, float angle);

    /** Moves a marker as a drag to the place does (the keyboard's move): a place on the cabinet
        is ignored, a place taken is told to the listeners. */
    void moveMarker (int markerIndex, float distance, float angle);

    /** Moves the cabinet picture 9 right and 3 down when on; nothing when the state is unchanged. */
    void setCabinetShifted (bool on);
    bool isCabinetShifted() const noexcept { return cabinetShifted != 0; }

    juce::Point<float> getMarkerCentre (int markerIndex) const;
    float getMarkerRadius (int markerIndex) const;
    int getSelectedMarker() const noexcept { return selectedMarker; }
    juce::Rectangle<int> getCabinetBounds() const { return cabinet.getBounds(); }

    /** Place from distance and angle, and back, in grid pixels. */
    static juce::Point<float> centreFor (float distance, float angle);
    static float angleOf (juce::Point<float> centre);
    static float distanceOf (juce::Point<float> centre);

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

private:
    // The cabinet child; draws a plain box while it has no picture.
    class CabinetPicture : public PictureComponent
    {
    public:
        void paint (juce::Graphics&) override;
    };

    bool isBlocked (juce::Point<float> centre, float radius) const;
    void callListeners (int markerIndex, float distance, float angle);

    CabinetPicture cabinet;
    std::array<juce::Image, numMarkers> markerImages;
    std::array<float, 2> grabOffset { 0.0f, 0.0f };
    int selectedMarker = noMarker;
    int cabinetShifted = 0;
    std::array<juce::Point<float>, numMarkers> centres {};
    std::array<float, numMarkers> radii { 10.0f, 10.0f, 7.0f, 7.0f };
    juce::Array<Listener*> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MicGrid)
};
