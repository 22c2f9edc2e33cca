/*
 * Drives two controls with simulated mouse and key input: ContactMap, a row of 61 keys that each
 * carry a nine-digit text, and ContactOrder, a line of nine cells holding the digits 1 to 9.
 * Listeners that record their calls show when a control reports a change, and rendered pixels show
 * how the map is drawn. In ContactOrder a click, an arrow key or resetCursor marks a cell, and
 * typing or a drop then swaps two cells, so each digit stays present exactly once. Without a
 * marked cell it refuses keys and ignores drops.
 */
#include "ControlTestSupport.h"
#include "controls/ContactMap.h"
#include "controls/ContactOrder.h"

using namespace controls_test;

namespace
{
// Keeps the reported keys in order, so a test can check both how many calls came and what the last
// one said.
struct KeyRecorder : ContactMap::Listener
{
    void contactKeySelected (ContactMap* m, int key) override
    {
        keys.push_back (key);
        map = m;
    }
    std::vector<int> keys;
    ContactMap* map = nullptr;
};

// Counts calls rather than changes, because a swap that moves nothing is reported too.
struct OrderRecorder : ContactOrder::Listener
{
    void contactOrderChanged (ContactOrder* o) override
    {
        ++calls;
        order = o;
    }
    int calls = 0;
    ContactOrder* order = nullptr;
};

// Reads the cells from left to right into a vector, so that a whole order can be compared at once.
std::vector<int> digitsOf (const ContactOrder& order)
{
    std::vector<int> d;

    for (int i = 0; i < 9; ++i)
        d.push_back (order.getDigit (i));

    return d;
}

// Holds for one digit, 0 to 9, and sets the text character as well as the key code, as a typed key
// has both.
juce::KeyPress digitKey (int d) { return juce::KeyPress ('0' + d, juce::ModifierKeys(), (juce::juce_wchar) ('0' + d)); }

// Cells are 27 pixels wide, so cell 7 starts at 189 and its centre is taken as 203.
juce::Point<float> cellCentre (int cell) { return { 27.0f * (float) cell + 14.0f, 14.0f }; }
} // namespace

//==============================================================================
TEST (ContactMap, ClickSelectsTheKeyUnderTheMouse)
{
    DesktopHarness harness;
    ContactMap map;
    harness.addAndMakeVisible (map);
    KeyRecorder recorder;
    map.addListener (&recorder);
    // Added twice, and a null after it: the five clicks below must still give five calls, one for
    // each.
    map.addListener (&recorder);
    map.addListener (nullptr);

    // The width is 61 keys of 16 pixels, which makes 976.
    EXPECT_EQ (map.getBounds(), juce::Rectangle<int> (25, 148, 976, 180));
    EXPECT_EQ (map.getSelectedKey(), 0);
    EXPECT_FALSE (map.getWantsKeyboardFocus());

    // The key is x divided by 16 and rounded down: 15 gives 0, 16 gives 1, 200.5 gives 12 and 975
    // gives 60. The last key is clicked twice on purpose.
    for (auto [x, key] : { std::pair { 15.0f, 0 },
                           std::pair { 16.0f, 1 },
                           std::pair { 975.0f, 60 },
                           std::pair { 975.0f, 60 },
                           std::pair { 200.5f, 12 } })
    {
        harness.click (map, { x, 90.0f });
        EXPECT_EQ (map.getSelectedKey(), key) << x;
        // Reading the last element of an empty vector is undefined, so the test stops here if no
        // call came.
        ASSERT_FALSE (recorder.keys.empty());
        EXPECT_EQ (recorder.keys.back(), key);
    }

    EXPECT_EQ (recorder.keys.size(), 5u); // also told when the key was already selected
    EXPECT_EQ (recorder.map, &map);
}

