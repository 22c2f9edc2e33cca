/*
 * Checks where MicGrid puts its markers, when it refuses a place and what it tells its listeners.
 * Places go in as distance and angle and are compared as points in the grid's own coordinates,
 * around the centre (153.5, 153.5). Reporting depends on the route: setMicPosition is silent when
 * it accepts a place and announces the old one when it refuses, while a drag reports accepted
 * moves and is silent when blocked. Tests without a mouse use a bare grid and read a refusal from
 * the number of recorded reports; the mouse tests put the grid in a desktop harness.
 */
#include "ControlTestSupport.h"
#include "controls/MicGrid.h"
#include <cmath>

using namespace controls_test;

namespace
{
struct Report
{
    MicGrid* grid;
    int marker;
    float distance, angle;
};

// Appends each call, so the vector's size counts notifications and its index gives their order.
struct Recorder : MicGrid::Listener
{
    void micPositionChanged (MicGrid* g, int m, float d, float a) override { reports.push_back ({ g, m, d, a }); }
    std::vector<Report> reports;
};

// Members are destroyed in reverse order, so the grid goes while the harness it was added to still
// exists.
struct GridOnDesktop
{
    GridOnDesktop()
    {
        harness.addAndMakeVisible (grid);
        grid.addListener (&recorder);
    }

    DesktopHarness harness;
    MicGrid grid;
    Recorder recorder;
};
} // namespace

// Angle 0 points down and 90 right, so x = 153.5 + distance * sin (angle) and y = 153.5 + distance
// * cos (angle). For 90 at -135 degrees both offsets are -63.64, which is up and to the left.
TEST (MicGrid, AngleConventionAndPlacement)
{
    struct Case
    {
        float distance, angle;
        float x, y;
        // Kept apart from the input because a place can read back differently: a distance of 200
        // is held at 120.
        float readDistance, readAngle;
    };

    const Case cases[] = {
        { 60.0f, 0.0f, 153.5f, 213.5f, 60.0f, 0.0f },       // straight below
        { 60.0f, 90.0f, 213.5f, 153.5f, 60.0f, 90.0f },     // right
        { 60.0f, -90.0f, 93.5f, 153.5f, 60.0f, -90.0f },    // left
        { 200.0f, 180.0f, 153.5f, 33.5f, 120.0f, -180.0f }, // clamped, straight above
        { 100.0f, -180.0f, 153.5f, 53.5f, 100.0f, -180.0f },
        { 50.0f, 45.0f, 153.5f + 35.355339f, 153.5f + 35.355339f, 50.0f, 45.0f },
        { 90.0f, -135.0f, 153.5f - 63.63961f, 153.5f - 63.63961f, 90.0f, -135.0f },
    };

    for (const auto& c : cases)
    {
        MicGrid grid;
        grid.setMicPosition (0, c.distance, c.angle);
        const auto centre = grid.getMarkerCentre (0);
        EXPECT_NEAR (centre.x, c.x, 1e-3f) << c.angle;
        EXPECT_NEAR (centre.y, c.y, 1e-3f) << c.angle;
        EXPECT_NEAR (MicGrid::distanceOf (centre), c.readDistance, 1e-3f);
        // -180 and 180 are the same direction; rounding may give either side of straight above.
        EXPECT_NEAR (std::remainder (MicGrid::angleOf (centre) - c.readAngle, 360.0f), 0.0f, 1e-3f) << c.angle;
    }

    // Either side of straight above.
    EXPECT_NEAR (MicGrid::angleOf ({ 153.6f, 40.0f }), 180.0f, 0.1f);
    // A point 0.1 to the right and 113.5 above the centre is about 0.05 degrees off vertical, so
    // it reads near 179.95; its mirror image on the left reads near -179.95.
    EXPECT_GT (MicGrid::angleOf ({ 153.6f, 40.0f }), 179.0f);
    EXPECT_LT (MicGrid::angleOf ({ 153.4f, 40.0f }), -179.0f);
    EXPECT_GT (MicGrid::angleOf ({ 153.4f, 40.0f }), -180.0f);

    MicGrid grid;
    grid.setMicPosition (1, 60.0f, 90.0f);
    EXPECT_EQ (grid.getMarkerCentre (1), juce::Point<float> (213.5f, 153.5f));
    grid.setMicPosition (4, 60.0f, 0.0f); // ignored
    // The bounds are in the parent's coordinates. Half of 307 gives the 153.5 used as the centre
    // throughout.
    EXPECT_EQ (grid.getBounds(), juce::Rectangle<int> (700, 315, 307, 307));
}

