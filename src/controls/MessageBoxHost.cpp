#include "controls/MessageBoxHost.h"

namespace
{
const juce::Colour boxBackground { 0xF8FFFFFF };
const juce::Colour boxText { 0xFF000000 };
const juce::Colour boxOutline { 0xFF000000 };
const juce::Colour buttonText { 0xFF000000 };
const juce::Colour buttonFace { 0xFFE2E2E2 };
} // namespace

MessageBoxHost::MessageBoxHost() = default;

MessageBoxHost::~MessageBoxHost()
{
    masterReference.clear();

    // An asynchronous box belongs to the modal manager, which would only delete it on a later
    // dispatch; delete it now so it never outlives its owner. Its callback still runs, with 0 and
    // no owner. A synchronous box is owned by the showMessageBox call waiting on it.
    if (auto* box = getCurrentMessageBox())
    {
        if (currentIsAsync)
            delete box;
        else
            box->exitModalState (0);
    }
}

int MessageBoxHost::showMessageBox (const juce::String& title,
                                    const juce::String& message,
                                    const juce::String& button1Text,
                                    int button1Result,
                                    const juce::String& button2Text,
                                    int button2Result,
                                    const juce::String& button3Text,
                                    int button3Result,
                                    Callback callback,
                                    int escapeResult)
{
    closeMessageBox();

    auto box = std::make_unique<CustomAlertWindow> (title, juce::String());
    currentMessageBox = box.get();
    currentIsAsync = callback != nullptr;

    box->setAlertFont (juce::Font ("Arial", 20.0f, juce::Font::plain));
    box->setEscapeKeyCancels (false);

    box->setColour (juce::AlertWindow::backgroundColourId, boxBackground);
    box->setColour (juce::AlertWindow::textColourId, boxText);
    box->setColour (juce::AlertWindow::outlineColourId, boxOutline);
    box->getAlertLook().setColour (juce::TextButton::textColourOffId, buttonText);
    box->getAlertLook().setColour (juce::TextButton::buttonColourId, buttonFace);

    box->setMessage (message); // the framework keeps at most 2048 characters

    const std::pair<const juce::String&, int> buttons[] = { { button1Text, button1Result },
                                                            { button2Text, button2Result },
                                                            { button3Text, button3Result } };

    for (const auto& [text, result] : buttons)
        if (text.isNotEmpty())
            box->addButton (text,
                            result,
                            escapeResult != 0 && result == escapeResult ? juce::KeyPress (juce::KeyPress::escapeKey)
                                                                        : juce::KeyPress());

    if (callback != nullptr)
    {
        // The modal manager owns the box from here and deletes it after the callback has run.
        auto* asyncBox = box.release();
        asyncBox->enterModalState (true,
                                   juce::ModalCallbackFunction::create (
                                       [callback, owner = juce::WeakReference<MessageBoxHost> (this)] (int result)
                                       { callback (result, owner.get()); }),
                                   true);
        asyncBox->setVisible (true);
        asyncBox->grabKeyboardFocus();
        return 0;
    }

    // Timers and posted messages run inside this loop and may replace or close this box, which
    // then returns 0. The safe pointer forgets the box by itself when it is deleted here.
    const int result = box->runModalLoop();
    box.reset();
    return result;
}

void MessageBoxHost::setMessageBoxText (const juce::String& text)
{
    if (auto* box = getCurrentMessageBox())
        box->setMessage (text);
}

void MessageBoxHost::closeMessageBox()
{
    if (auto* box = getCurrentMessageBox())
    {
        currentMessageBox = nullptr;
        box->exitModalState (0);
    }
}

void MessageBoxHost::messageBoxCallback (int result, MessageBoxHost* owner)
{
    juce::Logger::writeToLog ("messageBoxCallback: exit with result = " + juce::String (result));

    if (owner != nullptr && owner->getCurrentMessageBox() != nullptr && result == 2)
        if (owner->onSearchCancelled != nullptr)
            owner->onSearchCancelled();
}
