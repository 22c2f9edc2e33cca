// The contact map page as a user and the instrument meet it: the editor on screen, connected to
// the simulated instrument, keys clicked and orders typed and dragged with real mouse and key
// events through the window, and the frames that reach the instrument compared byte for byte.

#include "PageTestSupport.h"
#include "pages/ContactMapPage.h"
#include "support/PeerMouse.h"

using namespace pages_test;

namespace
{
// Frames are compared as hex text so that a failed expectation prints readable bytes.
std::vector<std::string> hexFrames (const std::vector<FrameBytes>& frames)
{
    std::vector<std::string> lines;
    for (const auto& frame : frames)
        lines.push_back (test::hex (frame));
    return lines;
}

// The map is the manual, 0 for upper and 1 for lower, and the key counts from 0 at C1 to 60 at C6.
std::string keyFrame (int map, int key, const ContactKey& contacts)
{
    return test::hex (buildContactKeyFrame ((uint8_t) map, (uint8_t) key, contacts));
}

// The frame expected when a contact map is chosen; its last argument is the item index, which the
// tests also look for in extended setting 69.
std::string selectionFrame (int index)
{
    return test::hex (buildByteCommandFrame (CommandCode::ExtendedSettingValue, 0, 15, 0, (uint8_t) index));
}

// Takes the raw bytes of a key, which count contacts from 0, whereas the screen counts from 1.
// Pass exactly nine values, as the index is not checked.
ContactKey contactKey (std::initializer_list<int> bytes)
{
    ContactKey key;
    int j = 0;
    for (auto b : bytes)
        key[j++] = (uint8_t) b;
    return key;
}

/** The column of a key that holds an order of the nine contacts, top to bottom. */
juce::String columnOf (const ContactKey& contacts)
{
    juce::String text;
    // The cast makes the byte print as a number, and the addition comes before the <<, so byte 8
    // gives "9". Only bytes 0 to 8 give one character each; 12 would give "13", where the map
    // itself shows "?".
    for (auto b : contacts.bytes)
        text << (int) b + 1;
    return text;
}

// One column for each key in key order, ready to compare with columnsShown().
std::vector<juce::String> columnsOf (const ContactMapPreset& record)
{
    std::vector<juce::String> columns;
    for (const auto& key : record.keys)
        columns.push_back (columnOf (key));
    return columns;
}

// The nine cells from left to right, as the digits 1 to 9 that the user sees.
std::vector<int> digitsOf (const ContactOrder& order)
{
    std::vector<int> digits;
    for (int i = 0; i < 9; ++i)
        digits.push_back (order.getDigit (i));
    return digits;
}

// Adds 1 to each stored byte, so that a record can be compared directly with the digits of the
// order editor.
std::vector<int> digitsOf (const ContactKey& contacts)
{
    std::vector<int> digits;
    for (auto b : contacts.bytes)
        digits.push_back (b + 1);
    return digits;
}

// Carries both the key code and the typed character. The sum with '0' holds for single digits
// only.
juce::KeyPress digitKey (int d) { return juce::KeyPress ('0' + d, juce::ModifierKeys(), (juce::juce_wchar) ('0' + d)); }

// Cells are 27 pixels wide, so cell 5 gives x = 27 * 5 + 14 = 149.
juce::Point<float> cellCentre (int cell) { return { 27.0f * (float) cell + 14.0f, 14.0f }; }

// The order an untouched key has, which is also what the order editor falls back to for a key
// whose bytes are no valid order. As stored bytes it is 8 down to 0.
const std::vector<int> defaultDigits { 9, 8, 7, 6, 5, 4, 3, 2, 1 };

// Gives the tests three views of the same data to hold against each other: what the page shows,
// the editor's device image through record(), and the simulated instrument's memory. Mouse helpers
// share one clock, and sent() lists the edits recorded since forgetFramesSent() was last called.
class ContactMapPageTest : public PageFixture
{
protected:
    // The modifiers are static in JUCE and would otherwise stay set for the next test.
    ~ContactMapPageTest() override { juce::ModifierKeys::currentModifiers = {}; }

