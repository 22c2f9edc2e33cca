// What the monitor says of each frame, and how it keeps them: a table of frames in both
// directions with the meaning the player reads, dropped frames with the link's reason, and a
// memory dump folded into one row that opens into its frames.

#include <gtest/gtest.h>

#include "monitor/MonitorHistory.h"

namespace
{
// Takes the bytes as written in the monitor's own hex style, parted by single spaces. Each token
// becomes one byte, and a doubled space would add an empty token, read as 0.
FrameBytes bytesOf (const juce::String& hex)
{
    FrameBytes bytes;
    for (const auto& token : juce::StringArray::fromTokens (hex, " ", ""))
        bytes.push_back ((uint8_t) token.getHexValue32());
    return bytes;
}

// For an effect's name, a1 picks the effect and a2 the custom slot: 5, 0 reads as Delay, Custom 1.
// For a reverb name a1 stays 0 and a2 is the slot, so 0, 1 reads as Custom 2.
FrameBytes nameFrame (CommandCode command, uint8_t a1, uint8_t a2, const juce::String& name)
{
    return buildNameCommandFrame (command, a1, a2, name);
}

// The names the expected texts rely on, set after the image is initialised so that they are the
// ones that stand. An index in a frame counts from 0 into these lists: reverb 1 is "Custom 2",
// reverb 2 is "Small Hall". Effect 5 is the one shown as Delay.
DeviceImage namedImage()
{
    DeviceImage image;
    SelectionIndices selection;
    initialiseDeviceImage (image, selection);
    image.reverbNames = { "Custom 1", "Custom 2", "Small Hall" };
    image.effectNames[5] = { "Custom 1", "Custom 2", "Tape Echo" };
    return image;
}

// The two flags default to false, so a table line spells them out only for a dropped or a
// keep-alive frame. The meaning is written with ">" where the monitor shows its arrow.
struct Case
{
    FrameBytes frame;
    bool outbound;
    const char* meaning;
    bool dropped = false;
    bool keepAlive = false;
};

// Built through CharPointer_UTF8 because a juce::String made from a plain char pointer expects
// ASCII.
const juce::String arrow (juce::CharPointer_UTF8 ("\xe2\x80\xba"));

// Replaces each ">" in the text, so an expected meaning cannot hold a literal one.
std::string withArrows (const char* text) { return juce::String (text).replace (">", arrow).toStdString(); }
} // namespace

TEST (FrameDecoder, SaysWhatEachFrameMeansInTheEditorsWords)
{
    const auto image = namedImage();
    // Addresses are hex in the frame and decimal in the text: 26 is setting 38, and 88 is 136,
    // which is out of range. A dropped frame still gets its meaning after the reason where the
    // table expects one, as with the record of the wrong length.
    std::vector<Case> cases {
        { bytesOf ("F0 7D 1E 1D 01 01 00 27 F7"), true, "Reverb > Custom 2 > Reverb Time = 3.1" },
        { bytesOf ("F0 7D 1E 0A 00 26 00 01 F7"), true, "Setting 38 (reverb preset) = Custom 2" },
        { bytesOf ("F0 7D 1E 0A 00 26 00 02 F7"), false, "Setting 38 (reverb preset) = Small Hall" },
        { nameFrame (CommandCode::EffectPresetName, 5, 0, "Slap Back"),
          false,
          "Name: Effects > Delay > Custom 1 = \"Slap Back\"" },
        { nameFrame (CommandCode::ReverbPresetSetName, 0, 1, "Big Room"),
          true,
          "Name: Reverb > Custom 2 = \"Big Room\"" },
        { bytesOf ("F0 7D 1E 01 00 00 00 01 F7"), true, "Keep-alive", false, true },
        { bytesOf ("F0 7D 1E 02 02 00 00 01 04 00 F7"),
          false,
          "Keep-alive: firmware rel. 1.04, compatibility level 2, Tavelle Ember X2",
          false,
          true },
        { bytesOf ("F0 7D 1E 35 02 05 00 00 71 28 04 F7"),
          true,
          "Model Settings > ToneWheel70 > Click Eq Frequency = 2500 Hz" },
        { bytesOf ("F0 7D 1E 38 00 00 00 00 F7"), true, "Memory dump request" },
        { bytesOf ("F0 7D 1E 00 00 38 F7"), false, "Memory dump complete" },
        { bytesOf ("F0 7D 1E 1E 00 01 00 00 F7"), true, "Store: Reverb > Custom 2" },
        { bytesOf ("F0 7D 1E 05 00 00 F7"), false, "Unknown command 0x05", true },
        { bytesOf ("F0 41 10 42 12 40 00 7F 00 41 F7"), false, "Dropped (foreign manufacturer)", true },
        { bytesOf ("F0 7D 1F 0A 00 26 00 01 F7"), false, "Dropped (foreign family)", true },
        { bytesOf ("F0 7D 1E 1B 00 01 01 02 F7"), false, "Dropped (wrong length): Record: Reverb > Custom 2", true },
        { bytesOf ("F0 7D 1E 0A 00 26 00 01"),
          false,
          "Dropped (missing F7): Setting 38 (reverb preset) = Custom 2",
          true },
        { bytesOf ("F0 7D 1E 0A 00 88 00 01 F7"), false, "Dropped (address out of range): Setting 136 = 1", true },
        { bytesOf ("F0 7D 1E 00 00 35 F7"), false, "Dropped (address out of range): Acknowledge of 0x35", true },
    };

    // One decoder serves the whole table, so a frame cut off before its F7 must not spoil the
    // reading of the next one.
    FrameDecoder decoder;

    for (const auto& c : cases)
    {
        const auto meaning = decoder.describe (c.frame, c.outbound, image);
        const auto hex = FrameDecoder::hexOf (c.frame.data(), (int) c.frame.size()).toStdString();
        EXPECT_EQ (meaning.text.toStdString(), withArrows (c.meaning)) << hex;
        EXPECT_EQ (meaning.dropped, c.dropped) << hex;
        EXPECT_EQ (meaning.keepAlive, c.keepAlive) << hex;
    }

    // The decoder judges with a parser of its own: the editor's image is untouched.
    EXPECT_EQ (image.reverbNames, namedImage().reverbNames);
}

