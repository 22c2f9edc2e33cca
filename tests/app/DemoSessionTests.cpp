// The demo program's options, script and log, with the editor it runs.

#include "app/DemoSession.h"
#include "controls/MessageBoxTestHelpers.h"
#include "support/EditorFixture.h"

// Checks what the demo accepts from its command line and script text, then runs sessions built
// from those options and watches the simulated instrument through its ports, its memory and the
// log. Parsing fills a DemoOptions, the DemoSession takes it and supplies the ports, and an editor
// built on those ports is attached before it connects. Script frames, the power cycle and the
// unplugging come at set delays, so the tests wait with test::runUntil for the state they expect
// and not for an exact moment.
TEST (DemoOptions, ReadsEveryOptionAndRefusesMistakes)
{
    DemoOptions options;
    juce::String error;
    ASSERT_TRUE (parseDemoOptions (juce::StringArray { "--firmware",
                                                       "2.60",
                                                       "--compat",
                                                       "3",
                                                       "--model",
                                                       "2",
                                                       "--reply-delay-ms",
                                                       "150",
                                                       "--dump-rate",
                                                       "3000",
                                                       "--silent-after-pings",
                                                       "4",
                                                       "--no-ack" },
                                   options,
                                   error))
        << error;

    EXPECT_EQ (options.instrument.firmwareMajor, 2);
    EXPECT_EQ (options.instrument.firmwareMinor, 60);
    EXPECT_EQ (options.instrument.compatibilityLevel, 3);
    EXPECT_EQ (options.instrument.deviceModel, 2);
    EXPECT_EQ (options.instrument.replyDelayMs, 150);
    EXPECT_EQ (options.instrument.dumpBytesPerSecond, 3000);
    EXPECT_EQ (options.instrument.silentAfterPings, 4);
    EXPECT_FALSE (options.instrument.sendAcknowledge);
    EXPECT_TRUE (options.withInstrument);

    // Among the refusals are a firmware number without a dot, an option without its value, and a
    // sign, text or exponent where plain digits belong. A leading plus or space is refused too,
    // though many number parsers read " 5" as 5. 2147483648 is one above the largest 32-bit int.
    const juce::StringArray mistakes[] {
        { "--firmware", "105" },
        { "--firmware" },
        { "--compat", "-1" },
        { "--model", "x" },
        { "--dump-rate", "1e3" },
        { "--unknown" },
        { "--script", "/no/such/file" },
        // Numbers beyond an int, and the one whose negation overflows, never reach a conversion.
        { "--reply-delay-ms", "-2147483648" },
        { "--dump-rate", "2147483648" },
        { "--silent-after-pings", "99999999999999999999" },
        { "--compat", "-2147483648" },
        { "--firmware", "-2147483648.5" },
        { "--firmware", "1.-2147483648" },
        { "--model", "+5" },
        { "--reply-delay-ms", " 5" },
    };

    for (const auto& arguments : mistakes)
    {
        // A new object for each list, so that nothing a refused parse leaves behind reaches the
        // next one.
        DemoOptions ignored;
        juce::String message;
        EXPECT_FALSE (parseDemoOptions (arguments, ignored, message)) << arguments.joinIntoString (" ");
        EXPECT_TRUE (message.isNotEmpty());
    }
}

TEST (DemoOptions, ScriptsHoldOneFramePerLine)
{
    std::vector<DemoOptions::ScriptEntry> entries;
    juce::String error;
    // The comment and the blank line give no entry, so four lines become two. The second frame
    // also covers leading, repeated and trailing spaces and lower-case digits.
    ASSERT_TRUE (parseDemoScript (
        "# a comment\n\n100 F0 7D 1E 0A 00 26 00 05 F7\n  2500   f0 7d 1e 09 00 00 01 02 03 04 05 06 f7  \n",
        entries,
        error));
    ASSERT_EQ (entries.size(), 2u);
    EXPECT_EQ (entries[0].delayMs, 100);
    EXPECT_EQ (entries[0].frame, (FrameBytes { 0xF0, 0x7D, 0x1E, 0x0A, 0x00, 0x26, 0x00, 0x05, 0xF7 }));
    EXPECT_EQ (entries[1].delayMs, 2500);
    EXPECT_EQ (entries[1].frame.size(), 13u);

    // In turn: a delay without a frame, a delay that is not a number, a byte of one digit, and a
    // byte with letters outside hexadecimal.
    for (auto bad : { "100", "x F0 F7", "100 F0 7", "100 F0 GG" })
    {
        std::vector<DemoOptions::ScriptEntry> ignored;
        EXPECT_FALSE (parseDemoScript (bad, ignored, error)) << bad;
    }
}

// An editor reads and writes its settings under HOME, so the temporary home keeps these tests away
// from the real ones. What is written to the two temporary files is deleted with the fixture.
class DemoSessionTest : public msgbox_test::WindowTest
{
protected:
    test::TemporaryHome home;
    juce::TemporaryFile logFile;
    juce::TemporaryFile scriptFile;
};

