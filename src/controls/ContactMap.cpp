/*
 * Draws the key columns and turns clicks and navigation keys into one selection. Both inputs end
 * in selectKey, which limits the key, stores it, tells the listeners and then repaints; paint
 * reads the stored key and the texts.
 */
#include "controls/ContactMap.h"

namespace
{
// Semitones of an octave upwards from C: which are white keys.
constexpr bool whiteKeyPattern[12] = { true, false, true, false, true, true, false, true, false, true, false, true };

const juce::Colour groundColour (0xFF151515);
const juce::Colour whiteKeyColour (0xFFD0D0D0);
const juce::Colour blackKeyColour (0xFF444444);
const juce::Colour selectionColour (0x800070FF);
} // namespace

ContactMap::ContactMap()
{
    setBounds (25, 148, numKeys * keyWidth, stripHeight);
    // With this off, a click on the strip does not take the keyboard focus from another control.
    setWantsKeyboardFocus (false);

    // Every key gets an entry here, because StringArray::set appends when the index lies past the
    // end; setKeyText relies on replacing.
    for (int i = 0; i < numKeys; ++i)
        keyTexts.add ("987654321");
}

ContactMap::~ContactMap() = default;

void ContactMap::setKeyText (int key, const juce::String& text)
{
    if (! juce::isPositiveAndBelow (key, numKeys))
        return;

    keyTexts.set (key, text);
    repaint();
}

// StringArray answers an index out of range with an empty string.
juce::String ContactMap::getKeyText (int key) const { return keyTexts[key]; }

void ContactMap::addListener (Listener* listener)
{
    if (listener != nullptr)
        listeners.addIfNotAlreadyThere (listener);
}

// The sign is tested first, since a negative remainder would index before the table. Key 13 gives
// 13 % 12 = 1, a black key.
bool ContactMap::isWhiteKey (int key) { return key >= 0 && whiteKeyPattern[key % 12]; }

// The factor is 1 / keyWidth and must change with it: x = 40 gives 2.5, so key 2.
void ContactMap::mouseDown (const juce::MouseEvent& e)
{
    // The strip is exactly 61 columns wide; the limit only matters if someone stretches it.
    selectKey ((int) (e.position.x * 0.0625f));
}

bool ContactMap::keyPressed (const juce::KeyPress& key)
{
    // May become -1 or 61 at the ends; selectKey brings it back into range.
    auto target = selectedKey;

    if (key.isKeyCode (juce::KeyPress::leftKey))
        target = selectedKey - 1;
    else if (key.isKeyCode (juce::KeyPress::rightKey))
        target = selectedKey + 1;
    else if (key.isKeyCode (juce::KeyPress::homeKey))
        target = 0;
    else if (key.isKeyCode (juce::KeyPress::endKey))
        target = numKeys - 1;
    else
        return false;

    const juce::ScopedValueSetter<bool> byKeys (selectingByKeys, true);
    selectKey (target);
    return true;
}

void ContactMap::selectKey (int key)
{
    selectedKey = juce::jlimit (0, numKeys - 1, key);

    juce::Component::BailOutChecker checker (this);

    for (int i = listeners.size(); --i >= 0;)
    {
        if (i < listeners.size())
            listeners.getUnchecked (i)->contactKeySelected (this, selectedKey);

        if (checker.shouldBailOut())
            return;
    }

    repaint();
}

void ContactMap::paint (juce::Graphics& g)
{
    g.fillAll (groundColour);
    g.setFont (font);

    for (int i = 0; i < numKeys; ++i)
    {
        const int b = keyWidth * i;
        const bool white = isWhiteKey (i);

        g.setColour (white ? whiteKeyColour : blackKeyColour);
        // One pixel stays free on each side, leaving a two-pixel gap of ground colour between
        // keys.
        g.fillRect (b + 1, 0, keyWidth - 2, stripHeight);

        if (i == selectedKey)
        {
            g.setColour (selectionColour);
            g.fillRect (b, 0, keyWidth, stripHeight);
        }

        g.setColour (white ? juce::Colours::black : juce::Colours::white);

        const auto text = keyTexts[i];

        // A shorter text leaves the lower rows empty, a longer one is cut after nine characters.
        // The last row ends at 5 + 19 * 9 = 176, inside the strip.
        for (int j = 0; j < numRows && j < text.length(); ++j)
            g.drawText (juce::String::charToString (text[j]),
                        juce::Rectangle<int> (b, 5 + rowHeight * j, keyWidth, rowHeight),
                        juce::Justification::centred,
                        false);
    }
}
