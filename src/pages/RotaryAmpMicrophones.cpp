/*
 * Builds the microphone column of the rotary/amp page and shows or hides it as one block. A
 * coordinate table drives one row per microphone; the shared grid and the position button follow.
 * build() hooks the caller's listeners to the fields, the grid and the button, and
 * removeListeners() takes those of the fields and the button off again. No record is read or
 * written here: when a field changes, the page asks microphoneOfField() which microphone and which
 * of its two values is meant.
 */
#include "pages/RotaryAmpMicrophones.h"

#include "look/EmbeddedAssets.h"
#include "pages/PageBuilders.h"
#include "state/FieldCatalogue.h"

namespace
{
/** A microphone's row; its caption is the panel of its fields in the catalogue. */
struct MicrophoneRow
{
    int captionX, captionY;
    int iconX, iconY, iconSize; // the marker picture, unscaled and centred
    int y;                      // the symbols and fields
};

// Successive rows lie 72 pixels apart. The icon boxes differ in size but share a centre line: 531
// + 20 / 2 and 534 + 14 / 2 both give x = 541, so a picture of another size needs its x and y
// shifted to match.
constexpr std::array<MicrophoneRow, RotaryAmpMicrophones::numMicrophones> microphoneRows { {
    { 557, 316, 531, 320, 20, 352 },
    { 557, 388, 531, 392, 20, 424 },
    { 554, 460, 534, 467, 14, 496 },
    { 554, 532, 534, 539, 14, 568 },
} };

constexpr int distanceSymbolX = 524;
constexpr int angleSymbolX = 604;
} // namespace

void RotaryAmpMicrophones::build (EditorFonts& fonts,
                                  juce::Label::Listener& fieldListener,
                                  MicGrid::Listener& gridListener,
                                  juce::Button::Listener& buttonListener,
                                  juce::Component& page)
{
    for (int i = 0; i < numMicrophones; ++i)
    {
        const auto& layout = microphoneRows[(size_t) i];
        auto& row = rows[(size_t) i];

        const auto& distance = Fields::at (Fields::Record::rotaryAmp, -1, distanceByte (i));
        addParameterCaption (row.caption, layout.captionX, layout.captionY, distance.panel, fonts, page);

        row.icon.setImage (EmbeddedAssets::micMarker (i),
                           juce::RectanglePlacement::centred | juce::RectanglePlacement::doNotResize);
        row.icon.setBounds (layout.iconX, layout.iconY, layout.iconSize, layout.iconSize);
        row.icon.setInterceptsMouseClicks (false, false);
        page.addAndMakeVisible (row.icon);

        addSymbolLabel (row.distanceSymbol, distanceSymbolX, layout.y, "d", 23.0f, fonts, page);
        addMicDistanceField (row.distanceField, layout.y, fonts, fieldListener, page);
        addSymbolLabel (row.angleSymbol,
                        angleSymbolX,
                        layout.y,
                        juce::CharPointer_UTF8 ("\xe2\x88\xa0"),
                        30.0f,
                        fonts,
                        page);
        addMicAngleField (row.angleField, layout.y, fonts, fieldListener, page);
    }

    grid.setGridImage (EmbeddedAssets::micGrid());
    grid.setCabinetImage (EmbeddedAssets::cabinet());

    // Each grid marker gets the picture its row's icon shows, which ties the marker to its fields.
    for (int i = 0; i < numMicrophones; ++i)
        grid.setMarkerImage (i, EmbeddedAssets::micMarker (i));

    grid.addListener (&gridListener);
    page.addAndMakeVisible (grid);

    buildMicPositionButton (positionButton, buttonListener, page);
}

void RotaryAmpMicrophones::removeListeners (juce::Label::Listener& fieldListener,
                                            juce::Button::Listener& buttonListener)
{
    for (auto& row : rows)
    {
        row.distanceField.removeListener (&fieldListener);
        row.angleField.removeListener (&fieldListener);
    }

    positionButton.removeListener (&buttonListener);
}

void RotaryAmpMicrophones::setVisible (bool visible)
{
    // The members differ in type, so they are listed through their common base. A component added
    // to Row must join this list or it stays on screen with an amp speaker.
    for (auto& row : rows)
        for (auto* component : std::initializer_list<juce::Component*> { &row.caption,
                                                                         &row.icon,
                                                                         &row.distanceSymbol,
                                                                         &row.distanceField,
                                                                         &row.angleSymbol,
                                                                         &row.angleField })
            component->setVisible (visible);

    grid.setVisible (visible);
    positionButton.setVisible (visible);
}

// Matches by address. isDistance is written only on a match, so the caller gives it a starting
// value: the angle field of row 2 returns 2 with isDistance false, a foreign label returns -1 and
// leaves it alone.
int RotaryAmpMicrophones::microphoneOfField (const juce::Label* field, bool& isDistance) const noexcept
{
    for (int i = 0; i < numMicrophones; ++i)
    {
        const auto& row = rows[(size_t) i];

        if (field == &row.distanceField || field == &row.angleField)
        {
            isDistance = field == &row.distanceField;
            return i;
        }
    }

    return -1;
}
