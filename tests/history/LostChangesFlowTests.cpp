// What the instrument lost while its cable was out and it was switched off, put back by the
// reconnect's Send as a player would put it back by hand: through the window, the question
// answered with real clicks, the frames compared byte for byte and the instrument's memory equal
// to the editor's image after.

#include "MixedFlowFixture.h"
#include "reconnect/AutoReconnect.h"

namespace
{
using namespace history_test;

/** The frames the editor sent that change the instrument (no requests). */
std::vector<std::string> editsOf (const std::vector<FrameBytes>& frames)
{
    std::vector<std::string> lines;
    for (const auto& f : frames)
        if (f != buildDumpRequestFrame())
            lines.push_back (test::hex (f));
    return lines;
}
} // namespace

// A factory preset's AMOUNT reaches it only as setting 35 while it is the current preset. The
// player turned a factory Wah preset's AMOUNT on the instrument and went on to another effect; the
// power cycle lost the AMOUNT. Send chooses the Wah preset, sends the AMOUNT and chooses back the
// effect the instrument plays, and the instrument's answers to those choices bring back nothing.
TEST_F (MixedFlowTest, TheLostAmountOfAFactoryPresetNotCurrentIsSentWithItsChoice)
{
    connectOnScreen();

    constexpr int factoryWah = 3, amountByte = 3, rateByte = 5;
    const auto stored = instrument->getMemory().effectPresets[wah][factoryWah];
    const auto amount = (uint8_t) ((stored[amountByte] + 40) % 128);

    // On the instrument: the Wah preset chosen with its AMOUNT turned, then the Overdrive category.
    std::array<uint8_t, WireSize::effectGlobals> values {};
    const auto memory = instrument->getMemory();
    for (int i = 0; i < WireSize::effectGlobals; ++i)
        values[(size_t) i] = memory.globalSettings[WireSize::effectGlobalsFirstIndex + i];
    values[1] = wah;
    values[2] = factoryWah;
    values[3] = amount;
    values[4] = stored[rateByte];
    instrument->playerChangeEffectGlobals (values);
    ASSERT_TRUE (test::runUntil ([&] { return effectByte (wah, factoryWah, amountByte) == amount; }));
    instrument->playerChangeGlobal (33, overdrive);
    ASSERT_TRUE (test::runUntil ([&] { return image().globalSettings[33] == overdrive; }));
    ASSERT_TRUE (instrumentHoldsTheImage());
    const auto edited = image();

    presets_test::UserScript script;
    juce::String asked;
    script.then ([this] { return boxShows (AutoReconnect::Texts::send); },
                 [this, &asked]
                 {
                     asked = msgbox_test::messageOf (*editor->getMessageBoxes().getCurrentMessageBox());
                     forgetFramesSent();
                     clickBoxButton (AutoReconnect::Texts::send);
                 });
    // The check after the Send finds the instrument holding the editor's values.
    juce::String checked;
    script.then ([this] { return boxShows (BackupService::Texts::ok) || boxShows (BackupService::Texts::close); },
                 [this, &checked]
                 {
                     checked = msgbox_test::messageOf (*editor->getMessageBoxes().getCurrentMessageBox());
                     clickBoxButton (boxShows (BackupService::Texts::ok) ? BackupService::Texts::ok
                                                                         : BackupService::Texts::close);
                 });

    cableOutAndIn (true);
    ASSERT_TRUE (test::runUntil ([&] { return script.finished(); }, 20000)) << "no lost-changes question";
    ASSERT_TRUE (
        test::runUntil ([] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0; }));
    EXPECT_TRUE (asked.contains ("Wah")) << asked;
    EXPECT_TRUE (checked.startsWith (BackupService::Texts::holdsExactly)) << checked;

    EXPECT_EQ (editsOf (editsSent()),
               (std::vector<std::string> { frame (CommandCode::GlobalValue, 0, 33, 0, wah),
                                           frame (CommandCode::GlobalValue, 0, 34, 0, factoryWah),
                                           frame (CommandCode::GlobalValue, 0, 35, 0, amount),
                                           frame (CommandCode::GlobalValue, 0, 33, 0, overdrive),
                                           frame (CommandCode::GlobalValue, 0, 34, 0, factoryWah) }));

    ASSERT_TRUE (instrumentHoldsTheImage());
    EXPECT_EQ (effectByte (wah, factoryWah, amountByte), amount);
    EXPECT_TRUE (image() == edited) << differences (image(), edited);
}

// Ring Mod with its rate assigned to both Frequency and LFO Speed: a preset stored with the two
// apart, loaded by a power cycle, keeps them apart. The dump's settings carry the RATE that
// Frequency holds, which changes neither byte in the image as it changes neither in the instrument
// (found by the model test's seed 3).
TEST_F (MixedFlowTest, AStoredRingModWithItsRateBytesApartLoadedByAPowerCycleStaysAsStored)
{
    connectOnScreen();

    const auto stored = instrument->getStoredPresets().effectPresets[ringMod];
    int preset = -1;
    for (int p = 2; p < (int) stored.size() && preset < 0; ++p)
        if ((stored[(size_t) p][0] & 0x30) == 0x30 && stored[(size_t) p][2] != stored[(size_t) p][3])
            preset = p;
    ASSERT_GE (preset, 0) << "no Ring Mod preset stored with both rate bytes apart";

    // Chosen on the instrument with another rate, which the power cycle then loses.
    const auto memory = instrument->getMemory();
    std::array<uint8_t, WireSize::effectGlobals> values {};
    for (int i = 0; i < WireSize::effectGlobals; ++i)
        values[(size_t) i] = memory.globalSettings[WireSize::effectGlobalsFirstIndex + i];
    values[1] = ringMod;
    values[2] = (uint8_t) preset;
    values[3] = stored[(size_t) preset][7];
    values[4] = (uint8_t) ((stored[(size_t) preset][2] + 30) % 128);
    instrument->playerChangeEffectGlobals (values);
    ASSERT_TRUE (test::runUntil ([&] { return effectByte (ringMod, preset, 2) == values[4]; }));
    ASSERT_TRUE (instrumentHoldsTheImage());

    presets_test::UserScript script;
    script.then ([this] { return boxShows (AutoReconnect::Texts::dontSend); },
                 [this] { clickBoxButton (AutoReconnect::Texts::dontSend); });
    cableOutAndIn (true);
    ASSERT_TRUE (test::runUntil ([&] { return script.finished(); }, 20000)) << "no lost-changes question";
    ASSERT_TRUE (
        test::runUntil ([] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0; }));

    ASSERT_TRUE (instrumentHoldsTheImage());
    EXPECT_EQ (effectByte (ringMod, preset, 2), stored[(size_t) preset][2]);
    EXPECT_EQ (effectByte (ringMod, preset, 3), stored[(size_t) preset][3]);
    EXPECT_EQ (image().globalSettings[36], stored[(size_t) preset][2]);
}
