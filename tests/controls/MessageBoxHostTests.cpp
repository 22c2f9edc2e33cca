// The editor's message boxes through MessageBoxHost, answered as a user would while their real
// modal loops run under the display: buttons, mouse, Return and Escape.

#include "MessageBoxTestHelpers.h"

using namespace msgbox_test;

// Gives the tests their own suite name on top of WindowTest. A synchronous showMessageBox blocks
// until its box is answered, so a test has to hand its checks and its answer to whenShown
// beforehand. Those callbacks may capture locals by reference because the blocking call keeps the
// scope alive. An ASSERT inside one leaves just the callback, not the test.
class MessageBoxHostTest : public WindowTest
{
};

namespace
{
// One synchronous box together with the answer a user gives it. Title, message and buttons serve
// both as the input to the host and as what the box must then show.
struct BoxCase
{
    const char* situation;
    juce::String title;
    juce::String message;
    // In display order, at most three, because showCase passes them on by position.
    std::vector<ButtonSeen> buttons;
    juce::String pressed;
    int expectedResult;
};

// These titles have to stay above the table that copies them, since objects at namespace scope are
// initialised in the order they are written.
const juce::String editorTitle = "Tavelle Ember Editor";
const juce::String failedTitle = "Connection Failed";

// Texts are compared exactly, so the padding spaces and line breaks count. The contact map
// question appears twice to cover both of its answers.
const BoxCase synchronousBoxes[] = {
    { "contact map reset, confirmed",
      "Reset Contact Map",
      "All key contacts will be reset to their default order. Are you sure?",
      { { "OK", 1 }, { "Cancel", 2 } },
      "OK",
      1 },
    { "contact map reset, cancelled",
      "Reset Contact Map",
      "All key contacts will be reset to their default order. Are you sure?",
      { { "OK", 1 }, { "Cancel", 2 } },
      "Cancel",
      2 },
    { "preset stored", editorTitle, "  Custom preset has been stored successfully.  ", { { "OK", 1 } }, "OK", 1 },
    { "model settings stored",
      editorTitle,
      "  Model settings have been stored successfully.  ",
      { { "OK", 1 } },
      "OK",
      1 },
    { "invalid file", editorTitle, "  The selected file is not valid.  ", { { "OK", 1 } }, "OK", 1 },
    { "device not found",
      failedTitle,
      "  Device not found!  Please, check USB connection and retry...  ",
      { { "OK", 1 } },
      "OK",
      1 },
    { "port in use",
      failedTitle,
      "  The midi port may be in use by another  \n  application. Please, close it and retry.  ",
      { { "OK", 1 } },
      "OK",
      1 },
    { "no dump",
      failedTitle,
      "  Failed to receive data.  Please, reconnect to the device.  ",
      { { "OK", 1 } },
      "OK",
      1 },
    { "link lost",
      failedTitle,
      "  The connection to the device has been lost.\n        Please, reconnect to the device.       ",
      { { "OK", 1 } },
      "OK",
      1 },
};

int showCase (MessageBoxHost& host, const BoxCase& c)
{
    // Missing buttons become an empty text with result 0, and the host adds no button for an empty
    // text. A case with one button thus fills slots 1 and 2 with blanks.
    const auto button = [&] (size_t i) { return i < c.buttons.size() ? c.buttons[i] : ButtonSeen { {}, 0 }; };
    return host.showMessageBox (c.title,
                                c.message,
                                button (0).text,
                                button (0).result,
                                button (1).text,
                                button (1).result,
                                button (2).text,
                                button (2).result);
}

// Builds a predictable text of exactly the given length. Every eighth character is a space, which
// gives the box places to wrap, and the changing letters make a cut in the wrong place show up in
// a comparison.
juce::String longText (int length)
{
    juce::String text;

    for (int i = 0; i < length; ++i)
        text += juce::String::charToString (i % 8 == 7 ? (juce::juce_wchar) ' ' : (juce::juce_wchar) ('a' + i % 26));

    return text;
}

// Matches whole lines, not parts of them. The cast lets the result be compared with plain int
// literals.
int countLines (const LogCapture& log, const juce::String& line)
{
    return (int) std::count (log.lines.begin(), log.lines.end(), line);
}
} // namespace