TEST (MicGrid, RefusedPlaceOnTheCabinetReannouncesTheOldOne)
{
    MicGrid grid;
    Recorder recorder;
    grid.addListener (&recorder);

    grid.setMicPosition (2, 100.0f, 90.0f);
    EXPECT_TRUE (recorder.reports.empty()); // an accepted place is not reported
    const auto before = grid.getMarkerCentre (2);

    // No return value tells of the refusal; the listener call is the only sign, and it carries the
    // place that was kept, not the one asked for.
    grid.setMicPosition (2, 0.0f, 0.0f); // the centre lies on the cabinet
    EXPECT_EQ (grid.getMarkerCentre (2), before);
    // ASSERT stops the test here if nothing was reported, since the lines below index the first
    // report.
    ASSERT_EQ (recorder.reports.size(), 1u);
    EXPECT_EQ (recorder.reports[0].grid, &grid);
    EXPECT_EQ (recorder.reports[0].marker, 2);
    EXPECT_NEAR (recorder.reports[0].distance, 100.0f, 1e-3f);
    EXPECT_NEAR (recorder.reports[0].angle, 90.0f, 1e-3f);
}

// Marker 0 is tested as a square reaching 10 from its centre, and touching the blocked area is
// allowed. At x 107 the square ends at 117 and passes; at 107.5 it ends at 117.5 and is refused.
TEST (MicGrid, BlockedAreaIsTheCabinetShrunkByOnePixel)
{
    // Cabinet at (116, 127, 74, 52): blocked area x 117..189, y 128..178.
    struct Case
    {
        float x, y;
        bool blocked;
    };

    // Centres on the axes through the grid centre, where the polar round trip is exact.
    const Case cases[] = {
        { 107.0f, 153.5f, false },                            // square ends at x 117: touching only
        { 107.5f, 153.5f, true },  { 199.0f, 153.5f, false }, // square starts at x 189
        { 198.5f, 153.5f, true },  { 153.5f, 118.0f, false }, // square ends at y 128
        { 153.5f, 118.5f, true },  { 153.5f, 188.0f, false }, // square starts at y 178
        { 153.5f, 187.0f, true },
    };

    for (const auto& c : cases)
    {
        MicGrid grid;
        Recorder recorder;
        grid.addListener (&recorder);
        const auto target = juce::Point<float> (c.x, c.y);
        // setMicPosition takes only distance and angle, so the wanted point is converted first and
        // the grid converts it back.
        grid.setMicPosition (0, MicGrid::distanceOf (target), MicGrid::angleOf (target));
        EXPECT_EQ (recorder.reports.size() == 1, c.blocked) << c.x << ", " << c.y;
    }
}

TEST (MicGrid, MouseDownPicksFirstMarkerWithinRadiusPlusOne)
{
    GridOnDesktop t;
    auto& grid = t.grid;
    grid.setMicPosition (0, 100.0f, 90.0f); // (253.5, 153.5)
    const auto centre = grid.getMarkerCentre (0);

    // Marker 0 has radius 10, so a press 11 away still picks it and one 12 away does not.
    t.harness.press (grid, centre + juce::Point<float> (11.0f, 0.0f));
    EXPECT_EQ (grid.getSelectedMarker(), 0);
    t.harness.release (grid, centre + juce::Point<float> (11.0f, 0.0f));
    EXPECT_EQ (grid.getSelectedMarker(), MicGrid::noMarker);

    t.harness.press (grid, centre + juce::Point<float> (12.0f, 0.0f));
    EXPECT_EQ (grid.getSelectedMarker(), MicGrid::noMarker);
    t.harness.release (grid, centre + juce::Point<float> (12.0f, 0.0f));

    // Overlapping markers: the lower index wins.
    grid.setMicPosition (3, 100.0f, 90.0f);
    // Marker 3 was placed before marker 1, so the pick cannot be following the order of placement.
    grid.setMicPosition (1, 100.0f, 90.0f);
    t.harness.press (grid, centre);
    EXPECT_EQ (grid.getSelectedMarker(), 0);
    t.harness.release (grid, centre);
    EXPECT_TRUE (t.recorder.reports.empty());
}