TEST (MonitorHistory, FoldsADumpIntoOneRowThatOpensFiltersAndStaysBounded)
{
    const auto image = namedImage();
    MonitorHistory history (image);
    // The time is 0.0 throughout, so the folding checked here has to come from the frames and
    // their order.
    const auto add = [&] (const FrameBytes& f, bool out) { history.add (0.0, out, f.data(), (int) f.size()); };

    add (bytesOf ("F0 7D 1E 01 00 00 00 01 F7"), true);
    add (bytesOf ("F0 7D 1E 38 00 00 00 00 F7"), true);

    for (int preset = 0; preset < 20; ++preset)
        add (
            buildDataCommandFrame (CommandCode::ReverbPresetData, 0, (uint8_t) preset, ReverbPreset {}.bytes.data(), 9),
            false);

    // The end of the dump names the command it completes, 38, the same as in the request.
    add (bytesOf ("F0 7D 1E 00 00 38 F7"), false);
    add (bytesOf ("F0 7D 1E 1D 00 01 00 27 F7"), true);

    // The keep-alive is hidden; the dump is one row.
    ASSERT_EQ (history.getNumRows(), 3);
    EXPECT_EQ (history.meaningOf (history.getRow (0)), "Memory dump request");
    EXPECT_EQ (history.meaningOf (history.getRow (1)), "Memory dump: 21 frames");
    // Twenty records and the completion make 21; the request keeps a row of its own above.
    EXPECT_EQ (history.framesOf (history.getRow (1)).size(), 21u);

    // Opening keeps the dump's row and lists its frames below it, so the three rows become 24 and
    // the first record is row 2.
    history.toggleDump (history.getRow (1).dump);
    EXPECT_EQ (history.getNumRows(), 3 + 21);
    EXPECT_EQ (history.meaningOf (history.getRow (2)).toStdString(), withArrows ("Record: Reverb > Custom 1"));

    // A search looks into every frame, over meaning and hex.
    auto filter = history.getFilter();
    // Only the record of preset 2 bears this name, and it must come up as a row itself, not as the
    // dump it belongs to.
    filter.search = "Small Hall";
    history.setFilter (filter);
    ASSERT_EQ (history.getNumRows(), 1);
    EXPECT_EQ (history.hexOf (history.getRow (0)), "F0 7D 1E 1B 00 02 00 00 00 00 00 00 00 00 00 F7");

    filter.search = {};
    filter.showInbound = false;
    filter.hideKeepAlive = false;
    history.setFilter (filter);
    // With the inbound frames gone, the keep-alive, the request and the edit are left.
    EXPECT_EQ (history.getNumRows(), 3);

    // Bounded: the oldest frames go.
    for (int i = 0; i < MonitorHistory::maximumFrames + 10; ++i)
        add (bytesOf ("F0 7D 1E 01 00 00 00 01 F7"), true);

    EXPECT_EQ (history.getNumFrames(), MonitorHistory::maximumFrames);
    // Rows equal frames only because the filter set above shows keep-alives; the ten extra ones
    // and the 24 frames added earlier have pushed out all but keep-alives.
    EXPECT_EQ (history.getNumRows(), MonitorHistory::maximumFrames);
}