TEST (ContactMap, KeyTextsAndColours)
{
    ContactMap map;
    EXPECT_EQ (map.getKeyText (0), "987654321");
    EXPECT_EQ (map.getKeyText (60), "987654321");
    // The keys run from 0 to 60. Outside that range the text is empty.
    EXPECT_EQ (map.getKeyText (61), juce::String());
    EXPECT_EQ (map.getKeyText (-1), juce::String());
    map.setKeyText (61, "x");
    map.setKeyText (3, "123456789");
    EXPECT_EQ (map.getKeyText (3), "123456789");

    // The pattern repeats every 12 keys, so 12 and 13 match 0 and 1. Keys 4 and 5 are white
    // neighbours with no black key between them.
    for (auto [key, white] : { std::pair { 0, true },
                               std::pair { 1, false },
                               std::pair { 4, true },
                               std::pair { 5, true },
                               std::pair { 11, true },
                               std::pair { 12, true },
                               std::pair { 13, false },
                               std::pair { 60, true } })
        EXPECT_EQ (ContactMap::isWhiteKey (key), white) << key;

    map.setFont (juce::Font (juce::Font::getDefaultSansSerifFontName(), 19.0f, juce::Font::bold));
    const auto image = render (map);

    // Bottom rows carry no text: pure key colours, and the dark gap between keys.
    EXPECT_EQ (argbAt (image, 16 * 60 + 1, 178), 0xFFD0D0D0u);
    EXPECT_EQ (argbAt (image, 16 * 1 + 1, 178), 0xFF444444u);
    EXPECT_EQ (argbAt (image, 16 * 4 + 8, 178), 0xFFD0D0D0u);
    EXPECT_EQ (argbAt (image, 16 * 5 + 8, 178), 0xFFD0D0D0u);
    EXPECT_EQ (argbAt (image, 16 * 5, 178), 0xFF151515u);
    EXPECT_EQ (argbAt (image, 16 * 5 + 15, 178), 0xFF151515u);

    // Key 0 is selected: half-transparent blue over the key and over its gaps.
    auto expectBlend = [&image] (int x, juce::uint32 under)
    {
        const auto pixel = image.getPixelAt (x, 178);
        const auto expected = juce::Colour (under).overlaidWith (juce::Colour (0x800070FF));
        // One step of difference is allowed in each channel, since blending may round differently
        // here and in the renderer.
        EXPECT_NEAR (pixel.getRed(), expected.getRed(), 1) << x;
        EXPECT_NEAR (pixel.getGreen(), expected.getGreen(), 1) << x;
        EXPECT_NEAR (pixel.getBlue(), expected.getBlue(), 1) << x;
    };

    expectBlend (8, 0xFFD0D0D0);
    expectBlend (0, 0xFF151515);
    expectBlend (15, 0xFF151515);

    // Text: dark on white keys, light on black keys, within the row's cell.
    auto extremes = [&image] (int key, int row)
    {
        // Each starts at the opposite end of the scale, so the first pixel read replaces both.
        int darkest = 255, lightest = 0;

        for (int y = 5 + 19 * row; y < 5 + 19 * (row + 1); ++y)
            for (int x = 16 * key + 1; x < 16 * key + 15; ++x)
            {
                const auto b = image.getPixelAt (x, y).getBrightness() * 255.0f;
                darkest = juce::jmin (darkest, (int) b);
                lightest = juce::jmax (lightest, (int) b);
            }

        return std::pair { darkest, lightest };
    };

    // A bare white key has brightness 208 and a bare black key 68, so a value below 100 or above
    // 180 can only come from the text.
    EXPECT_LT (extremes (2, 0).first, 100);
    EXPECT_GT (extremes (1, 0).second, 180);
}

//==============================================================================
TEST (ContactOrder, TypingSwapsTheDigitIntoTheMarkedCell)
{
    struct Case
    {
        // The number of steps to the right from cell 0 before typing starts.
        int cursor;
        std::vector<juce::KeyPress> keys;
        std::vector<int> digits;
        int finalCursor, calls;
    };

    const auto numPad = [] (int d)
    {
        // The codes are listed one by one, so nothing depends on their being consecutive. The
        // digit must be 1 to 9.
        const int codes[] = { juce::KeyPress::numberPad1, juce::KeyPress::numberPad2, juce::KeyPress::numberPad3,
                              juce::KeyPress::numberPad4, juce::KeyPress::numberPad5, juce::KeyPress::numberPad6,
                              juce::KeyPress::numberPad7, juce::KeyPress::numberPad8, juce::KeyPress::numberPad9 };
        return juce::KeyPress (codes[d - 1]);
    };

    // In the first case, 3 sits in cell 6 and 9 in the marked cell 0: they change places and the
    // mark moves to cell 1. In the keypad case, 1 swaps with 9, then 2 with 8, then 3 with 7,
    // which leaves the mark on cell 3.
    const Case cases[] = {
        { 0, { digitKey (3) }, { 3, 8, 7, 6, 5, 4, 9, 2, 1 }, 1, 1 },
        { 0, { digitKey (1) }, { 1, 8, 7, 6, 5, 4, 3, 2, 9 }, 1, 1 },
        { 0, { digitKey (9) }, { 9, 8, 7, 6, 5, 4, 3, 2, 1 }, 1, 1 }, // already there: moves on, still tells
        { 8, { digitKey (9) }, { 1, 8, 7, 6, 5, 4, 3, 2, 9 }, 8, 1 }, // stays on the last cell
        { 0, { numPad (1), numPad (2), numPad (3) }, { 1, 2, 3, 6, 5, 4, 7, 8, 9 }, 3, 3 },
        { 0,
          { digitKey (1),
            digitKey (2),
            digitKey (3),
            digitKey (4),
            digitKey (5),
            digitKey (6),
            digitKey (7),
            digitKey (8),
            digitKey (9) },
          { 1, 2, 3, 4, 5, 6, 7, 8, 9 },
          8,
          9 },
    };

    for (const auto& c : cases)
    {
        ContactOrder order;
        OrderRecorder recorder;
        order.addListener (&recorder);
        // Marks cell 0. A new control has no marked cell and would refuse the keys below.
        order.resetCursor();

        // Moving the mark is not reported, so the calls counted at the end come from the digits
        // alone.
        for (int i = 0; i < c.cursor; ++i)
            order.keyPressed (juce::KeyPress (juce::KeyPress::rightKey));

        for (const auto& key : c.keys)
            EXPECT_TRUE (order.keyPressed (key));

        EXPECT_EQ (digitsOf (order), c.digits);
        EXPECT_EQ (order.getCursor(), c.finalCursor);
        EXPECT_EQ (recorder.calls, c.calls);
        EXPECT_EQ (recorder.order, &order);
    }
}

