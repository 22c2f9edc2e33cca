/*
 * Checks the bytes that go out to the device, from the number and name encodings up to whole
 * frames. The first two tests call Packed32 and NameField directly. The others use a fixture whose
 * DeviceSender writes into a CapturingOutput, and compare the captured frames with bytes given in
 * hex or built by buildContactKeyFrame. The sender needs its output set before a send has any
 * effect, and the last test covers sending without one.
 */
#include <gtest/gtest.h>

#include "device/DeviceSender.h"
#include "device/DeviceTestLink.h"

// A 32-bit value becomes five groups of seven bits, lowest first, with the top four bits in the
// last byte. 2500.0f has the bits 0x451C4000: shifted right by 14 and masked they give 0x71, by 21
// 0x28, and by 28 0x04.
TEST (Packed32, EncodesFloatBitsAndDecodesThemBack)
{
    struct Case
    {
        float value;
        uint32_t bits;
        std::array<uint8_t, 5> packed;
    };

    const Case cases[] {
        { 1.0f, 0x3F800000, { 0x00, 0x00, 0x00, 0x7C, 0x03 } },
        { 2500.0f, 0x451C4000, { 0x00, 0x00, 0x71, 0x28, 0x04 } },
        { -1.0f, 0xBF800000, { 0x00, 0x00, 0x00, 0x7C, 0x0B } },
        { 0.0f, 0x00000000, { 0x00, 0x00, 0x00, 0x00, 0x00 } },
    };

    for (auto& c : cases)
    {
        EXPECT_EQ (Packed32::floatToBits (c.value), c.bits);
        EXPECT_EQ (Packed32::encode (c.bits), c.packed) << c.value;
        EXPECT_EQ (Packed32::decode (c.packed.data()), c.bits) << c.value;
    }

    // Every byte 0..127 of every group survives the round trip; high bits of b4 fall away.
    for (uint32_t v : { 0xFFFFFFFFu, 0x12345678u, 0x80000001u, 0x7F7FFFFFu })
        EXPECT_EQ (Packed32::decode (Packed32::encode (v).data()), v);

    // Decoding masks each byte: FF gives 7F, each 80 gives 0, and the final 7F keeps its low four
    // bits, F, which become the top of the result.
    const uint8_t noisy[] { 0xFF, 0x80, 0x80, 0x80, 0x7F };
    EXPECT_EQ (Packed32::decode (noisy), 0xF000007Fu);
}