TEST_F (MessageBoxHostTest, SynchronousBoxesShowTheirTextsAndReturnThePressedButton)
{
    for (const auto& c : synchronousBoxes)
    {
        SCOPED_TRACE (c.situation);
        MessageBoxHost host;
        // Tells a box that was really inspected apart from a call that returned the right number
        // without running the checks.
        bool answered = false;

        whenShown (
            [&]
            {
                auto* box = host.getCurrentMessageBox();
                ASSERT_NE (box, nullptr);
                EXPECT_TRUE (box->isShowing());
                EXPECT_TRUE (box->isCurrentlyModal());
                EXPECT_EQ (box->getName(), c.title);
                EXPECT_EQ (messageOf (*box), c.message);
                EXPECT_EQ (buttonSummary (*box), c.buttons);
                answered = true;
                // Has to come last, because pressing the button ends the box that the expectations
                // above examine.
                pressButton (host, c.pressed);
            });

        EXPECT_EQ (showCase (host, c), c.expectedResult);
        EXPECT_TRUE (answered);
        EXPECT_EQ (host.getCurrentMessageBox(), nullptr);
    }

    // The modal manager finishes dismissed components on a later turn of the message loop, so the
    // count is meaningful only after settling.
    settle();
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
}

TEST_F (MessageBoxHostTest, BoxesUseArialTwentyAndTheirColours)
{
    MessageBoxHost host;

    whenShown (
        [&]
        {
            auto* box = host.getCurrentMessageBox();
            ASSERT_NE (box, nullptr);
            auto& look = box->getAlertLook();
            // The box must use its own look and feel rather than an inherited one, otherwise the
            // font and colour checks below would test the wrong object.
            EXPECT_EQ (&box->getLookAndFeel(), &look);

            EXPECT_EQ (look.getFont().getTypefaceName(), "Arial");
            EXPECT_FLOAT_EQ (look.getFont().getHeight(), 20.0f);
            EXPECT_FLOAT_EQ (look.getAlertWindowTitleFont().getHeight(), 22.0f);

            EXPECT_EQ (box->findColour (juce::AlertWindow::backgroundColourId).getARGB(), 0xF8FFFFFFu);
            EXPECT_EQ (box->findColour (juce::AlertWindow::textColourId).getARGB(), 0xFF000000u);
            EXPECT_EQ (box->findColour (juce::AlertWindow::outlineColourId).getARGB(), 0xFF000000u);
            EXPECT_EQ (look.findColour (juce::TextButton::textColourOffId).getARGB(), 0xFF000000u);
            EXPECT_EQ (look.findColour (juce::TextButton::buttonColourId).getARGB(), 0xFFE2E2E2u);

            for (auto* button : buttonsOf (*box))
            {
                EXPECT_EQ (button->getHeight(), 28);
                // The buttons must not claim Escape as a shortcut, as that would give the key a
                // second way to dismiss the box.
                EXPECT_FALSE (button->isRegisteredForShortcut (juce::KeyPress (juce::KeyPress::escapeKey)));
                EXPECT_NEAR (look.getTextButtonFont (*button, button->getHeight()).getHeight(), 16.0f, 1.0e-3f);
            }

            pressButton (host, "Cancel");
        });

    EXPECT_EQ (host.showMessageBox ("Reset Contact Map", "  Question  ", "OK", 1, "Cancel", 2), 2);
}

