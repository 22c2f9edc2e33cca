#pragma once

// The microphone rows of the rotary/amp page: per microphone a caption, its marker icon, the
// "d" and angle symbols and the distance and angle fields, then the MicGrid and the microphone
// position button. Owned by the page, which listens to the fields, the grid and the button and
// keeps them in step with the record. Message thread only.

#include <array>

#include "controls/MicGrid.h"
#include "controls/NumericLabel.h"
#include "pages/EditorContext.h"

class RotaryAmpMicrophones
{
public:
    static constexpr int numMicrophones = MicGrid::numMarkers;

    /** The record bytes of microphone i: its angle step and its distance. */
    static constexpr int angleByte (int microphone) noexcept { return 11 + 2 * microphone; }
    static constexpr int distanceByte (int microphone) noexcept { return 12 + 2 * microphone; }

    /** The record byte that the microphone position button holds. */
    static constexpr int positionSwitchByte = 10;

    struct Row
    {
        juce::Label caption;
        PictureComponent icon;
        juce::Label distanceSymbol;
        NumericLabel distanceField;
        juce::Label angleSymbol;
        NumericLabel angleField;
    };

    /** Adds every row, then the grid, then the button to the page; the page listens to all. */
    void build (EditorFonts& fonts,
                juce::Label::Listener& fieldListener,
                MicGrid::Listener& gridListener,
                juce::Button::Listener& buttonListener,
                juce::Component& page);

    void removeListeners (juce::Label::Listener& fieldListener, juce::Button::Listener& buttonListener);

    /** Shows or hides the rows, the grid and the button together. */
    void setVisible (bool visible);

    /** The microphone a field belongs to, or -1. */
    int microphoneOfField (const juce::Label* field, bool& isDistance) const noexcept;

    Row& getRow (int microphone) noexcept { return rows[(size_t) microphone]; }
    MicGrid& getGrid() noexcept { return grid; }
    juce::ImageButton& getPositionButton() noexcept { return positionButton; }

private:
    std::array<Row, numMicrophones> rows;
    MicGrid grid;
    juce::ImageButton positionButton;
};