    ContactMapPage& page() { return dynamic_cast<ContactMapPage&> (editor->getPage (5)); }
    ContactMap& map() { return page().getContactMap(); }
    ContactOrder& order() { return page().getContactOrder(); }
    // Returns a reference into the editor's image, not the instrument's memory, so it follows
    // later edits. Copy the key first when an earlier value is needed.
    const ContactMapPreset& record (int manual) { return editor->getDeviceImage().contactMaps[(size_t) manual]; }

    std::vector<juce::String> columnsShown()
    {
        std::vector<juce::String> columns;
        for (int key = 0; key < 61; ++key)
            columns.push_back (map().getKeyText (key));
        return columns;
    }

    /** Connects, puts the editor on screen and opens the page with a click of its button; the
        recording starts empty. */
    void connectAndOpenPage()
    {
        // A failed ASSERT in here leaves only this helper; the test that called it goes on
        // running.
        ASSERT_TRUE (connect());
        // This creates the native window, and with it the peer that the mouse and key helpers send
        // their events through.
        editor->addToDesktop (0);
        editor->setVisible (true);
        ASSERT_TRUE (test::giveWindowTheKeyboard (*editor));
        auto& pageButton = editor->getHeader().pageButtons[5];
        mouseClick (pageButton, pageButton.getLocalBounds().getCentre().toFloat());
        ASSERT_TRUE (page().isVisible());
        forgetFramesSent();
    }

    // Mouse and keys go in through the window's peer, as the operating system delivers them.
    void press (juce::Component& c, juce::Point<float> local)
    {
        clock += 2000; // far from the previous click: no double-click
        mouse (c, local, juce::ModifierKeys::leftButtonModifier);
    }

    // The button is still held and only 30 ms have passed, so the move counts as part of the same
    // gesture.
    void dragTo (juce::Component& c, juce::Point<float> local)
    {
        clock += 30;
        mouse (c, local, juce::ModifierKeys::leftButtonModifier);
    }

    // Empty modifiers mean the button is up. The short pump lets work posted by the click run
    // before the test looks at the result.
    void release (juce::Component& c, juce::Point<float> local)
    {
        clock += 30;
        mouse (c, local, juce::ModifierKeys());
        test::pump (20);
    }

    void mouseClick (juce::Component& c, juce::Point<float> local)
    {
        press (c, local);
        release (c, local);
    }

    /** Clicks a key, which hands the keyboard to the order. The window's focus event may still be
        on its way when the click (which skips the event queue) arrives; handled after it, it gives
        the keyboard to the window itself, as a late focus event does. The player then clicks
        again, and so does the test (a second click on the selected key changes and sends nothing). */
    void clickKey (int key)
    {
        // Running out of attempts raises no failure here, so a test that depends on the focus has
        // to check it itself.
        for (int attempt = 0; attempt < 3; ++attempt)
        {
            // Keys are 16 pixels wide, so key 13 is clicked at x = 16 * 13 + 8 = 216.
            mouseClick (map(), { 16.0f * (float) key + 8.0f, 90.0f });

            if (test::runUntil ([this] { return order().hasKeyboardFocus (false); }, 3000))
                return;

            test::giveWindowTheKeyboard (*editor);
        }
    }

    // The key goes to the window, which passes it on to whichever component has the focus. The
    // order editor therefore needs the keyboard before digits are typed.
    void type (const juce::KeyPress& key)
    {
        ASSERT_NE (editor->getPeer(), nullptr);
        editor->getPeer()->handleKeyPress (key);
        test::pump (10);
    }

    /** Drags a cell of the order onto another and drops it there. */
    void dragCell (int from, int to)
    {
        press (order(), cellCentre (from));
        // The first move is short so that the drag begins over the cell it started from. For cell
        // 2 onto 7 the press is at x = 68, this move reaches 74, still inside cell 2, and the next
        // ones go to 135.5 and 203.
        dragTo (order(), cellCentre (from) + juce::Point<float> (6.0f, 0.0f));
        dragTo (order(), (cellCentre (from) + cellCentre (to)) / 2.0f);
        dragTo (order(), cellCentre (to));
        release (order(), cellCentre (to));
        test::pump (400); // the drag image fades out
    }

