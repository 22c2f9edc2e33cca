// The message boxes and the store dialog ask for "Arial", which Debian does not have: inside the
// editor they draw with the embedded Liberation Sans, so every machine draws them the same.

#include "controls/MessageBoxTestHelpers.h"
#include "look/EmbeddedAssets.h"
#include "support/EditorFixture.h"

namespace
{
class DialogTypefaceTest : public test::EditorFixture
{
protected:
    DialogTypefaceTest() { msgbox_test::useTheApplicationsXErrorHandling(); }
};
} // namespace

TEST_F (DialogTypefaceTest, MessageBoxesAndTheStoreDialogDrawWithTheEmbeddedLiberationSans)
{
    const auto liberation = EmbeddedAssets::arialTypeface();
    ASSERT_NE (liberation, nullptr);
    EXPECT_EQ (liberation->getName(), "Liberation Sans");

    auto& host = editor->getMessageBoxes();
    host.showMessageBox ("Title", "A message", "OK", 1, {}, 0, {}, 0, [] (int, MessageBoxHost*) {});
    auto* box = host.getCurrentMessageBox();
    ASSERT_NE (box, nullptr);

    auto& look = box->getAlertLook();
    EXPECT_EQ (look.getFont().getTypefaceName(), "Arial");
    EXPECT_EQ (look.getAlertWindowMessageFont().getTypefacePtr(), liberation);
    EXPECT_EQ (look.getAlertWindowFont().getTypefacePtr(), liberation);
    host.closeMessageBox();

    auto& dialog = editor->getPresets().getStoreDialog();

    for (auto* label : { &dialog.storeDialogTitle,
                         &dialog.storeDialogMessage,
                         &dialog.presetNameCaption,
                         (juce::Label*) &dialog.presetNameField })
    {
        SCOPED_TRACE (label->getText().toStdString());
        EXPECT_EQ (label->getFont().getTypefaceName(), "Arial");
        EXPECT_EQ (label->getFont().getTypefacePtr(), liberation);
    }
}