TEST (NameField, PadsWithZerosAndReadsToTheFirstZero)
{
    const auto field = NameField::encode ("Custom");
    // The fourteen elements not listed are zero, which is the expected padding.
    const std::array<uint8_t, 20> expected { 'C', 'u', 's', 't', 'o', 'm' };
    EXPECT_EQ (field, expected);

    // Never more than 19 characters, so a zero always ends the field.
    const auto longField = NameField::encode ("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_EQ (longField[18], 'S');
    EXPECT_EQ (longField[19], 0);

    // Reading ends at the first zero or at the given length, whichever comes first, so x and y are
    // left out.
    const uint8_t bytes[] { 'H', 'a', 'l', 'l', 0, 'x', 'y' };
    EXPECT_EQ (NameField::decode (bytes, 7), "Hall");
    EXPECT_EQ (NameField::decode (bytes, 2), "Ha");
    EXPECT_EQ (NameField::decode (bytes, 0), "");

    // A byte above 7F counts as one character and is not read as part of a UTF-8 sequence.
    const uint8_t high[] { 'A', 0xE9, 0xFF };
    EXPECT_EQ (NameField::decode (high, 3).length(), 3);
}

//==============================================================================
struct DeviceSenderTest : public ::testing::Test
{
    // The sender gets a plain pointer. The output is declared first, so it outlives the sender.
    DeviceSenderTest() { sender.setOutput (&output); }

    CapturingOutput output;
    DeviceSender sender;
};

TEST_F (DeviceSenderTest, EverySendOperationHandsOverOneExactFrame)
{
    VibratoChorusPreset preset;
    // Different first and last values show that the 23 floats keep their order and that neither
    // end is lost.
    for (int i = 0; i < VibratoChorusPreset::size; ++i)
        preset.setValue (i, i == 0 ? 1.0f : (i == 22 ? -1.0f : 2500.0f));

    ContactKey key;
    for (int i = 0; i < 9; ++i)
        key[i] = (uint8_t) i;

    // 80 and FF are included to show that data bytes go out as given, without masking to seven
    // bits.
    const uint8_t data[] { 1, 2, 3, 0x80, 0xFF, 6, 7, 8, 9 };

    struct Case
    {
        const char* name;
        std::function<void()> send;
        const char* expectedHex;
    };

    // Must stay alive and unchanged while the cases run, because the last one holds a raw pointer
    // into it.
    juce::String vibratoChorusHex ("F07D1E230007"
                                   "0000007C03");
    for (int i = 1; i < 22; ++i)
        vibratoChorusHex << "0000712804";
    vibratoChorusHex << "0000007C0B"
                        "F7";

    const Case cases[] {
        { "version request", [&] { sender.sendVersionRequest(); }, "F07D1E01000000 01F7" },
        { "dump request", [&] { sender.sendDumpRequest(); }, "F07D1E380000 0000F7" },
        { "byte command",
          [&] { sender.sendByteCommand (CommandCode::GlobalValue, 0, 21, 0, 3); },
          "F07D1E0A0015 0003F7" },
        { "byte command unmasked",
          [&] { sender.sendByteCommand (CommandCode::ReverbPresetValue, 1, 2, 0x90, 0xFF); },
          "F07D1E1D0102 90FFF7" },
        { "float command",
          [&] { sender.sendFloatCommand (CommandCode::ModelSettingsValue, 2, 5, 2500.0f); },
          "F07D1E350205 0000712804F7" },
        { "data command",
          [&] { sender.sendDataCommand (CommandCode::ReverbPresetWrite, 0, 1, data, 9); },
          "F07D1E1C0001 01020380FF06070809F7" },
        { "data command, partial",
          [&] { sender.sendDataCommand (CommandCode::EffectPresetWrite, 5, 1, data, 7); },
          "F07D1E2A0501 01020380FF0607F7" },
        { "data command, no payload",
          [&] { sender.sendDataCommand (CommandCode::ContactMapStore, 0, 0, data, 0); },
          "F07D1E420000F7" },
        { "data command, negative length",
          [&] { sender.sendDataCommand (CommandCode::ContactMapStore, 0, 0, data, -3); },
          "F07D1E420000F7" },
        { "name command",
          [&] { sender.sendNameCommand (CommandCode::ContactMapSetName, 0, 0, "Custom"); },
          "F07D1E3F0000 437573746F6D 0000000000000000000000000000 F7" },
        { "contact key", [&] { sender.sendContactKey (1, 60, key); }, "F07D1E41013C 000102030405060708F7" },
        { "vibrato/chorus preset", [&] { sender.sendVibratoChorusPreset (7, preset); }, vibratoChorusHex.toRawUTF8() },
    };

    for (auto& c : cases)
    {
        // Emptied so that the count of one below belongs to this call alone.
        output.frames.clear();
        c.send();
        ASSERT_EQ (output.frames.size(), 1u) << c.name;
        EXPECT_EQ (output.frames[0], hexFrame (c.expectedHex)) << c.name;
    }

    // 7 bytes of frame and 20 of name make 27. For the preset, 23 floats of 5 bytes make 115, and
    // 122 with the frame.
    sender.sendNameCommand (CommandCode::ReverbPresetSetName, 0, 1, "Custom");
    EXPECT_EQ (output.frames.back().size(), 27u);
    sender.sendVibratoChorusPreset (0, preset);
    EXPECT_EQ (output.frames.back().size(), 122u);
}

TEST_F (DeviceSenderTest, ContactMapIsWrittenKeyByKey)
{
    ContactMapPreset map;
    // Each key carries its own number, so keys sent out of order or twice would not match.
    for (int k = 0; k < ContactMapPreset::numKeys; ++k)
        map.keys[(size_t) k][0] = (uint8_t) k;

    sender.sendContactMap (1, map);

    ASSERT_EQ (output.frames.size(), 61u);

    for (int k = 0; k < ContactMapPreset::numKeys; ++k)
        EXPECT_EQ (output.frames[(size_t) k], buildContactKeyFrame (1, (uint8_t) k, map.keys[(size_t) k]));
}

// Sends without an output do nothing and are not kept for later: once the output is set again, one
// request gives exactly one frame.
TEST_F (DeviceSenderTest, NothingIsSentWithoutAnOutput)
{
    sender.setOutput (nullptr);
    EXPECT_FALSE (sender.hasOutput());

    const uint8_t data[41] {};
    sender.sendVersionRequest();
    sender.sendDumpRequest();
    sender.sendByteCommand (CommandCode::GlobalValue, 0, 1, 0, 1);
    sender.sendFloatCommand (CommandCode::ModelSettingsValue, 0, 1, 1.0f);
    sender.sendDataCommand (CommandCode::RotaryAmpPresetWrite, 0, 1, data, 41);
    sender.sendNameCommand (CommandCode::ContactMapSetName, 0, 0, "Custom");
    sender.sendContactKey (0, 0, ContactKey {});
    sender.sendVibratoChorusPreset (0, VibratoChorusPreset {});
    sender.sendContactMap (0, ContactMapPreset {});
    sender.sendFrame (buildVersionRequestFrame());

    EXPECT_TRUE (output.frames.empty());

    sender.setOutput (&output);
    EXPECT_TRUE (sender.hasOutput());
    sender.sendVersionRequest();
    EXPECT_EQ (output.frames.size(), 1u);
}
