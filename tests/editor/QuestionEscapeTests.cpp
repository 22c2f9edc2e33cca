// Escape on the editor's own questions, pressed through the box's window as the keyboard delivers
// it: each question that can be cancelled takes Escape as the button that leaves things as they
// are, and nothing is sent or written. The instrument's own two-button question still ignores it.

#include "backup/BackupFile.h"
#include "pages/ContactMapPage.h"
#include "pages/ReverbPage.h"
#include "presets/PresetTestSupport.h"
#include "reconnect/AutoReconnect.h"

using namespace presets_test;

namespace
{
// Each case brings up one question, while a script prepared beforehand waits for the box, presses
// Escape and, if the box stays, presses a button instead. The frames and the image recorded just
// before Escape are then compared with those after the box has gone. The cases share one editor,
// one instrument and one folder and run in array order, so each starts from what the one before it
// left.
class QuestionEscapeTest : public PresetFixture
{
protected:
    QuestionEscapeTest()
    {
        // Stands in for the file dialog. The choice is read when the dialog would open, so a case
        // sets nextChoice before it presses its key.
        editor->getBackups().chooseFile = [this] (const PresetFileRequest&) { return nextChoice; };
    }

    CustomAlertWindow* box() { return editor->getMessageBoxes().getCurrentMessageBox(); }

    bool boxWithButtonShows (const juce::String& button)
    {
        // The box is tested for null before it is dereferenced, and the button tells the expected
        // question from another box that happens to be open.
        return box() != nullptr && box()->isShowing() && msgbox_test::buttonWithText (*box(), button) != nullptr;
    }

    void pressWindowKey (int code, int modifiers)
    {
        // A failed assertion here leaves only this helper, not the test; the question then does
        // not come from this key.
        ASSERT_NE (editor->getPeer(), nullptr);
        editor->getPeer()->handleKeyPress (juce::KeyPress (code, juce::ModifierKeys (modifiers), 0));
    }

    ReverbPage& reverb() { return dynamic_cast<ReverbPage&> (editor->getPage (reverbPage)); }

    void showPage (int page)
    {
        editor->getHeader().pageButtons[(size_t) page].setToggleState (true, juce::sendNotificationSync);
        test::pump (20);
    }
};
} // namespace