TEST (MonitorHistory, RemembersOnlyTheDumpsItStillShows)
{
    const auto image = namedImage();
    const auto request = bytesOf ("F0 7D 1E 38 00 00 00 00 F7");
    const auto record = buildDataCommandFrame (CommandCode::ReverbPresetData, 0, 0, ReverbPreset {}.bytes.data(), 9);
    const auto complete = bytesOf ("F0 7D 1E 00 00 38 F7");

    // A request never answered, then either more of them or answered ones, past the history's size.
    struct Traffic
    {
        const char* name;
        bool answered;
    };

    // The answered pass adds three frames a turn, the other just one, so both fill the history but
    // with very different numbers of requests.
    for (const auto& traffic : { Traffic { "unanswered requests", false }, Traffic { "answered requests", true } })
    {
        MonitorHistory history (image);
        const auto add = [&] (const FrameBytes& f, bool out) { history.add (0.0, out, f.data(), (int) f.size()); };

        // In both passes this request is overtaken by the next one before any record comes.
        add (request, true);

        while (history.getTotalAdded() < MonitorHistory::maximumFrames + 100)
        {
            add (request, true);

            if (traffic.answered)
            {
                add (record, false);
                add (complete, false);
            }
        }

        int dumpRows = 0;

        for (int i = 0; i < history.getNumRows(); ++i)
            dumpRows += history.getRow (i).isDump ? 1 : 0;

        // Each dump remembered has its row; only the one asked for last may have none yet.
        EXPECT_LE (history.getNumDumps(), dumpRows + 1) << traffic.name;
    }
}

TEST (MonitorHistory, ADumpWhoseFirstFramesLeftStillShowsTheRest)
{
    const auto image = namedImage();
    MonitorHistory history (image);
    const auto add = [&] (const FrameBytes& f, bool out) { history.add (0.0, out, f.data(), (int) f.size()); };
    const auto keepAlive = bytesOf ("F0 7D 1E 01 00 00 00 01 F7");

    auto filter = history.getFilter();
    // Keep-alives must have rows here, or the frames in rows could not add up to the frames held.
    filter.hideKeepAlive = false;
    history.setFilter (filter);

    add (bytesOf ("F0 7D 1E 38 00 00 00 00 F7"), true);

    for (int preset = 0; preset < 20; ++preset)
    {
        add (
            buildDataCommandFrame (CommandCode::ReverbPresetData, 0, (uint8_t) preset, ReverbPreset {}.bytes.data(), 9),
            false);
        // A keep-alive after each record means the dump's frames do not lie side by side in the
        // history.
        add (keepAlive, true);
    }

    add (bytesOf ("F0 7D 1E 00 00 38 F7"), false);

    // The request and the first five records (with the keep-alives after them) leave.
    while (history.getTotalAdded() < MonitorHistory::maximumFrames + 1 + 5 * 2)
        add (keepAlive, true);

    // Counts the frames the rows stand for. An open dump's own row is skipped, since its frames
    // are listed below it and would count twice.
    const auto shownFrames = [&]
    {
        size_t shown = 0;

        for (int i = 0; i < history.getNumRows(); ++i)
            if (! history.getRow (i).isDump || ! history.isDumpOpen (history.getRow (i).dump))
                shown += history.framesOf (history.getRow (i)).size();

        return shown;
    };

    // Every frame still kept is in a row: the dump's row holds the fifteen records left and the end.
    ASSERT_TRUE (history.getRow (0).isDump);
    const auto dump = history.getRow (0).dump;
    // Eleven frames have left: the request, five records and five keep-alives. Fifteen records and
    // the completion remain.
    EXPECT_EQ (history.meaningOf (history.getRow (0)), "Memory dump: 16 frames");
    EXPECT_EQ (shownFrames(), (size_t) history.getNumFrames());

    // Opened, it lists them one by one; more frames leaving take the row along.
    history.toggleDump (dump);
    // The one row more than there are frames is the dump's own.
    EXPECT_EQ (history.getNumRows(), history.getNumFrames() + 1);
    EXPECT_EQ (history.getRow (1).dump, dump);

    // Two new frames push out the sixth record and the keep-alive after it, so the dump shrinks by
    // one, from 16 to 15, while open.
    add (keepAlive, true);
    add (keepAlive, true);
    ASSERT_TRUE (history.getRow (0).isDump);
    EXPECT_EQ (history.meaningOf (history.getRow (0)), "Memory dump: 15 frames");
    EXPECT_EQ (history.getNumRows(), history.getNumFrames() + 1);
    EXPECT_EQ (shownFrames(), (size_t) history.getNumFrames());
}
