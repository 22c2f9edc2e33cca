#include "controls/ContactOrder.h"

namespace
{
const juce::Colour groundColour (0x20FFFFFF);
const juce::Colour lineColour (0xFF8B8B8B);
const juce::Colour cursorColour (0xFF388AF9);
const juce::Colour digitColour (0xFFF0F0F0);

juce::Rectangle<int> cellArea (int cell)
{
    return { ContactOrder::cellPitch * cell + 1, 1, ContactOrder::cellPitch - 1, ContactOrder::cellPitch - 1 };
}

// The digit typed with a key, 1 to 9, or 0 for any other key. Number-pad 0 and 0 count as
// no digit: there is no contact 0.
int digitForKey (const juce::KeyPress& key)
{
    const auto code = key.getKeyCode();

    if (code >= '1' && code <= '9')
        return code - '0';

    const int numberPadKeys[] = { juce::KeyPress::numberPad1, juce::KeyPress::numberPad2, juce::KeyPress::numberPad3,
                                  juce::KeyPress::numberPad4, juce::KeyPress::numberPad5, juce::KeyPress::numberPad6,
                                  juce::KeyPress::numberPad7, juce::KeyPress::numberPad8, juce::KeyPress::numberPad9 };

    for (int d = 0; d < 9; ++d)
        if (code == numberPadKeys[d])
            return d + 1;

    return 0;
}
} // namespace

ContactOrder::ContactOrder()
{
    setBounds (237, 424, numCells * cellPitch + 1, cellPitch + 1);
    setWantsKeyboardFocus (true);
}

ContactOrder::~ContactOrder() = default;

juce::uint8 ContactOrder::getDigit (int i) const
{
    return juce::isPositiveAndBelow (i, numCells) ? digits[(size_t) i] : (juce::uint8) 255;
}

void ContactOrder::setDigits (const juce::uint8* nineDigits)
{
    if (nineDigits == nullptr)
        return;

    std::copy (nineDigits, nineDigits + numCells, digits.begin());
    repaint();
}

void ContactOrder::resetCursor()
{
    cursor = 0;
    repaint();
}

void ContactOrder::addListener (Listener* listener)
{
    if (listener != nullptr)
        listeners.addIfNotAlreadyThere (listener);
}

void ContactOrder::mouseDown (const juce::MouseEvent& e)
{
    cursor = juce::jmin ((int) (e.position.x / (float) cellPitch), numCells - 1);
    repaint();
}

void ContactOrder::mouseDrag (const juce::MouseEvent&)
{
    auto* container = juce::DragAndDropContainer::findParentDragContainerFor (this);

    if (container == nullptr || container->isDragAndDropActive())
        return;

    // The drag carries nothing: the drop reads the source cell from the cursor.
    const juce::Rectangle<int> area (cellPitch * cursor + 1, 1, cellPitch - 2, cellPitch - 1);
    container->startDragging (juce::var(), this, juce::ScaledImage (createComponentSnapshot (area, true, 1.0f)), false);
}

void ContactOrder::itemDropped (const SourceDetails& details)
{
    // The mark may have been cleared while the cell was dragged: then the source cell is
    // unknown, and the drop leaves everything as it is.
    if (cursor == noCursor)
        return;

    const auto target = juce::jmin (details.localPosition.x / cellPitch, numCells - 1);
    std::swap (digits[(size_t) cursor], digits[(size_t) target]);
    cursor = target;

    // The drag image held the keyboard focus and took it away with it; typing goes on here.
    grabKeyboardFocus();

    if (callListeners())
        repaint();
}

bool ContactOrder::keyPressed (const juce::KeyPress& key)
{
    if (cursor == noCursor)
        return false;

    if (const auto d = digitForKey (key); d != 0)
    {
        // Swaps d with the number under the cursor, so a permutation stays one.
        const auto current = digits[(size_t) cursor];

        for (auto& digit : digits)
            if (digit == d)
                digit = current;

        digits[(size_t) cursor] = (juce::uint8) d;
        cursor = juce::jmin (cursor + 1, numCells - 1);

        if (callListeners())
            repaint();

        return true;
    }

    if (key.isKeyCode (juce::KeyPress::leftKey))
        cursor = juce::jmax (cursor - 1, 0);
    else if (key.isKeyCode (juce::KeyPress::rightKey))
        cursor = juce::jmin (cursor + 1, numCells - 1);
    else if (key.isKeyCode (juce::KeyPress::returnKey) || key.isKeyCode (juce::KeyPress::escapeKey))
        cursor = noCursor;
    else
        return false;

    repaint();
    return true;
}

void ContactOrder::paint (juce::Graphics& g)
{
    g.fillAll (groundColour);

    g.setColour (lineColour);
    g.drawRect (getLocalBounds(), 1);

    if (cursor >= 0)
    {
        g.setColour (cursorColour);
        g.fillRect (cellArea (cursor));
    }

    g.setFont (font);
    g.setColour (digitColour);

    for (int j = 0; j < numCells; ++j)
        g.drawText (juce::String ((int) digits[(size_t) j]), cellArea (j), juce::Justification::centred, false);

    g.setColour (lineColour);

    for (int x = cellPitch; x < numCells * cellPitch; x += cellPitch)
        g.drawRect (x, 1, 1, cellPitch - 1, 1);
}

bool ContactOrder::callListeners()
{
    juce::Component::BailOutChecker checker (this);

    for (int i = listeners.size(); --i >= 0;)
    {
        if (i < listeners.size())
            listeners.getUnchecked (i)->contactOrderChanged (this);

        if (checker.shouldBailOut())
            return false;
    }

    return true;
}