TEST (MicGrid, DraggingMovesReportsBlocksAndClamps)
{
    GridOnDesktop t;
    auto& grid = t.grid;
    auto& reports = t.recorder.reports;
    grid.setMicPosition (0, 60.0f, 0.0f);                                          // (153.5, 213.5)
    // The grab offset (3, 2) must last through the drag: the pointer goes from (156.5, 215.5) to
    // (196.5, 215.5), and the centre lands on (193.5, 213.5) instead of jumping to the pointer.
    const auto start = grid.getMarkerCentre (0) + juce::Point<float> (3.0f, 2.0f); // grabbed off-centre

    t.harness.press (grid, start);
    t.harness.drag (grid, start + juce::Point<float> (40.0f, 0.0f));
    ASSERT_EQ (reports.size(), 1u);
    EXPECT_EQ (grid.getMarkerCentre (0), juce::Point<float> (193.5f, 213.5f));
    EXPECT_NEAR (reports[0].distance, std::hypot (40.0f, 60.0f), 1e-3f);
    EXPECT_NEAR (reports[0].angle, MicGrid::angleOf ({ 193.5f, 213.5f }), 1e-4f);

    // A centre of (150, 150) would lie on the cabinet: ignored, nothing reported.
    t.harness.drag (grid, juce::Point<float> (153.0f, 152.0f));
    EXPECT_EQ (grid.getMarkerCentre (0), juce::Point<float> (193.5f, 213.5f));
    // The blocked step does not end the drag; the next one carries on with the same grab offset.
    EXPECT_EQ (reports.size(), 1u);

    // Beyond the 120 circle: kept on the circle along the same angle.
    t.harness.drag (grid, juce::Point<float> (156.5f, 302.0f)); // centre (153.5, 300)
    ASSERT_EQ (reports.size(), 2u);
    EXPECT_FLOAT_EQ (reports[1].distance, 120.0f);
    EXPECT_NEAR (reports[1].angle, 0.0f, 1e-4f);
    EXPECT_NEAR (grid.getMarkerCentre (0).x, 153.5f, 1e-3f);
    // The requested centre is 146.5 below the middle, so it is cut to 120: 153.5 + 120 = 273.5.
    EXPECT_NEAR (grid.getMarkerCentre (0).y, 273.5f, 1e-3f);
    t.harness.release (grid, juce::Point<float> (156.5f, 302.0f));

    // A drag that starts on no marker moves nothing.
    t.harness.press (grid, { 20.0f, 20.0f });
    // (20, 20) is about 189 from the centre, far outside the 120 circle that holds placed markers.
    t.harness.drag (grid, { 40.0f, 40.0f });
    t.harness.release (grid, { 40.0f, 40.0f });
    EXPECT_EQ (reports.size(), 2u);
}

TEST (MicGrid, ShiftedCabinetMovesOnceAndTakesTheBlockWithIt)
{
    MicGrid grid;
    Recorder recorder;
    grid.addListener (&recorder);
    EXPECT_EQ (grid.getCabinetBounds(), juce::Rectangle<int> (116, 127, 74, 52));

    grid.setCabinetShifted (true);
    // The repeated call must change nothing: the shift is (9, 3) from the resting place, and
    // adding it twice would put x at 134.
    grid.setCabinetShifted (true);
    EXPECT_EQ (grid.getCabinetBounds(), juce::Rectangle<int> (125, 130, 74, 52));

    // x 107.5 touched the unshifted block; after the shift the block starts at x 126.
    const juce::Point<float> spot (115.5f, 150.0f);
    // The marker's square spans x 105.5 to 125.5. That crosses the unshifted block's edge at 117
    // but stops short of 126, so acceptance proves the block moved with the cabinet.
    grid.setMicPosition (0, MicGrid::distanceOf (spot), MicGrid::angleOf (spot));
    EXPECT_TRUE (recorder.reports.empty());

    grid.setCabinetShifted (false);
    grid.setCabinetShifted (false);
    EXPECT_EQ (grid.getCabinetBounds(), juce::Rectangle<int> (116, 127, 74, 52));
}

