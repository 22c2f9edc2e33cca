#pragma once

// Typing into a slider bar's value text as a user does: the text box opens, the text replaces
// what it held, and Return applies it.

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace test
{
/** The slider's value text box. */
inline juce::Label* valueBoxOf (juce::Slider& slider)
{
    for (auto* child : slider.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            return label;

    return nullptr;
}

/** Types into the slider's text box and presses Return; the editor hands Return on
        asynchronously, so the message loop runs for a moment afterwards. */
inline void typeIntoSlider (juce::Slider& slider, const juce::String& text)
{
    slider.showTextBox();
    auto* box = valueBoxOf (slider);
    ASSERT_NE (box, nullptr);
    auto* editor = box->getCurrentTextEditor();
    ASSERT_NE (editor, nullptr);
    editor->selectAll();
    editor->insertTextAtCaret (text);
    editor->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
}
} // namespace test
