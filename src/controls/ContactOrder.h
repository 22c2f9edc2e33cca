#pragma once

#include <array>
#include <juce_gui_basics/juce_gui_basics.h>

/** The contact order of one key as a row of nine cells. The user drags one cell onto
    another to swap their numbers, types a number into the marked cell (it swaps places with
    the number there) and moves the mark with the arrow keys; Return and Escape clear it.
    Needs a DragAndDropContainer among its parents for the dragging. */
class ContactOrder : public juce::Component, public juce::DragAndDropTarget
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;

        /** The digits changed (or a cell was dropped onto itself); read them with getDigit. */
        virtual void contactOrderChanged (ContactOrder* order) { juce::ignoreUnused (order); }
    };

    static constexpr int numCells = 9;
    static constexpr int cellPitch = 27;
    static constexpr int noCursor = -1;

    ContactOrder();
    ~ContactOrder() override;

    /** Copies the font; the owner repaints when it needs to. */
    void setFont (const juce::Font& newFont) { font = newFont; }

    /** The number in cell i, or 255 for an index outside 0 to 8. */
    juce::uint8 getDigit (int i) const;
    void setDigits (const juce::uint8* nineDigits);

    /** Marks the first cell. */
    void resetCursor();
    int getCursor() const noexcept { return cursor; }

    /** Appends a listener unless it is null or already there. Listeners live as long as the editor. */
    void addListener (Listener* listener);

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override {}
    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void resized() override {}

    bool isInterestedInDragSource (const SourceDetails&) override { return true; }
    void itemDropped (const SourceDetails&) override;

private:
    /** Returns false if a listener deleted this component. */
    bool callListeners();

    juce::Font font;
    std::array<juce::uint8, numCells> digits { 9, 8, 7, 6, 5, 4, 3, 2, 1 };
    int cursor = noCursor;
    juce::Array<Listener*> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ContactOrder)
};