TEST (ContactOrder, ArrowsReturnEscapeAndUnmappedKeys)
{
    ContactOrder order;
    OrderRecorder recorder;
    order.addListener (&recorder);
    const std::vector<int> initial { 9, 8, 7, 6, 5, 4, 3, 2, 1 };

    EXPECT_EQ (order.getCursor(), ContactOrder::noCursor);
    EXPECT_FALSE (order.keyPressed (digitKey (3))); // nothing marked: left to the parent
    EXPECT_FALSE (order.keyPressed (juce::KeyPress (juce::KeyPress::leftKey)));

    order.resetCursor();
    // At the first cell the key is still taken, though the mark cannot move further left.
    EXPECT_TRUE (order.keyPressed (juce::KeyPress (juce::KeyPress::leftKey)));
    EXPECT_EQ (order.getCursor(), 0);

    // Twelve steps over nine cells: the mark stops at cell 8 and does not wrap round.
    for (int i = 0; i < 12; ++i)
        EXPECT_TRUE (order.keyPressed (juce::KeyPress (juce::KeyPress::rightKey)));
    EXPECT_EQ (order.getCursor(), 8);
    EXPECT_TRUE (order.keyPressed (juce::KeyPress (juce::KeyPress::leftKey)));
    EXPECT_EQ (order.getCursor(), 7);

    // Zero is in no cell, so it is refused like a letter, and a refused key leaves the mark where
    // it was.
    EXPECT_FALSE (order.keyPressed (digitKey (0)));
    EXPECT_FALSE (order.keyPressed (juce::KeyPress (juce::KeyPress::numberPad0)));
    EXPECT_FALSE (order.keyPressed (juce::KeyPress ('a', juce::ModifierKeys(), 'a')));
    EXPECT_FALSE (order.keyPressed (juce::KeyPress (juce::KeyPress::upKey)));
    EXPECT_EQ (order.getCursor(), 7);

    // Both keys are accepted and clear the mark, after which a digit is refused until a cell is
    // marked again.
    for (auto key : { juce::KeyPress::returnKey, juce::KeyPress::escapeKey })
    {
        order.resetCursor();
        EXPECT_TRUE (order.keyPressed (juce::KeyPress (key)));
        EXPECT_EQ (order.getCursor(), ContactOrder::noCursor);
        EXPECT_FALSE (order.keyPressed (digitKey (5)));
    }

    EXPECT_EQ (digitsOf (order), initial);
    EXPECT_EQ (recorder.calls, 0);
    // Outside cells 0 to 8 the result is 255, which no cell can hold.
    EXPECT_EQ (order.getDigit (9), 255);
    EXPECT_EQ (order.getDigit (-1), 255);
}

TEST (ContactOrder, ClickMarksACellAndTakesTheFocus)
{
    DesktopHarness harness;
    ContactOrder order;
    harness.addAndMakeVisible (order);
    OrderRecorder recorder;
    order.addListener (&recorder);
    EXPECT_EQ (order.getBounds(), juce::Rectangle<int> (237, 424, 244, 28));

    // The cell is x divided by 27 and rounded down: 26.9 is still cell 0, 27 is cell 1 and 240 is
    // cell 8.
    for (auto [x, cell] :
         { std::pair { 240.0f, 8 }, std::pair { 0.5f, 0 }, std::pair { 26.9f, 0 }, std::pair { 27.0f, 1 } })
    {
        harness.click (order, { x, 10.0f });
        EXPECT_EQ (order.getCursor(), cell) << x;
    }

    EXPECT_TRUE (order.hasKeyboardFocus (false));
    // Checked before the digits are set below, so it speaks for the clicks alone: marking a cell
    // is not a change of order.
    EXPECT_EQ (recorder.calls, 0);

    const juce::uint8 digits[] = { 1, 2, 3, 4, 5, 6, 7, 8, 9 };
    order.setDigits (digits);
    EXPECT_EQ (digitsOf (order), (std::vector<int> { 1, 2, 3, 4, 5, 6, 7, 8, 9 }));
}