    std::vector<std::string> sent() { return hexFrames (editsSent()); }

    // With true, just the caption and the selector may be visible; with false, every child of the
    // page must be. The bounds in the message tell which child failed.
    void expectOnlySelectorShown (bool onlySelector)
    {
        for (auto* child : page().getChildren())
        {
            const bool selectorRow = child == &page().getSelectorCaption() || child == &page().getPresetSelector();
            EXPECT_EQ (child->isVisible(), selectorRow || ! onlySelector) << child->getBounds().toString();
        }
    }

private:
    void mouse (juce::Component& c, juce::Point<float> local, juce::ModifierKeys mods)
    {
        // Does not advance the clock itself. press(), dragTo() and release() do so beforehand,
        // which keeps the event times rising.
        test::mouseThroughPeer (c, local, mods, clock);
    }

    juce::int64 clock = juce::Time::currentTimeMillis();
};
} // namespace

//==============================================================================
TEST_F (ContactMapPageTest, StartsWithTheCustomMapAndTheDefaultOrder)
{
    EXPECT_EQ (page().getPresetSelector().getText(), "Custom");
    EXPECT_EQ (page().getManualSelector().getText(), "Upper");
    // Extended setting 69 holds the chosen contact map, and 0 is the custom one.
    EXPECT_EQ (editor->getDeviceImage().extendedSettings[69], 0);
    EXPECT_EQ (editor->getSelection().currentContactMap, 0);
    expectOnlySelectorShown (false);

    EXPECT_EQ (columnsShown(), std::vector<juce::String> (61, "987654321"));
    EXPECT_EQ (map().getSelectedKey(), 0);
    EXPECT_EQ (page().getKeyNameLabel().getText(), "C1");
    EXPECT_EQ (digitsOf (order()), defaultDigits);
    EXPECT_EQ (order().getCursor(), 0);
    EXPECT_EQ (
        page().getDrawbarIndexLabel().getText(),
        " 1  =  Drawbar 16'\n 2  =  Drawbar 5 1/3'\n 3  =  Drawbar 8'\n 4  =  Drawbar 4'\n 5  =  Drawbar 2 2/3'\n"
        " 6  =  Drawbar 2'\n 7  =  Drawbar 1 3/5'\n 8  =  Drawbar 1 1/3'\n 9  =  Drawbar 1'");
    // Nothing has been connected in this test, so the page must have sent no frame at all while
    // being built.
    EXPECT_TRUE (framesSent().empty());
}

TEST_F (ContactMapPageTest, AfterTheDumpThePageShowsTheInstrumentsMap)
{
    ASSERT_TRUE (connect());
    // A copy, so the checks below compare with one fixed state of the instrument.
    const auto memory = instrument->getMemory();
    auto& selector = page().getPresetSelector();

    ASSERT_EQ (selector.getNumItems(), memory.contactMapNames.size());
    for (int i = 0; i < selector.getNumItems(); ++i)
    {
        EXPECT_EQ (selector.getItemText (i), memory.contactMapNames[i]);
        // Ids start at 1 because JUCE keeps id 0 for "nothing selected".
        EXPECT_EQ (selector.getItemId (i), i + 1);
    }

    EXPECT_EQ (selector.getSelectedItemIndex(), 0);
    expectOnlySelectorShown (false);
    EXPECT_EQ (columnsShown(), columnsOf (memory.contactMaps[0]));
    EXPECT_EQ (digitsOf (order()), digitsOf (memory.contactMaps[0].keys[0]));
    EXPECT_EQ (order().getCursor(), 0);
}

