// The editor's initial image: what the pages show before any instrument is connected.

#include <gtest/gtest.h>

#include "state/DeviceImage.h"
#include "state/OptionLists.h"

namespace
{
// Pins down what initialiseDeviceImage writes, against values spelled out here and not taken from
// the code under test. The fixture's constructor fills a new image and selection before each test,
// so no test sees another's edits. Preset tests compare record 0 with the literal table, then hold
// the other records to record 0 through expectAllEqualToFirst. The last two tests change the image
// first, to show that initialising again wipes the changes and that the image's name list is
// separate from the built-in one.
struct InitialImage : public ::testing::Test
{
    InitialImage() { initialiseDeviceImage (image, selection); }

    DeviceImage image;
    SelectionIndices selection;
};

// Says nothing about record 0 itself, so each caller checks that one against literals first. The
// loop starts at 1: an empty or single-record container passes without a comparison.
template <typename Records>
void expectAllEqualToFirst (const Records& records)
{
    for (size_t i = 1; i < records.size(); ++i)
        EXPECT_EQ (records[i], records[0]) << "record " << i;
}
} // namespace

TEST_F (InitialImage, ModelSettingsHoldTheDefaultFloatBitPatterns)
{
    // IEEE 754 single-precision words. 0x40C00000 has exponent 129 - 127 = 2 and significand 1.5,
    // so it is 1.5 x 4 = 6.0; likewise 0x42C80000 is 100.0 and 0x451C4000 is 2500.0. Comparing
    // bits keeps rounding and the sign of zero in the check.
    const std::array<uint32_t, 22> expected { 0x40C00000, 0x42C80000, 0x42C80000, 0x42B40000, 0x41F00000, 0x451C4000,
                                              0x00000000, 0x42C80000, 0x42B40000, 0,          0,          0,
                                              0,          0,          0,          0,          0,          0,
                                              0,          0,          0,          0 };

    EXPECT_EQ (image.modelSettings[0].bits, expected);
    expectAllEqualToFirst (image.modelSettings);
}

TEST_F (InitialImage, VibratoChorusPresetsHoldTheNearestSinglePrecisionValues)
{
    // 6.8666, 0.12, 0.8 and 0.7 have no exact float: the bits are those of the nearest one.
    const std::array<uint32_t, 23> expected { 0x40DBBB30, 0x41600000, 0x41E00000, 0x42240000, 0xBF800000, 0xC0D00000,
                                              0xC0600000, 0x3DF5C28F, 0x3F4CCCCD, 0x44C80000, 0x41400000, 0x453B8000,
                                              0x00000000, 0x43FA0000, 0x00000000, 0x44E10000, 0x41200000, 0x3F333333,
                                              0x3F800000, 0x00000000, 0x00000000, 0x00000000, 0x00000000 };

    EXPECT_EQ (image.vibratoChorusPresets[0].bits, expected);
    // Ties the raw words to the float accessor: word 5 is 0xC0D00000, sign bit set, 1.625 x 4,
    // hence -6.5.
    EXPECT_FLOAT_EQ (image.vibratoChorusPresets[0].getValue (5), -6.5f);
    expectAllEqualToFirst (image.vibratoChorusPresets);
}

TEST_F (InitialImage, RotaryAmpAndReverbPresetsHoldTheirDefaultBytes)
{
    const std::array<uint8_t, 41> rotary { 1,  63, 56, 60, 64, 64, 64, 90, 64, 64, 1, 110, 41, 10,
                                           41, 60, 50, 60, 50, 64, 64, 64, 64, 0,  0, 0,   0,  64,
                                           11, 4,  1,  64, 1,  64, 64, 64, 64, 0,  0, 0,   0 };
    const std::array<uint8_t, 9> reverb { 0, 64, 100, 64, 64, 64, 0, 0, 0 };

    EXPECT_EQ (image.rotaryAmpPresets[0].bytes, rotary);
    EXPECT_EQ (image.reverbPresets[0].bytes, reverb);
    expectAllEqualToFirst (image.rotaryAmpPresets);
    expectAllEqualToFirst (image.reverbPresets);
}