// A result belongs to its slot, not to the button's position on screen. With OK, an empty text and
// Cancel, the two visible buttons return 1 and 3, with no renumbering.
TEST_F (MessageBoxHostTest, EmptyButtonTextsAddNoButton)
{
    struct Case
    {
        juce::String texts[3];
        std::vector<ButtonSeen> expected;
    };

    const Case cases[] = {
        { { "OK", "", "Cancel" }, { { "OK", 1 }, { "Cancel", 3 } } },
        { { "", "Retry", "" }, { { "Retry", 2 } } },
        { { "Yes", "No", "Later" }, { { "Yes", 1 }, { "No", 2 }, { "Later", 3 } } },
    };

    for (const auto& c : cases)
    {
        MessageBoxHost host;
        std::vector<ButtonSeen> seen;

        whenShown (
            [&]
            {
                seen = buttonSummary (*host.getCurrentMessageBox());
                // Presses the last visible button, the one whose result would be wrong if the
                // slots were renumbered. The check for an empty list is needed because back() on
                // an empty vector is undefined.
                pressButton (host, seen.empty() ? juce::String() : seen.back().text);
            });

        const int result = host.showMessageBox ("T", "  M  ", c.texts[0], 1, c.texts[1], 2, c.texts[2], 3);
        EXPECT_EQ (seen, c.expected);
        EXPECT_EQ (result, c.expected.back().result);
    }
}

TEST_F (MessageBoxHostTest, ReturnAnswersAOneButtonBoxAndEscapeNeverDismisses)
{
    // Return on the only button.
    {
        MessageBoxHost host;

        whenShown (
            [&]
            {
                auto* box = host.getCurrentMessageBox();
                ASSERT_NE (box, nullptr);
                EXPECT_TRUE (pressKey (*box, juce::KeyPress::returnKey));
            });

        EXPECT_EQ (host.showMessageBox ("Connection Failed", "  Lost  ", "OK", 7), 7);
    }

    // Escape does nothing, in one- and two-button boxes; the button pressed afterwards decides.
    for (const int numButtons : { 1, 2 })
    {
        SCOPED_TRACE (numButtons);
        MessageBoxHost host;
        bool stillUpAfterEscape = false;

        whenShown (
            [&]
            {
                auto* box = host.getCurrentMessageBox();
                ASSERT_NE (box, nullptr);
                pressKey (*box, juce::KeyPress::escapeKey);
                juce::Component& asComponent = *box;
                // Component declares keyPressed as public and virtual, so calling through the base
                // reference reaches the box's own handler whatever access the derived class gives
                // it. False means the box did not consume the key.
                EXPECT_FALSE (asComponent.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));

                // A dismissal would take effect only on a later turn of the loop, so the check is
                // queued instead of made at once. The pointer is captured by value because the
                // outer callback, whose local it is, has returned by then.
                whenShown (
                    [&, box]
                    {
                        stillUpAfterEscape = host.getCurrentMessageBox() == box && box->isCurrentlyModal();
                        pressButton (host, "OK");
                    });
            });

        const int result = numButtons == 1 ? host.showMessageBox ("T", "  M  ", "OK", 5)
                                           : host.showMessageBox ("T", "  M  ", "OK", 5, "Cancel", 6);
        EXPECT_TRUE (stillUpAfterEscape);
        // An Escape that dismissed the box would have ended the call with another result than the
        // 5 of the OK button.
        EXPECT_EQ (result, 5);
    }
}

TEST_F (MessageBoxHostTest, MessagesAreCutAt2048Characters)
{
    struct Case
    {
        int length;
        int kept;
    };

    // The lengths sit on both sides of the limit: 2048 is still kept whole, 2049 loses one
    // character, and an empty message is allowed.
    const Case cases[] = { { 0, 0 }, { 2047, 2047 }, { 2048, 2048 }, { 2049, 2048 }, { 3000, 2048 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.length);
        const auto text = longText (c.length);
        MessageBoxHost host;
        juce::String shown, replaced;

        whenShown (
            [&]
            {
                auto* box = host.getCurrentMessageBox();
                ASSERT_NE (box, nullptr);
                shown = messageOf (*box);
                // The extra character makes the new text differ from the first one and moves the
                // boundary. A text of 2047 now just fits, while one of 2048 must be cut, so
                // replacing a text is shown to obey the same limit as opening a box.
                host.setMessageBoxText ("x" + text);
                replaced = messageOf (*box);
                pressButton (host, "OK");
            });

        EXPECT_EQ (host.showMessageBox ("T", text, "OK", 1), 1);
        EXPECT_EQ (shown, text.substring (0, 2048));
        EXPECT_EQ (shown.length(), c.kept);
        EXPECT_EQ (replaced, ("x" + text).substring (0, 2048));
    }
}

