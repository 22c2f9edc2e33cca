// The rotary/amp page with the mouse and the keyboard through the editor window: markers dragged
// in the microphone grid, places typed into the fields (and refused by the grid), and a slider
// double-clicked. The frames that reach the instrument are compared byte for byte.

#include "RotaryAmpPageTestSupport.h"

using namespace pages_test;
using namespace rotary_test;

namespace
{
const juce::String degree (juce::CharPointer_UTF8 ("\xc2\xb0"));
} // namespace

TEST_F (RotaryAmpPageTest, DraggingAMarkerInTheGridStoresAndSendsItsPlace)
{
    connectAndChoose (1);
    showOnScreen();
    WindowInput input (*editor);

    // "Drum Mic R" from (153.5, 253.5) to 80.7 pixels right of the centre: angle 90.
    const auto start = grid().getMarkerCentre (3);
    ASSERT_LT (start.getDistanceFrom ({ 153.5f, 253.5f }), 0.001f);
    input.press (grid(), start);
    ASSERT_EQ (grid().getSelectedMarker(), 3);
    input.dragTo (grid(), { 153.5f + 80.7f, 153.5f });
    input.release (grid(), { 153.5f + 80.7f, 153.5f });

    EXPECT_EQ (sent(), (std::vector<std::string> { recordFrame (0, 18, 80), recordFrame (0, 17, 90) }));
    EXPECT_EQ (imageRecord (0)[18], 80);
    EXPECT_EQ (imageRecord (0)[17], 90);
    EXPECT_EQ (mic (3).distanceField.getText(), "80");
    EXPECT_EQ (mic (3).angleField.getText(), "90" + degree);
    EXPECT_EQ (instrument->getMemory().rotaryAmpPresets[0], imageRecord (0));

    // Onto the cabinet: the marker stays and nothing is sent.
    forgetFramesSent();
    const auto placed = grid().getMarkerCentre (3);
    input.press (grid(), placed);
    input.dragTo (grid(), { 150.0f, 150.0f });
    input.release (grid(), { 150.0f, 150.0f });
    EXPECT_EQ (grid().getMarkerCentre (3), placed);
    EXPECT_TRUE (sent().empty()) << sent()[0];
}

TEST_F (RotaryAmpPageTest, TypedPlacesMoveTheMarkerOrAreRefusedByTheGrid)
{
    connectAndChoose (1);
    showOnScreen();
    WindowInput input (*editor);

    // An angle typed in degrees: stored as its step, the marker follows.
    auto& angle = mic (0).angleField;
    input.click (angle, angle.getLocalBounds().getCentre().toFloat());
    ASSERT_NE (angle.getCurrentTextEditor(), nullptr);
    input.type ("90");
    ASSERT_TRUE (test::runUntil ([&] { return ! sent().empty(); }, 2000));
    EXPECT_EQ (sent(), std::vector<std::string> { recordFrame (0, 11, 90) });
    EXPECT_EQ (angle.getText(), "90" + degree);
    EXPECT_LT (grid().getMarkerCentre (0).getDistanceFrom ({ 213.5f, 153.5f }), 0.001f);

    // Distance 0 puts "Horn Mic L" on the cabinet: the grid refuses it, and the old place is
    // written back, shown and sent again, distance before angle.
    forgetFramesSent();
    auto& distance = mic (0).distanceField;
    input.click (distance, distance.getLocalBounds().getCentre().toFloat());
    ASSERT_NE (distance.getCurrentTextEditor(), nullptr);
    input.type ("0");
    ASSERT_TRUE (test::runUntil ([&] { return editsSent().size() >= 3; }, 2000));

    EXPECT_EQ (sent(),
               (std::vector<std::string> { recordFrame (0, 12, 0), recordFrame (0, 12, 60), recordFrame (0, 11, 90) }));
    EXPECT_EQ (distance.getText(), "60");
    EXPECT_EQ (imageRecord (0)[12], 60);
    EXPECT_EQ (imageRecord (0)[11], 90);
    EXPECT_EQ (instrument->getMemory().rotaryAmpPresets[0], imageRecord (0));
}

