// The check's comparison: each difference in the pages' words with the frame that sends the
// editor's value, the scope of a check after storing, and keeping the instrument's values.

#include <gtest/gtest.h>

#include "backup/MemoryComparison.h"
#include "state/Conversions.h"

namespace
{
// Gives each test the same starting point, the state initialiseDeviceImage leaves. The selection
// it also takes is dropped. The expected texts and frames below rest on these initial values, so a
// change to them changes what the tests must expect.
DeviceImage freshImage()
{
    DeviceImage image;
    SelectionIndices selection;
    initialiseDeviceImage (image, selection);
    return image;
}
} // namespace

TEST (MemoryComparison, EachDifferenceInThePagesWordsWithTheFrameThatSendsIt)
{
    const auto editor = freshImage();

    struct Case
    {
        const char* what;
        // Applied to the instrument's copy only, so the editor's side keeps its initial value and
        // that value is the one the frame must carry.
        std::function<void (DeviceImage&)> change;
        const char* text;
        FrameBytes frame;
    };

    // Names in the texts count from one, indices in the frames from zero: reverbPresets[1] is
    // Custom2 and keys[4] is Key 5. In the first case the editor still holds 64, shown as 5.0 and
    // sent in the frame, while the instrument's 39 is shown as 3.1. The name case adds an entry on
    // the instrument's side alone, and the editor's absent entry counts as an empty name.
    const Case cases[] {
        { "reverb time",
          [] (DeviceImage& m) { m.reverbPresets[1][1] = 39; },
          "Reverb, Custom2: Reverb Time 5.0 in the editor, 3.1 in the instrument",
          buildByteCommandFrame (CommandCode::ReverbPresetValue, 1, 1, 0, 64) },
        { "reverb type",
          [] (DeviceImage& m) { m.reverbPresets[0][0] = 3; },
          "Reverb, Custom1: Reverb Type Small Room in the editor, Medium Hall in the instrument",
          buildByteCommandFrame (CommandCode::ReverbPresetValue, 0, 0, 0, 0) },
        { "a drawbar",
          [] (DeviceImage& m) { m.modelSettings[2].setValue (9, 1.5f); },
          "Model Settings, Jazz Club 65: Drawbar Level 16' 0.0 dB in the editor, 1.5 dB in the instrument",
          buildFloatCommandFrame (CommandCode::ModelSettingsValue, 2, 9, 0.0f) },
        { "a routing",
          [] (DeviceImage& m) { m.globalSettings[39] = 1; },
          "Settings: Reverb Routing Pre Rot/Amp in the editor, Post Rot/Amp in the instrument",
          buildByteCommandFrame (CommandCode::GlobalValue, 0, 39, 0, 0) },
        { "a name",
          [] (DeviceImage& m) { m.rotaryAmpNames.add ("Leslie"); },
          "Rotary/Amp, Custom1: Name \"\" in the editor, \"Leslie\" in the instrument",
          buildNameCommandFrame (CommandCode::RotaryAmpPresetSetName, 0, 0, "") },
        { "a key",
          [] (DeviceImage& m) { std::swap (m.contactMaps[1].keys[4][0], m.contactMaps[1].keys[4][1]); },
          "Contact Map, Lower: Key 5 Contact Order 9 8 7 6 5 4 3 2 1 in the editor, 8 9 7 6 5 4 3 2 1 in the instrument",
          buildContactKeyFrame (1, 4, editor.contactMaps[1].keys[4]) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto instrument = editor;
        c.change (instrument);
        // The model's name goes into both images, so it supplies "Jazz Club 65" for the drawbar's
        // text without being a difference itself.
        auto named = editor;
        named.organModelNames.set (2, "Jazz Club 65");
        instrument.organModelNames = named.organModelNames;

        const auto differences = compareMemories (named, instrument);
        // Stops the test here on a wrong count, because the lines below read the first element.
        ASSERT_EQ (differences.size(), 1u);
        EXPECT_EQ (differences[0].text, c.text);
        EXPECT_EQ (differences[0].editorFrames, std::vector<FrameBytes> { c.frame });
    }
}

TEST (MemoryComparison, AStoredPresetIsJudgedAloneAndTheInstrumentsValuesCanBeKept)
{
    const auto editor = freshImage();
    auto instrument = editor;
    // Three differences: one in the stored preset, one in its neighbour and one among the
    // settings. The scope below must pick out just the first.
    instrument.reverbPresets[1][2] = 1;
    instrument.reverbPresets[0][2] = 2;
    instrument.globalSettings[38] = 1;

    const CheckScope storedReverb { PresetSlot { reverbKind, 1 }, {} };
    EXPECT_EQ (compareMemories (editor, instrument, storedReverb).size(), 1u);
    EXPECT_EQ (compareMemories (editor, instrument).size(), 3u);
    EXPECT_EQ (compareMemories (editor, editor).size(), 0u);

    // The scoped call may change only reverb preset 1. The call without a scope then brings over
    // the rest, after which nothing differs.
    auto kept = editor;
    keepInstrumentValues (kept, instrument, storedReverb);
    EXPECT_EQ (kept.reverbPresets[1], instrument.reverbPresets[1]);
    EXPECT_EQ (kept.reverbPresets[0], editor.reverbPresets[0]);

    keepInstrumentValues (kept, instrument);
    EXPECT_EQ (compareMemories (kept, instrument).size(), 0u);

    // Twelve differences are listed and the rest are counted on a last line: 15 gives 12 + 1 = 13
    // lines, ending with the 3 left over.
    std::vector<MemoryDifference> many (15, MemoryDifference { "x", {} });
    EXPECT_EQ (juce::StringArray::fromLines (describeDifferences (many)).size(), 13);
    EXPECT_TRUE (describeDifferences (many).endsWith ("and 3 more"));
}

// A factory preset is never written: a difference in its AMOUNT or RATE byte is sent as the setting
// the byte follows while the preset is current, as its page sends it, and any other difference in
// it has no frame.
TEST (MemoryComparison, AFactoryPresetsDifferencesAreSentOnlyAsTheSettingsAnEditSends)
{
    // In the expected frames setting 33 chooses the category, 34 the preset, 35 is AMOUNT and 36
    // is RATE.
    const auto global = [] (int setting, int value)
    { return buildByteCommandFrame (CommandCode::GlobalValue, 0, (uint8_t) setting, 0, (uint8_t) value); };

    struct Case
    {
        const char* what;
        int currentCategory, currentPreset; // the instrument's
        int byteNumber;
        // Empty where the difference is reported but can't be sent.
        std::vector<FrameBytes> frames;
    };

    // Overdrive's preset 5 differs. A player sends its AMOUNT or RATE as the setting while it is
    // current: when it is not, it is chosen (its category too if that differs), then the current
    // preset chosen back.
    const Case cases[] {
        { "AMOUNT of the current one", 1, 4, 1, { global (35, 40) } },
        { "RATE of the current one", 1, 4, 9, { global (36, 40) } },
        { "another byte of the current one", 1, 4, 2, {} },
        { "AMOUNT with another preset current", 1, 5, 1, { global (34, 4), global (35, 40), global (34, 5) } },
        { "RATE with another category current",
          3,
          0,
          9,
          { global (33, 1), global (34, 4), global (36, 40), global (33, 3), global (34, 0) } },
        { "another byte with another preset current", 1, 5, 2, {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto editor = freshImage();
        // Set before the image is copied, so both sides have the same current preset and the
        // choice adds no difference of its own.
        editor.globalSettings[33] = (uint8_t) c.currentCategory;
        editor.globalSettings[34] = (uint8_t) c.currentPreset;
        editor.effectPresets[1][4][c.byteNumber] = 40;
        auto instrument = editor;
        instrument.effectPresets[1][4][c.byteNumber] = 50;

        const auto differences = compareMemories (editor, instrument);
        // One difference is expected even in the cases without frames: being unsendable doesn't
        // hide it.
        ASSERT_EQ (differences.size(), 1u);
        EXPECT_EQ (differences[0].editorFrames, c.frames);
    }

    // AMOUNT and RATE both differ: one choice around both.
    auto editor = freshImage();
    editor.globalSettings[33] = 1;
    editor.globalSettings[34] = 5;
    editor.effectPresets[1][4][1] = 40;
    editor.effectPresets[1][4][9] = 41;
    auto instrument = editor;
    instrument.effectPresets[1][4][1] = 50;
    instrument.effectPresets[1][4][9] = 51;

    // The frames are joined in the order of the differences, so the test fixes the whole sequence
    // and not which difference carries the choosing frames.
    std::vector<FrameBytes> frames;
    for (const auto& difference : compareMemories (editor, instrument))
        frames.insert (frames.end(), difference.editorFrames.begin(), difference.editorFrames.end());
    // Four frames, where wrapping each byte separately would give six, with preset 5 chosen back
    // and 4 chosen again between the two values. Category 1 is already current, so setting 33
    // isn't sent.
    EXPECT_EQ (frames, (std::vector<FrameBytes> { global (34, 4), global (35, 40), global (36, 41), global (34, 5) }));
}