TEST_F (MessageBoxHostTest, ClosingFromCodeReturnsZeroAndAnEmptyHostIgnoresIt)
{
    MessageBoxHost host;

    // Nothing on screen: both operations do nothing.
    host.closeMessageBox();
    host.setMessageBoxText ("  ignored  ");
    EXPECT_EQ (host.getCurrentMessageBox(), nullptr);

    // A SafePointer turns null when its component is deleted, so the test can ask about the box's
    // lifetime without owning it.
    juce::Component::SafePointer<CustomAlertWindow> watch;

    whenShown (
        [&]
        {
            watch = host.getCurrentMessageBox();
            host.closeMessageBox();
            // The host forgets the box immediately, even though the blocked showMessageBox call
            // has not returned yet.
            EXPECT_EQ (host.getCurrentMessageBox(), nullptr);
        });

    // Zero is the result of a box that no button answered, which is why callers can tell it from
    // OK with 1.
    EXPECT_EQ (host.showMessageBox ("Connection Failed", "  Failed  ", "OK", 1), 0);
    EXPECT_EQ (watch, nullptr);
}

TEST_F (MessageBoxHostTest, ASecondBoxDismissesAWaitingOneWhichReturnsZeroAfterIt)
{
    MessageBoxHost host;
    std::vector<juce::String> events;
    // Lives outside the callbacks because it is read both while the second box is up and after
    // everything has returned.
    juce::Component::SafePointer<CustomAlertWindow> outerBox;

    whenShown (
        [&]
        {
            // A timer of the editor fires while the first box waits and shows an error.
            outerBox = host.getCurrentMessageBox();
            ASSERT_NE (outerBox, nullptr);

            whenShown (
                [&]
                {
                    auto* inner = host.getCurrentMessageBox();
                    ASSERT_NE (inner, nullptr);
                    EXPECT_NE (inner, outerBox.getComponent());
                    EXPECT_EQ (messageOf (*inner), "  Failed to receive data.  Please, reconnect to the device.  ");
                    EXPECT_TRUE (inner->isCurrentlyModal());
                    // The first box may already be deleted or may still exist without being modal.
                    // Both are accepted, as long as it no longer blocks input.
                    EXPECT_FALSE (outerBox != nullptr && outerBox->isCurrentlyModal());
                    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 1);
                    pressButton (host, "OK");
                });

            // This call blocks inside a callback that itself runs in the first box's modal loop.
            // The first call therefore cannot return before this one does, even though its box was
            // dismissed earlier, and the events are expected as inner 1, then outer 0.
            const int innerResult =
                host.showMessageBox ("Connection Failed",
                                     "  Failed to receive data.  Please, reconnect to the device.  ",
                                     "OK",
                                     1);
            events.push_back ("inner " + juce::String (innerResult));
        });

    const int outerResult = host.showMessageBox ("Reset Contact Map",
                                                 "All key contacts will be reset to their default order. Are you sure?",
                                                 "OK",
                                                 1,
                                                 "Cancel",
                                                 2);
    events.push_back ("outer " + juce::String (outerResult));

    EXPECT_EQ (events, (std::vector<juce::String> { "inner 1", "outer 0" }));
    EXPECT_EQ (outerBox, nullptr);
    EXPECT_EQ (host.getCurrentMessageBox(), nullptr);
}