TEST_F (ContactMapPageTest, ClickingAKeyNamesItAndHandsTheKeyboardToTheOrder)
{
    connectAndOpenPage();

    // With twelve keys to an octave from C1, key 12 is C2 and key 60, the last one, is C6. Key 0
    // comes last because it is selected from the start, and clicking it first would not prove a
    // change.
    for (auto [key, name] :
         { std::pair { 12, "C2" }, std::pair { 13, "C#2" }, std::pair { 60, "C6" }, std::pair { 0, "C1" } })
    {
        SCOPED_TRACE (name);
        // Mark and focus are both taken away first. Without this, the checks for cursor 0 and for
        // the focus could pass though the click did nothing.
        mouseClick (order(), cellCentre (5)); // the mark elsewhere
        juce::Component::unfocusAllComponents();
        ASSERT_FALSE (order().hasKeyboardFocus (false));

        clickKey (key);

        EXPECT_EQ (map().getSelectedKey(), key);
        EXPECT_EQ (page().getKeyNameLabel().getText(), name);
        EXPECT_EQ (digitsOf (order()), digitsOf (record (0).keys[(size_t) key]));
        EXPECT_EQ (order().getCursor(), 0);
        EXPECT_TRUE (order().hasKeyboardFocus (false));
    }

    // The streamed message is evaluated only when the expectation fails, and then the list has a
    // first element.
    EXPECT_TRUE (sent().empty()) << sent()[0];
}

TEST_F (ContactMapPageTest, LowerShowsTheOtherManualWithTheSameKeySelected)
{
    connectAndOpenPage();
    clickKey (13);
    ASSERT_TRUE (order().hasKeyboardFocus (false));
    // Moves the mark off cell 0, so that cursor 0 after the change of manual shows that the order
    // was reloaded.
    type (juce::KeyPress (juce::KeyPress::rightKey));
    ASSERT_EQ (order().getCursor(), 1);
    // The two manuals must differ at this key, or the digits compared below could not tell which
    // one is shown.
    ASSERT_NE (record (0).keys[13], record (1).keys[13]);

    page().getManualSelector().setSelectedItemIndex (1, juce::sendNotificationSync);

    EXPECT_EQ (editor->getSelection().currentContactMap, 1);
    EXPECT_EQ (columnsShown(), columnsOf (record (1)));
    EXPECT_EQ (map().getSelectedKey(), 13);
    EXPECT_EQ (page().getKeyNameLabel().getText(), "C#2");
    EXPECT_EQ (digitsOf (order()), digitsOf (record (1).keys[13]));
    EXPECT_EQ (order().getCursor(), 0);

    page().getManualSelector().setSelectedItemIndex (0, juce::sendNotificationSync);
    EXPECT_EQ (columnsShown(), columnsOf (record (0)));
    EXPECT_EQ (digitsOf (order()), digitsOf (record (0).keys[13]));

    EXPECT_TRUE (sent().empty()) << sent()[0];
    // The choice of manual belongs to the editor's own selection and must leave the settings equal
    // on both sides.
    EXPECT_EQ (instrument->getMemory().extendedSettings, editor->getDeviceImage().extendedSettings);
}

TEST_F (ContactMapPageTest, TypingANumberOnADefaultKeyWritesAndSendsTheKey)
{
    connectAndOpenPage();
    // Typing 1 in the first cell swaps it with the cell that held 1: 9 8 7 6 5 4 3 2 1 becomes 1 8
    // 7 6 5 4 3 2 9. Less one for each digit, these are the bytes below.
    const auto typed = contactKey ({ 0, 7, 6, 5, 4, 3, 2, 1, 8 });

    // Any key used here must still have the default order in the simulated instrument, as the swap
    // expected below starts from it.
    for (auto [manual, key] : { std::pair { 0, 9 }, std::pair { 1, 6 }, std::pair { 0, 0 } })
    {
        SCOPED_TRACE ("manual " + std::to_string (manual) + " key " + std::to_string (key));
        page().getManualSelector().setSelectedItemIndex (manual, juce::sendNotificationSync);
        clickKey (key);
        ASSERT_EQ (map().getKeyText (key), "987654321");
        ASSERT_TRUE (order().hasKeyboardFocus (false));

        type (digitKey (1));

        EXPECT_EQ (digitsOf (order()), (std::vector<int> { 1, 8, 7, 6, 5, 4, 3, 2, 9 }));
        EXPECT_EQ (order().getCursor(), 1);
        EXPECT_EQ (record (manual).keys[(size_t) key], typed);
        EXPECT_EQ (map().getKeyText (key), "187654329");
        EXPECT_EQ (sent(), std::vector<std::string> { keyFrame (manual, key, typed) });
        EXPECT_EQ (instrument->getMemory().contactMaps[(size_t) manual].keys[(size_t) key], typed);
        forgetFramesSent();
    }

    // Moving or clearing the mark sends nothing; with the mark cleared, digits are not used.
    for (auto code : { juce::KeyPress::leftKey, juce::KeyPress::rightKey, juce::KeyPress::escapeKey })
        type (juce::KeyPress (code));
    // The arrows took the mark from cell 1 to 0 and back, and escape then cleared it, so this
    // digit has no cell to go to.
    type (digitKey (5));
    EXPECT_EQ (digitsOf (order()), (std::vector<int> { 1, 8, 7, 6, 5, 4, 3, 2, 9 }));
    EXPECT_TRUE (sent().empty()) << sent()[0];
}

