/*
 * Copies the table's names, keys and descriptions into rows once, on construction, and paints them
 * as three columns in a dialog's list box. Keys reassigned later show when the window is opened
 * again.
 */
#include "commands/ShortcutsWindow.h"

ShortcutsList::ShortcutsList (const CommandTable& table)
{
    for (const auto& command : table.getCommands())
        rows.push_back ({ command.name, table.keysText (command.id), command.description });

    list.setModel (this);
    list.setRowHeight (24);
    addAndMakeVisible (list);
    // The height fits all rows at 24 pixels each plus 4 to spare: 10 commands give 244.
    setSize (620, 24 * (int) rows.size() + 4);
}

juce::String ShortcutsList::rowText (int row) const
{
    if (row < 0 || row >= (int) rows.size())
        return {};

    const auto& r = rows[(size_t) row];
    return r.name + "    " + r.keys + "    " + r.description;
}

void ShortcutsList::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool)
{
    // JUCE may ask for rows past the end of the list to fill the visible area.
    if (row < 0 || row >= (int) rows.size())
        return;

    const auto& r = rows[(size_t) row];
    g.fillAll (row % 2 == 0 ? juce::Colour (0xFF2A2A2A) : juce::Colour (0xFF232323));
    g.setFont (juce::Font ("Arial", 14.0f, juce::Font::plain));
    g.setColour (juce::Colour (0xFFF0F0F0));
    g.drawText (r.name, 8, 0, 190, height, juce::Justification::centredLeft, true);
    g.setColour (juce::Colour (0xFFE0B040));
    g.drawText (r.keys, 200, 0, 150, height, juce::Justification::centredLeft, true);
    g.setColour (juce::Colour (0xFFA0A0A0));
    // The description takes what the fixed columns leave, less a 4-pixel margin: at width 620 it
    // is 264 wide and ends at 616.
    g.drawText (r.description, 352, 0, width - 356, height, juce::Justification::centredLeft, true);
}

juce::Component* showShortcutsWindow (const CommandTable& table, juce::Component& over)
{
    juce::DialogWindow::LaunchOptions options;
    // The dialog owns the list. The table is read in the constructor alone, so the list keeps no
    // reference to it.
    options.content.setOwned (new ShortcutsList (table));
    options.dialogTitle = "Keyboard Shortcuts";
    options.dialogBackgroundColour = juce::Colour (0xFF232323);
    options.componentToCentreAround = &over;
    options.escapeKeyTriggersCloseButton = true;
    options.useNativeTitleBar = true;
    options.resizable = false;
    return options.launchAsync();
}
