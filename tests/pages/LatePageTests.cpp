// Pages other than the first are built when first shown: a page built late, even while
// connected and after the instrument changed what it shows, looks exactly as one built at the
// start and sends nothing. The pictures of both editors' pages are compared pixel by pixel.

#include "RotaryAmpPageTestSupport.h"
#include "editor/MainComponent.h"

using namespace pages_test;

namespace
{
class LatePageTest : public PageFixture
{
protected:
    /** The instrument's player chooses other presets while the editor is connected. */
    void changePresetsOnTheInstrument()
    {
        for (const auto& [index, value] : { std::pair { 38, 1 }, std::pair { 41, 1 }, std::pair { 46, 1 } })
            instrument->playerChangeGlobal (index, (uint8_t) value);

        instrument->playerChangeContactMapSelection (1);
        ASSERT_TRUE (test::runUntil ([&] { return editor->getDeviceImage().globalSettings[46] == 1; }));
        test::pump (50);
    }

    /** Each page shown with a click on its button, pictured. */
    std::vector<juce::Image> picturesOfEveryPage()
    {
        std::vector<juce::Image> pictures;

        for (int index = 0; index < MainComponent::numPages; ++index)
        {
            auto& button = editor->getHeader().pageButtons[(size_t) index];
            rotary_test::WindowInput (*editor).click (button, button.getLocalBounds().getCentre().toFloat());
            test::pump (30);
            EXPECT_EQ (editor->getPageIndex(), index);
            auto& page = editor->getPage (index);
            pictures.push_back (page.createComponentSnapshot (page.getLocalBounds()));
        }

        return pictures;
    }

    static int differingPixels (const juce::Image& a, const juce::Image& b)
    {
        int differing = 0;

        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                differing += a.getPixelAt (x, y) != b.getPixelAt (x, y);

        return differing;
    }
};
} // namespace

TEST_F (LatePageTest, APageBuiltLateShowsTheImageAsOneBuiltAtTheStartAndSendsNothing)
{
    editor->addToDesktop (0);
    editor->setVisible (true);

    // Only the first page exists at the start.
    for (int index = 0; index < MainComponent::numPages; ++index)
        EXPECT_EQ (editor->isPageBuilt (index), index == modelSettingsPage) << index;

    ASSERT_TRUE (connect());
    changePresetsOnTheInstrument();
    forgetFramesSent();
    const auto imageBefore = editor->getDeviceImage();
    const auto late = picturesOfEveryPage();

    EXPECT_TRUE (editsSent().empty()) << test::hex (editsSent().front());
    EXPECT_TRUE (editor->getDeviceImage() == imageBefore);
    for (int index = 0; index < MainComponent::numPages; ++index)
        EXPECT_TRUE (editor->isPageBuilt (index)) << index;

    // The same instrument, shown by an editor whose pages were all built at its start.
    editor = nullptr;
    instrument->clearRecording();
    editor = std::make_unique<MainComponent> (ports);
    for (int index = 0; index < MainComponent::numPages; ++index)
        editor->getPage (index);
    editor->addToDesktop (0);
    editor->setVisible (true);
    ASSERT_TRUE (connect());
    const auto early = picturesOfEveryPage();

    for (int index = 0; index < MainComponent::numPages; ++index)
        EXPECT_EQ (differingPixels (late[(size_t) index], early[(size_t) index]), 0) << "page " << index;
}