TEST_F (DemoSessionTest, PlaysItsScriptOnceConnectedAndLogsEveryFrame)
{
    ASSERT_TRUE (scriptFile.getFile().replaceWithText ("50 F0 7D 1E 0A 00 26 00 05 F7\n"));

    DemoOptions options;
    juce::String error;
    ASSERT_TRUE (parseDemoOptions (
        { "--script", scriptFile.getFile().getFullPathName(), "--log", logFile.getFile().getFullPathName() },
        options,
        error))
        << error;

    DemoSession session (options);
    // Declared after the session whose ports it uses, so it is destroyed first.
    MainComponent editor (session.getPorts());
    session.attach (editor);

    // triggerClick posts a message and returns before the click is handled, so the connection has
    // to be waited for.
    editor.getHeader().connectButton.triggerClick();
    ASSERT_TRUE (test::runUntil ([&] { return editor.getLinkState().connected; }));
    // The scripted frame has 26 as its sixth byte and 05 as its eighth; entry 0x26 becoming 5
    // shows that the frame arrived and was applied.
    ASSERT_TRUE (test::runUntil ([&] { return editor.getDeviceImage().globalSettings[0x26] == 5; }));

    juce::StringArray lines;
    lines.addLines (logFile.getFile().loadFileAsString().trimEnd());
    ASSERT_GT (lines.size(), 100);

    // The wildcard stands for the time, which differs from run to run; false keeps the comparison
    // case sensitive.
    EXPECT_TRUE (lines[0].matchesWildcard ("* tx F0 7D 1E 01 00 00 00 01 F7", false)) << lines[0];

    for (const auto& line : lines)
    {
        auto parts = juce::StringArray::fromTokens (line, " ", "");
        // Time, direction and at least seven frame bytes make nine parts. Stopping here also keeps
        // parts[0] and parts[1] in range.
        ASSERT_GE (parts.size(), 9) << line;
        EXPECT_TRUE (parts[0].containsOnly ("0123456789")) << line;
        EXPECT_TRUE (parts[1] == "tx" || parts[1] == "rx") << line;
        for (int i = 2; i < parts.size(); ++i)
            EXPECT_TRUE (parts[i].length() == 2 && parts[i].containsOnly ("0123456789ABCDEF")) << line;
    }

    // Directions are the editor's: rx came from the instrument, tx went to it.
    EXPECT_TRUE (lines.joinIntoString ("\n").contains (" rx F0 7D 1E 0A 00 26 00 05 F7"));
    EXPECT_TRUE (lines.joinIntoString ("\n").contains (" tx F0 7D 1E 38 00 00 00 00 F7"));
}

TEST_F (DemoSessionTest, APowerCycleAtTheGivenTimeBringsBackTheStoredPresets)
{
    DemoOptions options;
    juce::String error;
    ASSERT_TRUE (parseDemoOptions ({ "--power-cycle-after-ms", "200" }, options, error)) << error;
    EXPECT_EQ (options.powerCycleAfterMs, 200);
    EXPECT_FALSE (parseDemoOptions ({ "--power-cycle-after-ms", "soon" }, options, error));

    // The refused parse was given the same object, so the time is set again instead of being
    // relied upon.
    options.powerCycleAfterMs = 200;
    DemoSession session (options);
    auto& instrument = *session.getInstrument();
    // Changes the working memory alone, as the check on the stored presets confirms. Were the
    // stored byte 77 as well, a restore would change nothing and the wait below would run out.
    instrument.editMemory ([] (DeviceImage& working) { working.reverbPresets[3][1] = 77; });
    ASSERT_NE (instrument.getStoredPresets().reverbPresets[3][1], 77);

    ASSERT_TRUE (test::runUntil ([&] { return instrument.getMemory().reverbPresets[3][1] != 77; }, 3000));
    // Compares the whole preset, since one byte leaving 77 does not prove that the stored values
    // came back.
    EXPECT_EQ (instrument.getMemory().reverbPresets[3], instrument.getStoredPresets().reverbPresets[3]);
}

TEST_F (DemoSessionTest, UnplugAndReplugTakeTheInstrumentsPortsAwayAndBack)
{
    DemoOptions options;
    juce::String error;
    ASSERT_TRUE (parseDemoOptions ({ "--unplug-after-ms", "100", "--replug-after-ms", "400" }, options, error))
        << error;
    EXPECT_EQ (options.unplugAfterMs, 100);
    EXPECT_EQ (options.replugAfterMs, 400);
    // The session below is built from this same object, so the refused value must not replace the
    // 400.
    EXPECT_FALSE (parseDemoOptions ({ "--replug-after-ms", "-1" }, options, error));

    DemoSession session (options);
    const auto listed = [&]
    {
        return session.getPorts().getInputNames().contains (SimulatedInstrument::inputPortName)
               && session.getPorts().getOutputNames().contains (SimulatedInstrument::outputPortName);
    };
    // Not simply the opposite of listed: while just one of the two ports is present, both
    // conditions are false.
    const auto gone = [&]
    {
        return ! session.getPorts().getInputNames().contains (SimulatedInstrument::inputPortName)
               && ! session.getPorts().getOutputNames().contains (SimulatedInstrument::outputPortName);
    };

    EXPECT_TRUE (listed());
    // Absence is awaited first because the ports are listed from the start, and a wait for listed
    // would succeed at once.
    ASSERT_TRUE (test::runUntil (gone, 3000));
    EXPECT_FALSE (session.getInstrument()->isPluggedIn());
    ASSERT_TRUE (test::runUntil (listed, 3000));
    EXPECT_TRUE (session.getInstrument()->isPluggedIn());
}

TEST_F (DemoSessionTest, WithoutTheInstrumentNothingIsFound)
{
    DemoOptions options;
    options.withInstrument = false;
    DemoSession session (options);

    // With the instrument turned off this pointer is null, so code that allows that option must
    // check it before use.
    EXPECT_EQ (session.getInstrument(), nullptr);
    EXPECT_TRUE (session.getPorts().getInputNames().isEmpty());
    EXPECT_TRUE (session.getPorts().getOutputNames().isEmpty());
}