TEST (ContactOrder, DragAndDropSwapsTwoCells)
{
    struct Case
    {
        int from;
        float dropX;
        std::vector<int> digits;
        int cursor;
    };

    // In the first case, 7 from cell 2 and 2 from cell 7 change places, and the mark follows to
    // cell 7. The drop at 243 lies just past nine cells of 27 pixels but still inside the control,
    // and counts as cell 8.
    const Case cases[] = {
        { 2, cellCentre (7).x, { 9, 8, 2, 6, 5, 4, 3, 7, 1 }, 7 },
        { 0, 243.0f, { 1, 8, 7, 6, 5, 4, 3, 2, 9 }, 8 },
        { 4, cellCentre (4).x + 5.0f, { 9, 8, 7, 6, 5, 4, 3, 2, 1 }, 4 }, // onto itself: nothing moves, still told
    };

    for (const auto& c : cases)
    {
        DesktopHarness harness;
        ContactOrder order;
        harness.addAndMakeVisible (order);
        OrderRecorder recorder;
        order.addListener (&recorder);

        harness.press (order, cellCentre (c.from));
        // A move of 6 pixels is enough to turn the press into a drag, as the next check demands.
        harness.drag (order, cellCentre (c.from) + juce::Point<float> (6.0f, 0.0f));
        EXPECT_TRUE (harness.isDragAndDropActive());
        harness.drag (order, { (cellCentre (c.from).x + c.dropX) / 2.0f, 14.0f });
        harness.drag (order, { c.dropX, 14.0f });
        harness.release (order, { c.dropX, 14.0f });

        EXPECT_EQ (digitsOf (order), c.digits) << c.from;
        EXPECT_EQ (order.getCursor(), c.cursor);
        EXPECT_EQ (recorder.calls, 1);
        // The drag ends some time after the release, so messages run for a while before its end is
        // checked.
        pumpMessages (400);
        EXPECT_FALSE (harness.isDragAndDropActive());

        // Typing goes on where the drop left the mark, through the window as keys arrive.
        EXPECT_TRUE (order.hasKeyboardFocus (false));
        // The typed digit sits in cell 0, so typing it must swap cell 0 with the marked cell. In
        // the first case, 9 goes to cell 7 and 7 to cell 0.
        const auto typed = c.digits[0];
        auto expected = c.digits;
        std::swap (expected[0], expected[(size_t) c.cursor]);
        ASSERT_NE (harness.getPeer(), nullptr);
        harness.getPeer()->handleKeyPress (digitKey (typed));
        EXPECT_EQ (digitsOf (order), expected) << c.from;
        // One call for the drop and one for the typed digit.
        EXPECT_EQ (recorder.calls, 2);
    }
}

TEST (ContactOrder, DropOutsideOrWithoutMarkChangesNothing)
{
    DesktopHarness harness;
    ContactOrder order;
    harness.addAndMakeVisible (order);
    OrderRecorder recorder;
    order.addListener (&recorder);
    const std::vector<int> initial { 9, 8, 7, 6, 5, 4, 3, 2, 1 };

    // Dropped beside the editor.
    harness.press (order, cellCentre (3));
    // The control is 28 pixels high and the press is at y 14, so 20 pixels down is already outside
    // it.
    harness.drag (order, cellCentre (3) + juce::Point<float> (0.0f, 20.0f));
    harness.drag (order, cellCentre (3) + juce::Point<float> (0.0f, 80.0f));
    harness.release (order, cellCentre (3) + juce::Point<float> (0.0f, 80.0f));
    EXPECT_EQ (digitsOf (order), initial);
    // The press marked cell 3, and a drop that misses leaves that mark in place.
    EXPECT_EQ (order.getCursor(), 3);
    // Lets the first drag finish before the second one starts on the same control.
    pumpMessages (400);

    // The mark is cleared while the cell is dragged.
    harness.press (order, cellCentre (2));
    harness.drag (order, cellCentre (2) + juce::Point<float> (6.0f, 0.0f));
    // Escape works during a drag. With the mark gone, the drop on cell 6 has no cell to swap with,
    // even though it lands inside the control.
    EXPECT_TRUE (order.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    harness.drag (order, cellCentre (6));
    harness.release (order, cellCentre (6));
    EXPECT_EQ (digitsOf (order), initial);
    EXPECT_EQ (order.getCursor(), ContactOrder::noCursor);
    // Covers both drags: a drop that swaps nothing in these ways is not reported, unlike a drop of
    // a cell onto itself.
    EXPECT_EQ (recorder.calls, 0);
    pumpMessages (400);
}