TEST_F (ContactMapPageTest, DroppingACellSendsTheKeyEvenWhenNothingMoved)
{
    connectAndOpenPage();
    clickKey (12);
    ASSERT_EQ (digitsOf (order()), (std::vector<int> { 3, 2, 1, 9, 8, 7, 6, 5, 4 }));

    // Each case starts from the order the one before it left, so they cannot be reordered or run
    // alone.
    struct Case
    {
        int from, to;
        std::vector<int> digits;
    };

    // A drop swaps two cells and does not shift those between. In the first case the 1 in cell 2
    // and the 5 in cell 7 change places; in the last, the 4 in cell 8 and the 3 in cell 0.
    const Case cases[] {
        { 2, 7, { 3, 2, 5, 9, 8, 7, 6, 1, 4 } },
        { 4, 4, { 3, 2, 5, 9, 8, 7, 6, 1, 4 } }, // onto itself: the same nine bytes again
        { 8, 0, { 4, 2, 5, 9, 8, 7, 6, 1, 3 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::to_string (c.from) + " onto " + std::to_string (c.to));
        dragCell (c.from, c.to);

        EXPECT_EQ (digitsOf (order()), c.digits);
        // The mark follows the dragged digit to the cell where it was dropped.
        EXPECT_EQ (order().getCursor(), c.to);
        EXPECT_EQ (digitsOf (record (0).keys[12]), c.digits);
        EXPECT_EQ (sent(), std::vector<std::string> { keyFrame (0, 12, record (0).keys[12]) });
        EXPECT_EQ (map().getKeyText (12), columnOf (record (0).keys[12]));
        forgetFramesSent();
    }

    // Compares all maps, so an edit that also touched another key or the other manual would show
    // here.
    EXPECT_EQ (instrument->getMemory().contactMaps, editor->getDeviceImage().contactMaps);
}

TEST_F (ContactMapPageTest, AnotherContactMapHidesEverythingButTheSelector)
{
    connectAndOpenPage();
    clickKey (13);
    auto& selector = page().getPresetSelector();

    selector.setSelectedItemIndex (2, juce::sendNotificationSync);

    EXPECT_EQ (sent(), std::vector<std::string> { selectionFrame (2) });
    EXPECT_EQ (editor->getDeviceImage().extendedSettings[69], 2);
    EXPECT_EQ (instrument->getMemory().extendedSettings[69], 2);
    expectOnlySelectorShown (true);

    // Back to the custom map: both editors reload from the image, the key stays selected.
    const auto changed = contactKey ({ 1, 0, 2, 3, 4, 5, 6, 7, 8 });
    // Written straight into the image, past the page, so the new order can appear only if choosing
    // the custom map reloads the editors.
    editor->getDeviceImage().contactMaps[0].keys[13] = changed;
    forgetFramesSent();

    selector.setSelectedItemIndex (0, juce::sendNotificationSync);

    EXPECT_EQ (sent(), std::vector<std::string> { selectionFrame (0) });
    EXPECT_EQ (instrument->getMemory().extendedSettings[69], 0);
    expectOnlySelectorShown (false);
    EXPECT_EQ (map().getSelectedKey(), 13);
    EXPECT_EQ (map().getKeyText (13), "213456789");
    EXPECT_EQ (digitsOf (order()), (std::vector<int> { 2, 1, 3, 4, 5, 6, 7, 8, 9 }));
    EXPECT_EQ (order().getCursor(), 0);
}

TEST_F (ContactMapPageTest, InstrumentChangesShowAtTheNextRefreshAndNothingGoesBack)
{
    connectAndOpenPage();
    const auto arriving = contactKey ({ 0, 1, 2, 3, 4, 5, 6, 7, 8 });
    const auto before = map().getKeyText (20);

    // A key from the instrument lands in the image only.
    instrument->editMemory ([&] (DeviceImage& m) { m.contactMaps[0].keys[20] = arriving; });
    instrument->playerSendRecord (SimulatedInstrument::RecordKind::contactKey, 0, 20);
    ASSERT_TRUE (test::runUntil ([&] { return record (0).keys[20] == arriving; }));
    // Gives the page time to redraw if it were going to, so that the unchanged column means
    // something.
    test::pump (50);
    EXPECT_EQ (map().getKeyText (20), before);

    // The contact map choice refreshes the page.
    instrument->playerChangeContactMapSelection (0);
    ASSERT_TRUE (test::runUntil ([&] { return map().getKeyText (20) == "123456789"; }));

    instrument->playerChangeContactMapSelection (3);
    ASSERT_TRUE (test::runUntil ([&] { return ! map().isVisible(); }));
    EXPECT_EQ (page().getPresetSelector().getSelectedItemIndex(), 3);
    expectOnlySelectorShown (true);

    // So does the whole block of extended settings.
    auto extended = instrument->getMemory().extendedSettings;
    // Changes a copy of the block, so the only difference from the instrument's own settings is
    // the chosen map.
    extended[69] = 0;
    instrument->sendFrame (InstrumentFrames::extendedSettingsDump (extended));
    ASSERT_TRUE (test::runUntil ([&] { return map().isVisible(); }));
    EXPECT_EQ (page().getPresetSelector().getSelectedItemIndex(), 0);
    expectOnlySelectorShown (false);

    // A choice beyond the selector's items leaves it without a selection and shows only it.
    instrument->playerChangeContactMapSelection (77);
    ASSERT_TRUE (test::runUntil ([&] { return ! map().isVisible(); }));
    EXPECT_EQ (page().getPresetSelector().getSelectedItemIndex(), -1);

    EXPECT_TRUE (sent().empty()) << sent()[0];
}

TEST_F (ContactMapPageTest, BytesThatNameNoContactNeverReachTheInstrument)
{
    // Contact 0 is missing here and 12 stands in its place; the next key repeats one contact nine
    // times, and the third begins with two bytes beyond 8.
    const auto shortOne = contactKey ({ 8, 7, 6, 5, 4, 3, 2, 1, 12 });
    const auto repeated = contactKey ({ 0, 0, 0, 0, 0, 0, 0, 0, 0 });
    const auto beyond = contactKey ({ 9, 127, 0, 1, 2, 3, 4, 5, 6 });
    // Done before connecting, so that the keys reach the editor with the instrument's dump.
    instrument->editMemory (
        [&] (DeviceImage& m)
        {
            m.contactMaps[0].keys[5] = shortOne;
            m.contactMaps[0].keys[7] = repeated;
            m.contactMaps[0].keys[8] = beyond;
        });
    connectAndOpenPage();

    // Kept as they came, one character a byte so the rows stay aligned.
    EXPECT_EQ (record (0).keys[5], shortOne);
    // Bytes 0 to 8 show as 1 to 9 and anything else as "?". Byte 9 plus one would be "10", two
    // characters, and would push the rest of the column out of line.
    EXPECT_EQ (map().getKeyText (5), "98765432?");
    EXPECT_EQ (map().getKeyText (7), "111111111");
    EXPECT_EQ (map().getKeyText (8), "??1234567");

    // The order editor starts such a key from the default order; an edit sends a whole order.
    for (auto key : { 5, 7, 8 })
    {
        SCOPED_TRACE (key);
        clickKey (key);
        EXPECT_EQ (digitsOf (order()), defaultDigits);
        type (digitKey (1));
        // The bytes that came from the instrument are gone: the edit swapped 1 and 9 in the
        // default order, and the key took all nine cells of the result.
        EXPECT_EQ (record (0).keys[(size_t) key], contactKey ({ 0, 7, 6, 5, 4, 3, 2, 1, 8 }));
        EXPECT_EQ (sent(), std::vector<std::string> { keyFrame (0, key, record (0).keys[(size_t) key]) });
        forgetFramesSent();
    }

    // Should the editor ever hold digits that are no order of the nine contacts, an edit keeps
    // them to itself.
    clickKey (20);
    // A copy of the key, since record() returns a reference that would follow any change.
    const auto kept = record (0).keys[20];
    // These digits count from 1, unlike the stored bytes. The 1 appears twice and 9 is missing.
    const juce::uint8 twice[] { 1, 1, 2, 3, 4, 5, 6, 7, 8 };
    order().setDigits (twice);
    type (digitKey (2));
    // The swap still happens on screen: the 2 from cell 2 goes to cell 0 and the 1 from there
    // takes its place.
    EXPECT_EQ (digitsOf (order()), (std::vector<int> { 2, 1, 1, 3, 4, 5, 6, 7, 8 }));
    EXPECT_EQ (record (0).keys[20], kept);
    EXPECT_EQ (map().getKeyText (20), columnOf (kept));
    EXPECT_TRUE (sent().empty()) << sent()[0];
}

TEST_F (ContactMapPageTest, SelectorsWithoutASelectionChangeNothing)
{
    connectAndOpenPage();
    // Lower is chosen first, so that an empty selector wrongly read as index 0 would switch to
    // Upper and be noticed.
    page().getManualSelector().setSelectedItemIndex (1, juce::sendNotificationSync);
    const auto before = viewOf (page());
    const auto image = editor->getDeviceImage();

    for (auto* box : { &page().getPresetSelector(), &page().getManualSelector() })
    {
        // Id 0 clears a JUCE combo box, and the notification makes the page handle an index of -1.
        box->setSelectedId (0, juce::sendNotificationSync);
        EXPECT_EQ (box->getSelectedItemIndex(), -1);
    }

    EXPECT_EQ (editor->getSelection().currentContactMap, 1);
    EXPECT_TRUE (editor->getDeviceImage() == image);
    EXPECT_TRUE (sent().empty()) << sent()[0];

    auto after = viewOf (page());
    for (auto* box : { &page().getPresetSelector(), &page().getManualSelector() })
    {
        // The two boxes themselves now look empty, so their entries are replaced by the earlier
        // ones before comparing. All the other children must look just as they did.
        const auto position = (size_t) page().getIndexOfChildComponent (box);
        after[position] = before[position];
    }
    EXPECT_EQ (after, before);
}

TEST_F (ContactMapPageTest, ActionButtonsTurnThemselvesOff)
{
    connectAndOpenPage();
    // Has to be a named local: a temporary would be destroyed at the end of this statement, before
    // the first button is clicked.
    const pages_test::PresetFlowsBackedOut backedOut (*editor);

    for (auto* button :
         { &page().getStoreButton(), &page().getSaveButton(), &page().getOpenButton(), &page().getResetButton() })
    {
        // A full click through the window, after which each button must be back in its off state
        // by itself.
        mouseClick (*button, button->getLocalBounds().getCentre().toFloat());
        EXPECT_FALSE (button->getToggleState());
    }

    EXPECT_EQ (page().getResetButton().getBounds(), juce::Rectangle<int> (794, 18, 76, 38));
    EXPECT_TRUE (sent().empty()) << sent()[0];
}