TEST_F (MessageBoxHostTest, SearchBoxIsAsynchronousAndCancelStopsTheSearch)
{
    LogCapture log;
    MessageBoxHost host;
    int cancels = 0;
    host.onSearchCancelled = [&] { ++cancels; };

    // Zero here means only that the box is up, not that it was answered. The answer arrives later
    // through the callback, so this test needs no whenShown.
    EXPECT_EQ (showSearchBox (host), 0);

    juce::Component::SafePointer<CustomAlertWindow> box = host.getCurrentMessageBox();
    ASSERT_NE (box, nullptr);
    EXPECT_TRUE (box->isVisible());
    EXPECT_TRUE (box->isCurrentlyModal());
    EXPECT_EQ (box->getName(), "Tavelle Ember Editor");
    EXPECT_EQ (messageOf (*box), searchMessage);
    EXPECT_EQ (buttonSummary (*box), (std::vector<ButtonSeen> { { "Cancel", 2 } }));

    // Escape leaves the search running.
    pressKey (*box, juce::KeyPress::escapeKey);
    settle();
    EXPECT_EQ (host.getCurrentMessageBox(), box.getComponent());
    EXPECT_TRUE (log.lines.empty());

    pressButton (host, "Cancel");
    // The press is handled through the message loop, so the box's deletion is awaited before the
    // callback's effects are checked.
    EXPECT_TRUE (runUntil ([&] { return box == nullptr; }));

    // Result 2 comes from the Cancel button and must raise the cancellation exactly once.
    EXPECT_EQ (cancels, 1);
    EXPECT_EQ (log.lines, (std::vector<juce::String> { "messageBoxCallback: exit with result = 2" }));
    EXPECT_EQ (host.getCurrentMessageBox(), nullptr);

    // Answered and gone: nothing left to change or close.
    host.setMessageBoxText ("  Tavelle Ember Editor is too old!      \n  Please, upgrade to the latest editor.");
    host.closeMessageBox();
    settle();
    EXPECT_EQ (host.getCurrentMessageBox(), nullptr);
    EXPECT_EQ (log.lines.size(), 1u);
    EXPECT_EQ (cancels, 1);
}

TEST_F (MessageBoxHostTest, SearchBoxEndsWithZeroWhenClosedOrReplaced)
{
    LogCapture log;
    MessageBoxHost host;
    int cancels = 0;
    host.onSearchCancelled = [&] { ++cancels; };
    const juce::String zeroLine = "messageBoxCallback: exit with result = 0";

    // Closed from code once the instrument has been read.
    showSearchBox (host);
    juce::Component::SafePointer<CustomAlertWindow> searchBox = host.getCurrentMessageBox();
    host.closeMessageBox();
    EXPECT_EQ (host.getCurrentMessageBox(), nullptr);
    // The host lets go of the box at once, but deletion and the callback's log line follow on
    // later turns of the loop.
    EXPECT_TRUE (runUntil ([&] { return searchBox == nullptr; }));
    EXPECT_EQ (log.lines, (std::vector<juce::String> { zeroLine }));

    // Replaced by an error box while searching: the callback reports 0 before the error is answered.
    log.lines.clear();
    // The log was emptied first, so the count at the end covers this second search alone.
    showSearchBox (host);
    searchBox = host.getCurrentMessageBox();
    std::vector<juce::String> seenInsideError;

    whenShown (
        [&]
        {
            // One more turn of the loop lets the modal manager finish the dismissed search box.
            whenShown (
                [&]
                {
                    // Copied while the error box still waits, since afterwards the log could no
                    // longer show which came first.
                    seenInsideError = log.lines;
                    EXPECT_EQ (searchBox, nullptr);
                    pressButton (host, "OK");
                });
        });

    EXPECT_EQ (host.showMessageBox ("Connection Failed",
                                    "  Failed to receive data.  Please, reconnect to the device.  ",
                                    "OK",
                                    1),
               1);
    EXPECT_EQ (seenInsideError, (std::vector<juce::String> { zeroLine }));
    EXPECT_EQ (countLines (log, zeroLine), 1);
    // Both searches ended with 0, and neither may count as a cancellation by the user.
    EXPECT_EQ (cancels, 0);
    EXPECT_EQ (host.getCurrentMessageBox(), nullptr);
}