TEST_F (InitialImage, OnlyTheCustomEffectPresetsHaveDefaultsAndUnusedBytesStayZero)
{
    // Category order: ring mod, overdrive, phaser/flanger, wah, tremolo, delay.
    const std::array<std::vector<uint8_t>, DeviceCounts::effectCategories> expected {
        std::vector<uint8_t> { 16, 64, 64, 64, 1, 64, 64, 100, 0 },
        std::vector<uint8_t> { 0, 64, 64, 0, 0, 7, 0, 64, 64, 64 },
        std::vector<uint8_t> { 0, 0, 4, 64, 64, 64, 0, 64, 64, 100, 64, 64 },
        std::vector<uint8_t> { 0, 10, 100, 64, 0, 64, 64, 64 },
        std::vector<uint8_t> { 0, 0, 0, 64, 64, 0, 64, 64 },
        std::vector<uint8_t> { 1, 64, 64, 100, 64, 64, 100 },
    };

    for (size_t category = 0; category < expected.size(); ++category)
    {
        SCOPED_TRACE ("category " + std::to_string (category));
        // Must stop the test on a mismatch: the loops below expect zero past the end of the table,
        // so a row of the wrong length would give misleading byte failures.
        ASSERT_EQ ((int) expected[category].size(), DeviceCounts::effectRecordLength[category]);

        for (size_t preset = 0; preset < (size_t) DeviceCounts::effectPresetsPerCategory; ++preset)
        {
            const auto& record = image.effectPresets[category][preset];

            for (size_t byte = 0; byte < (size_t) EffectPreset::size; ++byte)
            {
                // The length test also guards the lookup in the next line, as rows are shorter
                // than a record. For category 5, presets 0 and 1 hold seven defaults and then
                // zeros from byte 7 on; from preset 2 on, every byte must be zero.
                const bool hasDefault = preset < 2 && byte < expected[category].size();
                EXPECT_EQ (record.bytes[byte], hasDefault ? expected[category][byte] : 0)
                    << "preset " << preset << " byte " << byte;
            }
        }
    }
}

TEST_F (InitialImage, EveryContactKeyHoldsTheDefaultOrder)
{
    // Descending: byte i holds 8 - i.
    const std::array<uint8_t, 9> order { 8, 7, 6, 5, 4, 3, 2, 1, 0 };

    for (const auto& map : image.contactMaps)
        for (const auto& key : map.keys)
            EXPECT_EQ (key.bytes, order);
}

TEST_F (InitialImage, SettingsSelectionsAndNameListsStartEmpty)
{
    EXPECT_EQ (image.globalSettings, GlobalSettings {});
    EXPECT_EQ (image.extendedSettings, ExtendedSettings {});
    EXPECT_EQ (selection, SelectionIndices {});

    EXPECT_TRUE (image.vibratoChorusNames.isEmpty());
    EXPECT_TRUE (image.rotaryAmpNames.isEmpty());
    EXPECT_TRUE (image.reverbNames.isEmpty());
    EXPECT_TRUE (image.contactMapNames.isEmpty());

    for (const auto& names : image.effectNames)
        EXPECT_TRUE (names.isEmpty());

    // The one name list here that does not start empty: it begins with the built-in organ model
    // names.
    EXPECT_EQ (image.organModelNames, OrganModelNames);
}

// Dirties several parts of the image and the selection, then compares them with a pair initialised
// separately. The whole-object comparison also catches changes in parts the edits did not touch.
TEST_F (InitialImage, InitialisingAgainDiscardsEverythingReceived)
{
    image.modelSettings[3].setValue (4, 1.5f);
    // Lies outside the defaults, in a preset past the first two and beyond Delay's seven bytes. An
    // initialiser that wrote just the non-zero defaults would leave the 99 behind.
    image.effectPresets[5][19][15] = 99;
    image.globalSettings[135] = 1;
    image.extendedSettings[DeviceCounts::contactMapSelectionByte] = 1;
    // The list must be cleared, as it starts empty; refilling or skipping it would keep this
    // entry.
    image.reverbNames.add ("Hall");
    image.organModelNames.set (2, "Renamed");
    selection.currentEffectPreset[4] = 7;

    DeviceImage fresh;
    SelectionIndices freshSelection;
    initialiseDeviceImage (fresh, freshSelection);

    initialiseDeviceImage (image, selection);
    EXPECT_EQ (image, fresh);
    EXPECT_EQ (selection, freshSelection);
}

TEST_F (InitialImage, RenamingAModelInTheImageLeavesTheBuiltInListsAlone)
{
    // Copies, not references: a reference would compare the list with itself below and could never
    // fail.
    const auto pipeBefore = PipeModelNames;
    const auto transistorBefore = TransistorModelNames;

    image.organModelNames.set (2, "My Wheels");

    EXPECT_EQ (image.organModelNames[2], "My Wheels");
    EXPECT_EQ (OrganModelNames[2], "ToneWheel70");
    EXPECT_EQ (PipeModelNames, pipeBefore);
    EXPECT_EQ (TransistorModelNames, transistorBefore);
    // Setting an existing index replaces the entry, so the count stays at six; StringArray::set
    // appends when the index is past the end.
    EXPECT_EQ (image.organModelNames.size(), 6);
}