TEST_F (QuestionEscapeTest, OurQuestionsTakeEscapeAsTheirCancelAndNothingIsSent)
{
    connectToInstrument();
    const auto ctrl = juce::ModifierKeys::commandModifier;
    const auto shift = juce::ModifierKeys::shiftModifier;
    const auto existing = folder.getChildFile ("Kept.tre");

    struct Case
    {
        const char* question;
        const char* recognisedBy; // a button only this question has
        bool escapeAnswers;       // false: the question ignores Escape and is answered with its last button
        const char* lastButton;
        std::function<void()> ask; // the question comes inside it, or after it
    };

    const Case cases[] {
        { "restore",
          BackupService::Texts::restore,
          true,
          BackupService::Texts::cancel,
          [&]
          {
              nextChoice = folder.getChildFile ("Whole.syx");
              ASSERT_TRUE (BackupFile::write (nextChoice, instrument->getMemory()));
              pressWindowKey ('o', ctrl | shift);
          } },
        { "check",
          BackupService::Texts::keepInstruments,
          true,
          BackupService::Texts::close,
          [&]
          {
              // Changed in the simulated instrument itself, so the editor's image does not have
              // the new value when the check is asked for.
              instrument->editMemory ([] (DeviceImage& m) { m.reverbPresets[1][1] = 31; });
              pressWindowKey ('k', ctrl | shift);
          } },
        { "replace file",
          PresetService::Texts::cancel,
          true,
          PresetService::Texts::cancel,
          [&]
          {
              // The dialog was given "Kept.txt"; the reverb file's own name exists already.
              showPage (reverbPage);
              reverb().getPresetSelector().setSelectedItemIndex (1, juce::sendNotificationSync);
              // This text is read again at the end of the test, where an overwritten file would
              // show.
              ASSERT_TRUE (existing.replaceWithText ("kept"));
              nextChoice = folder.getChildFile ("Kept.txt");
              pressWindowKey ('s', ctrl | shift);
          } },
        { "lost changes",
          AutoReconnect::Texts::dontSend,
          true,
          AutoReconnect::Texts::dontSend,
          [&]
          {
              // An unstored edit, lost when the instrument is switched off while its ports are out.
              showPage (reverbPage);
              reverb().getPresetSelector().setSelectedItemIndex (0, juce::sendNotificationSync);
              reverb().getSlider (ReverbPage::timeRow).setValue (9.0, juce::sendNotificationSync);
              // The edit has to reach the instrument before the ports go, or it would not be there
              // for the power cycle to lose.
              instrument->waitUntilIdle();
              UserScript replug;
              // The power cycle waits until the editor has noticed the missing ports, and comes
              // before the replug so that the instrument returns with its edit already gone.
              replug.then ([this] { return editor->getAutoReconnect().isReconnecting(); },
                           [this]
                           {
                               instrument->powerCycle();
                               instrument->replug();
                           });
              instrument->unplug();
              // The replug script is local to this lambda, so it has to finish before the lambda
              // returns. The question may come up during this wait, and the outer script then
              // answers it.
              ASSERT_TRUE (test::runUntil ([&] { return replug.finished(); }, 20000));
          } },
        { "the instrument's own reset question",
          "OK",
          false,
          "Cancel",
          [&]
          {
              showPage (contactMapPage);
              clickAndRun (dynamic_cast<ContactMapPage&> (editor->getPage (contactMapPage)).getResetButton());
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.question);
        test::pump (50);
        // The short run of the message loop before this lets leftovers of the previous case arrive
        // first, so they are dropped too.
        forgetFramesSent();

        // The script's steps hold references to these variables, so they are declared before it
        // and outlive it.
        DeviceImage imageWhenAsked;
        size_t sentWhenAsked = 0;
        bool asked = false, goneAfterEscape = false;
        juce::uint32 escapeAt = 0;

        UserScript script;
        script
            .then ([&] { return boxWithButtonShows (c.recognisedBy); },
                   [&]
                   {
                       asked = true;
                       imageWhenAsked = editor->getDeviceImage();
                       // Frames of the case's own preparation, such as the slider edit, may still
                       // be on their way. Waiting before counting puts them in the baseline, so
                       // that only frames sent after Escape raise the count.
                       instrument->waitUntilIdle();
                       sentWhenAsked = editsSent().size();
                       escapeAt = juce::Time::getMillisecondCounter();
                       msgbox_test::pressKey (*box(), juce::KeyPress::escapeKey);
                   })
            // A question that ignores Escape is given a moment to show it does.
            .then (
                [&] {
                    // Ends as soon as the box is gone, or else after 20 seconds where Escape
                    // should answer and 300 ms where it should not. The unsigned subtraction stays
                    // right when the millisecond counter wraps round.
                    return box() == nullptr
                           || juce::Time::getMillisecondCounter() - escapeAt > (c.escapeAnswers ? 20000u : 300u);
                },
                [&]
                {
                    goneAfterEscape = box() == nullptr;

                    // A box that stays is closed with its last button, since the wait below needs
                    // it gone. With the 20 second limit this still fits into that wait's 30
                    // seconds, and the wrong result is reported by the comparison of
                    // goneAfterEscape.
                    if (! goneAfterEscape)
                        msgbox_test::pressButton (editor->getMessageBoxes(), c.lastButton);
                });

        // Asked only after the script is in place, because a case may run the message loop itself
        // and meet its question before it returns.
        c.ask();
        ASSERT_TRUE (test::runUntil ([&] { return script.finished() && box() == nullptr; }, 30000));
        // Gives a frame sent late, after the box has closed, time to be counted.
        test::pump (200);
        instrument->waitUntilIdle();

        EXPECT_TRUE (asked);
        EXPECT_EQ (goneAfterEscape, c.escapeAnswers);
        EXPECT_EQ (editsSent().size(), sentWhenAsked) << "sent after the question";
        EXPECT_TRUE (editor->getDeviceImage() == imageWhenAsked);
        EXPECT_TRUE (editor->getLinkState().connected);
    }

    EXPECT_EQ (contentsOf (existing).toString(), "kept");
}