TEST_F (MessageBoxHostTest, SearchBoxTurnsIntoVersionErrorsAndCanStillBeCancelled)
{
    const juce::String errors[] = {
        "  Tavelle Ember firmware is out of date!       \n  Please, update firmware to rel 1.04 or later.",
        "  Tavelle Ember Editor is too old!      \n  Please, upgrade to the latest editor.",
    };

    for (const auto& error : errors)
    {
        LogCapture log;
        MessageBoxHost host;
        int cancels = 0;
        host.onSearchCancelled = [&] { ++cancels; };

        showSearchBox (host);
        juce::Component::SafePointer<CustomAlertWindow> box = host.getCurrentMessageBox();
        ASSERT_NE (box, nullptr);

        // Changes the text of the box already on screen. The same window must stay, with its
        // title, its Cancel button and its modal state, so that the search can still be stopped.
        host.setMessageBoxText (error);
        settle();

        ASSERT_EQ (host.getCurrentMessageBox(), box.getComponent());
        EXPECT_EQ (messageOf (*box), error);
        EXPECT_EQ (box->getName(), "Tavelle Ember Editor");
        EXPECT_EQ (buttonSummary (*box), (std::vector<ButtonSeen> { { "Cancel", 2 } }));
        EXPECT_TRUE (box->isCurrentlyModal());

        // The longer text still fits inside the box.
        const auto font = box->getAlertLook().getAlertWindowMessageFont();
        EXPECT_GT (box->getWidth(), font.getStringWidth ("  Tavelle Ember firmware is out of date!       "));

        // Return triggers the single button, which is Cancel here, so the result is 2 and the
        // cancellation is reported as if it had been clicked.
        pressKey (*box, juce::KeyPress::returnKey); // the only button
        EXPECT_TRUE (runUntil ([&] { return box == nullptr; }));
        EXPECT_EQ (cancels, 1);
        EXPECT_EQ (log.lines, (std::vector<juce::String> { "messageBoxCallback: exit with result = 2" }));
    }
}

TEST_F (MessageBoxHostTest, WaitingBoxReplacedByTheSearchBoxReturnsWhileTheSearchGoesOn)
{
    LogCapture log;
    MessageBoxHost host;

    // Opening the search box does not block, so this callback returns right away. The replaced box
    // can then leave its loop with 0 while the search box stays up.
    whenShown ([&] { showSearchBox (host); });

    EXPECT_EQ (host.showMessageBox ("Tavelle Ember Editor", "  The selected file is not valid.  ", "OK", 1), 0);

    auto* search = host.getCurrentMessageBox();
    ASSERT_NE (search, nullptr);
    EXPECT_EQ (messageOf (*search), searchMessage);
    EXPECT_TRUE (search->isCurrentlyModal());

    // Taken before closing, because the host gives out no pointer to the box afterwards.
    juce::Component::SafePointer<CustomAlertWindow> watch = search;
    host.closeMessageBox();
    EXPECT_TRUE (runUntil ([&] { return watch == nullptr; }));
    // A single line, from the search box. The result 0 of the replaced box went back to its caller
    // and is not logged.
    EXPECT_EQ (log.lines, (std::vector<juce::String> { "messageBoxCallback: exit with result = 0" }));
}

TEST_F (MessageBoxHostTest, DestroyingTheHostTakesItsBoxAlong)
{
    // The log and the counter are declared outside the inner scope because the callback may still
    // report after the host has been destroyed.
    LogCapture log;
    int cancels = 0;
    juce::Component::SafePointer<CustomAlertWindow> box;

    {
        MessageBoxHost host;
        host.onSearchCancelled = [&] { ++cancels; };
        showSearchBox (host);
        box = host.getCurrentMessageBox();
        settle();
        ASSERT_TRUE (box != nullptr && box->isShowing());
    }

    // The box is gone as soon as the host's scope ends, with no turn of the message loop in
    // between. The log line, however, has to be waited for.
    EXPECT_EQ (box, nullptr);
    EXPECT_TRUE (runUntil ([&] { return ! log.lines.empty(); }));
    EXPECT_EQ (log.lines, (std::vector<juce::String> { "messageBoxCallback: exit with result = 0" }));
    // Destroying the host ends the search with 0, so it must not be reported as cancelled.
    EXPECT_EQ (cancels, 0);
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
}
