/*
 * Shows the keyboard shortcuts in a dialog: first the table's commands with the keys now assigned
 * to them, then a fixed set of keys for focused controls. The rows are copied once, when the list
 * is built, and its size is worked out from them, so a later change of keys shows only in a newly
 * opened window. The table must be attached beforehand, since the key texts come from its
 * manager's mappings.
 */
#include "commands/ShortcutsWindow.h"

namespace
{
/** The keys of a focused control, which no command carries: name, keys, what they do. */
const char* const navigationKeys[][3] {
    { "Next Control", "Tab, Shift+Tab", "Moves the focus to the next control, or back to the one before" },
    { "Change a Bar", "Left, Right, Up, Down", "Changes the focused bar by one step" },
    { "Change a Bar by Ten", "Page Up, Page Down", "Changes the focused bar by ten steps" },
    { "Bar to Its Ends", "Home, End", "Sets the focused bar to its lowest or its highest value" },
    { "Press or Open", "Space, Return", "Presses the focused button or toggle, or opens the focused box's list" },
    { "Choose in a Box", "Up, Down", "Chooses the next or the previous item of the focused box" },
    { "Choose a Microphone", "1 to 4", "In the focused microphone grid: the microphone the arrows move" },
    { "Move a Microphone", "Left, Right, Up, Down", "In the microphone grid: one angle step, or one distance step" },
    { "Choose a Key",
      "Left, Right, Home, End",
      "On the focused contact map: the next key down or up, the lowest or the highest" },
    { "Contact Order",
      "1 to 9, Left, Right",
      "On the focused contact order: the digit goes to the marked place; the arrows move the mark" },
    { "In a Dialog", "Tab, Return, Escape", "Moves to the next field or button, presses the focused one, cancels" },
};

// A row added to or taken from the array needs the same change to the constant, or the build stops
// here.
static_assert (std::size (navigationKeys) == ShortcutsList::numNavigationRows);

// The same three fonts measure the texts in the constructor and draw them in paintListBoxItem;
// were they to differ, the columns would no longer fit.
const juce::Font nameFont ("Arial", 15.0f, juce::Font::bold);
const juce::Font keysFont ("Arial", 15.0f, juce::Font::plain);
const juce::Font descriptionFont ("Arial", 14.0f, juce::Font::plain);

// Room around the texts, and a margin for the text drawn at a zoomed size, which is not always
// exactly as much wider as the zoom.
constexpr int margin = 10, gap = 24, slack = 24, maximumHeight = 620;
} // namespace

ShortcutsList::ShortcutsList (const CommandTable& table)
{
    // The fixed name is taken, not the menu's changing text, so a command left out of the menu for
    // now is listed too.
    for (const auto& command : table.getCommands())
        rows.push_back ({ command.name, table.keysText (command.id), command.description });

    for (const auto& navigation : navigationKeys)
        rows.push_back ({ navigation[0], navigation[1], navigation[2] });

    // Wide enough for every text whole: the name and keys on a row's first line, what it does
    // below them.
    float nameWidth = 0.0f, keysWidth = 0.0f, descriptionWidth = 0.0f;

    for (const auto& r : rows)
    {
        nameWidth = std::max (nameWidth, nameFont.getStringWidthFloat (r.name));
        keysWidth = std::max (keysWidth, keysFont.getStringWidthFloat (r.keys));
        descriptionWidth = std::max (descriptionWidth, descriptionFont.getStringWidthFloat (r.description));
    }

    // With names up to 180.3 wide the keys start at 10 + 181 + 24 = 215. Keys up to 150.2 wide
    // then end at 366, a description of 400.5 takes 401, and the larger gives a width of 401 + 20
    // + 24 = 445.
    keysColumn = margin + (int) std::ceil (nameWidth) + gap;
    const auto width =
        std::max (keysColumn + (int) std::ceil (keysWidth), (int) std::ceil (descriptionWidth)) + 2 * margin + slack;

    list.setModel (this);
    list.setRowHeight (rowHeight);
    list.setColour (juce::ListBox::backgroundColourId, juce::Colour (0xFF232323));
    addAndMakeVisible (list);
    // The list grows with its rows up to the maximum height and scrolls beyond it.
    setSize (width, std::min (rowHeight * (int) rows.size() + 4, maximumHeight));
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
    // A ListBox may ask for rows past the last one to fill its visible height.
    if (row < 0 || row >= (int) rows.size())
        return;

    const auto& r = rows[(size_t) row];
    // At a height of 40 the name and keys take 2 to 22 and the description 20 to 38, each text
    // centred vertically in its box.
    const auto line = height / 2;
    g.fillAll (row % 2 == 0 ? juce::Colour (0xFF2A2A2A) : juce::Colour (0xFF232323));
    g.setFont (nameFont);
    g.setColour (juce::Colour (0xFFF0F0F0));
    g.drawText (r.name, margin, 2, keysColumn - margin, line, juce::Justification::centredLeft, false);
    g.setFont (keysFont);
    g.setColour (juce::Colour (0xFFE0B040));
    g.drawText (r.keys, keysColumn, 2, width - keysColumn - margin, line, juce::Justification::centredLeft, false);
    g.setFont (descriptionFont);
    g.setColour (juce::Colour (0xFFB4B4B4));
    g.drawText (r.description,
                margin,
                line,
                width - 2 * margin,
                height - line - 2,
                juce::Justification::centredLeft,
                false);
}

juce::Component* showShortcutsWindow (const CommandTable& table, juce::Component& over)
{
    juce::DialogWindow::LaunchOptions options;
    options.content.setOwned (new ShortcutsList (table));
    options.dialogTitle = "Keyboard Shortcuts";
    options.dialogBackgroundColour = juce::Colour (0xFF232323);
    options.componentToCentreAround = &over;
    options.escapeKeyTriggersCloseButton = true;
    options.useNativeTitleBar = true;
    options.resizable = false;
    // Returns at once with the dialog modal, so no command of the table runs while it is open. The
    // window owns the list and deletes itself when dismissed; the caller must not delete it or use
    // the pointer after that.
    auto* window = options.launchAsync();

    // The keyboard starts in the list: the arrows and Page Up/Down scroll it, Escape closes it.
    if (window != nullptr)
        if (auto* list = dynamic_cast<ShortcutsList*> (window->getContentComponent()))
            list->getList().grabKeyboardFocus();

    return window;
}