TEST (MicGrid, ListenersLastFirstWithoutDuplicatesAndStopWhenGridIsDeleted)
{
    auto grid = std::make_unique<MicGrid>();
    std::vector<int> order;

    // Both listeners write their id into one shared log, which shows the order of calls across
    // them.
    struct Ordered : MicGrid::Listener
    {
        Ordered (std::vector<int>& o, int i)
            : log (o)
            , id (i)
        {
        }
        void micPositionChanged (MicGrid*, int, float, float) override { log.push_back (id); }
        std::vector<int>& log;
        int id;
    } a (order, 1), b (order, 2);

    grid->addListener (&a);
    grid->addListener (&b);
    // Adding a again neither duplicates nor moves it: a duplicate would log 1, 2, 1 and a move to
    // the end 1, 2.
    grid->addListener (&a);
    grid->addListener (nullptr);
    grid->setMicPosition (0, 0.0f, 0.0f); // refused: re-announced
    EXPECT_EQ (order, (std::vector<int> { 2, 1 }));

    // Deletes the grid from inside its own notification, while setMicPosition is still running, so
    // the grid must not touch its members or its listener list after that call.
    struct Deleter : MicGrid::Listener
    {
        explicit Deleter (std::unique_ptr<MicGrid>& g)
            : owner (g)
        {
        }
        void micPositionChanged (MicGrid*, int, float, float) override { owner.reset(); }
        std::unique_ptr<MicGrid>& owner;
    } deleter (grid);

    order.clear();
    // Added last and therefore called first. The empty log below then shows that the two older
    // listeners were not called once the grid was gone.
    grid->addListener (&deleter);
    grid->setMicPosition (0, 0.0f, 0.0f);
    EXPECT_EQ (grid, nullptr);
    EXPECT_TRUE (order.empty());
}

TEST (MicGrid, PaintsPicturesAndMarkersTopLeftAtTruncatedCorner)
{
    MicGrid grid;
    juce::Image back (juce::Image::ARGB, 307, 307, true);
    back.clear (back.getBounds(), juce::Colour (0xFF102030));
    grid.setGridImage (back);

    for (int i = 0; i < 4; ++i)
    {
        // Twice the marker radius: 10 for markers 0 and 1, 7 for markers 2 and 3.
        const int size = i < 2 ? 20 : 14;
        juce::Image marker (juce::Image::ARGB, size, size, true);
        // Each marker gets its own opaque colour, so a single pixel tells which picture was drawn
        // there.
        marker.clear (marker.getBounds(), juce::Colour ((juce::uint32) (0xFF000010 + i)));
        grid.setMarkerImage (i, marker);
    }

    grid.setMicPosition (0, 100.0f, 90.0f); // (253.5, 153.5): corner (243, 143)
    grid.setMicPosition (3, 100.0f, 90.0f); // same centre, radius 7: corner (246, 146)
    const auto image = render (grid);

    EXPECT_EQ (argbAt (image, 30, 30), 0xFF102030u);
    EXPECT_EQ (argbAt (image, 243, 143), 0xFF000010u); // marker 0 on top of marker 3
    // The corner 243.5, 143.5 is truncated to 243, 143, so the 20-pixel picture ends at 262, 162.
    // The next two checks find the background one pixel beyond its left and right edges.
    EXPECT_EQ (argbAt (image, 262, 162), 0xFF000010u);
    EXPECT_EQ (argbAt (image, 242, 143), 0xFF102030u);
    EXPECT_EQ (argbAt (image, 263, 143), 0xFF102030u);
}