TEST_F (RotaryAmpPageTest, ARefusedTypedPlaceWritesBackExactlyTheBytesTheRecordHeld)
{
    connectAndChoose (1);
    showOnScreen();
    WindowInput input (*editor);

    // "Horn Mic R": angle step in byte 13, distance in byte 14. Each typed value is on the
    // cabinet, so the grid refuses it and the record's old place must come back byte for byte.
    struct Case
    {
        int angleStep, distance;
        bool intoAngle;
        const char* typed;
        int typedByte;
    };

    const Case cases[] {
        { 10, 41, false, "0", 0 },   // -150 degrees
        { 0, 120, false, "0", 0 },   // -180
        { 60, 120, false, "0", 0 },  // 0
        { 120, 120, false, "0", 0 }, // +180
        { 0, 1, false, "0", 0 },     // a place on the cabinet that the instrument holds
        { 60, 1, true, "90", 90 },   // a new angle, still on the cabinet
        { 120, 1, true, "-90", 30 }, { 45, 77, false, "5", 5 },  { 89, 100, false, "0", 0 },
        { 33, 59, false, "3", 3 },   { 119, 97, false, "0", 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.angleStep) + " / " + juce::String (c.distance));
        instrument->editMemory (
            [&] (DeviceImage& m)
            {
                m.rotaryAmpPresets[0][13] = (uint8_t) c.angleStep;
                m.rotaryAmpPresets[0][14] = (uint8_t) c.distance;
            });
        instrument->playerSendRecord (SimulatedInstrument::RecordKind::rotaryAmp, 0, 0);
        ASSERT_TRUE (
            test::runUntil ([&] { return imageRecord (0)[13] == c.angleStep && imageRecord (0)[14] == c.distance; }));
        test::pump (30);
        forgetFramesSent();

        auto& field = c.intoAngle ? mic (1).angleField : mic (1).distanceField;
        input.click (field, field.getLocalBounds().getCentre().toFloat());
        ASSERT_NE (field.getCurrentTextEditor(), nullptr);
        input.type (c.typed);
        ASSERT_TRUE (test::runUntil ([&] { return editsSent().size() >= 3; }, 2000));

        EXPECT_EQ (sent(),
                   (std::vector<std::string> { recordFrame (0, c.intoAngle ? 13 : 14, c.typedByte),
                                               recordFrame (0, 14, c.distance),
                                               recordFrame (0, 13, c.angleStep) }));
        EXPECT_EQ (imageRecord (0)[13], c.angleStep);
        EXPECT_EQ (imageRecord (0)[14], c.distance);
        EXPECT_EQ (mic (1).angleField.getText(), juce::String (c.angleStep * 3 - 180) + degree);
        EXPECT_EQ (mic (1).distanceField.getText(), juce::String (c.distance));
        EXPECT_EQ (instrument->getMemory().rotaryAmpPresets[0], imageRecord (0));
    }
}

TEST_F (RotaryAmpPageTest, DoubleClickOnDirectLevelThroughTheWindow)
{
    connectAndChoose (1);
    showOnScreen();
    auto& direct = slider (SliderRow::directLevelRow);

    // The double-click value lies above the range: the slider takes its maximum, 127 stored.
    pages_test::doubleClick (direct);
    test::pump (50);

    EXPECT_EQ (direct.getValue(), 10.0);
    EXPECT_EQ (editor->getDeviceImage().globalSettings[124], 127);
    const auto frames = sent();
    ASSERT_FALSE (frames.empty());
    EXPECT_EQ (frames.back(), globalFrame (124, 127));
    EXPECT_EQ (instrument->getMemory().globalSettings[124], 127);
}
