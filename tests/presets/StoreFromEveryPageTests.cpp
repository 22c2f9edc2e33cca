// The store button of the effects, rotary/amp and contact map pages, clicked as a user does:
// each stores into the slot its page shows, under its own commands and address, and renames
// that slot's selector item. Frames are compared byte for byte.

#include "PresetTestSupport.h"
#include "pages/ContactMapPage.h"
#include "pages/EffectsPage.h"
#include "pages/RotaryAmpPage.h"

using namespace presets_test;

namespace
{
class StoreFromEveryPageTest : public PresetFixture
{
protected:
    // The store flow alone, with its success box: the check that may follow a store has tests of
    // its own (tests/backup).
    StoreFromEveryPageTest() { editor->getBackups().setCheckAfterStoring (false); }

    // The reference cast throws std::bad_cast when the page at this index is of another type, so a
    // wrong index fails the test at once instead of passing on a null pointer.
    template <typename Page>
    Page& page (int index)
    {
        return dynamic_cast<Page&> (editor->getPage (index));
    }
};
} // namespace

TEST_F (StoreFromEveryPageTest, EachPageStoresTheSlotItShows)
{
    connectToInstrument();
    auto& image = editor->getDeviceImage();

    auto& effects = page<EffectsPage> (effectsPage);
    auto& rotaryAmp = page<RotaryAmpPage> (rotaryAmpPage);
    auto& contactMap = page<ContactMapPage> (contactMapPage);
    constexpr int delay = 5;

    // The button, selector and names are references into the live editor and its image, so the
    // checks at the end of the loop read what the store changed and not a copy taken here.
    struct Case
    {
        const char* what;
        int pageIndex;
        std::function<void()> show;
        juce::Button& button;
        juce::ComboBox& selector;
        juce::StringArray& names;
        int nameIndex;
        CommandCode nameCommand, storeCommand;
        uint8_t a1, a2;
    };

    const Case cases[] {
        { "effects: Delay, Custom2",
          effectsPage,
          [&]
          {
              // The category comes first, then the slot within it: item 1 of category 5 gives the
              // address 5, 1 in both frames. The notifications are synchronous, so the page has
              // reacted before the next call.
              effects.getCategorySelector().setSelectedItemIndex (delay, juce::sendNotificationSync);
              effects.getPresetSelector (delay).setSelectedItemIndex (1, juce::sendNotificationSync);
          },
          effects.getStoreButton(),
          effects.getPresetSelector (delay),
          image.effectNames[(size_t) delay],
          1,
          CommandCode::EffectPresetSetName,
          CommandCode::EffectPresetStore,
          (uint8_t) delay,
          1 },
        { "rotary/amp: Custom1",
          rotaryAmpPage,
          [&] { rotaryAmp.getPresetSelector().setSelectedItemIndex (0, juce::sendNotificationSync); },
          rotaryAmp.getStoreButton(),
          rotaryAmp.getPresetSelector(),
          image.rotaryAmpNames,
          0,
          CommandCode::RotaryAmpPresetSetName,
          CommandCode::RotaryAmpPresetStore,
          0,
          0 },
        { "contact map: the lower manual shown, stored as the custom map",
          contactMapPage,
          [&]
          {
              contactMap.getPresetSelector().setSelectedItemIndex (0, juce::sendNotificationSync);
              // The second manual is shown, yet the expected address stays 0, 0: the frames follow
              // the preset slot and not the manual on view.
              contactMap.getManualSelector().setSelectedItemIndex (1, juce::sendNotificationSync);
          },
          contactMap.getStoreButton(),
          contactMap.getPresetSelector(),
          image.contactMapNames,
          0,
          CommandCode::ContactMapSetName,
          CommandCode::ContactMapStore,
          0,
          0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        editor->getHeader().pageButtons[(size_t) c.pageIndex].setToggleState (true, juce::sendNotificationSync);
        c.show();
        // Comes after the page and slot are chosen, so that frames sent by the choosing do not
        // count in the exact comparison below.
        forgetFramesSent();

        UserScript script;
        // The page index in the name keeps the cases apart: a name written into another page's
        // list would not match there.
        answerStoreDialog (script, c.button, juce::String ("Night ") + juce::String (c.pageIndex), true);
        pages_test::BoxAnswerer box (editor->getMessageBoxes(), "OK");
        clickAndRun (c.button);
        // An assertion, not an expectation, because the next case cannot start with a dialog or
        // box still open.
        ASSERT_TRUE (test::runUntil ([&] { return script.finished() && ! dialog().isVisible() && box.answered; }));
        // Leaves time for a surplus frame to be recorded before the list is compared.
        test::pump (30);

        const auto name = "Night " + juce::String (c.pageIndex);
        // Both frames carry the same slot address, and the name must go out before the store
        // command.
        EXPECT_EQ (hexAll (editsSent()),
                   hexAll ({ buildNameCommandFrame (c.nameCommand, c.a1, c.a2, name),
                             buildByteCommandFrame (c.storeCommand, c.a1, c.a2, 0, 0) }));
        EXPECT_EQ (c.names[c.nameIndex], name);
        EXPECT_EQ (c.selector.getItemText (c.nameIndex), name);
        EXPECT_EQ (box.message, "  Custom preset has been stored successfully.  ");
        EXPECT_FALSE (c.button.getToggleState());
    }
}
