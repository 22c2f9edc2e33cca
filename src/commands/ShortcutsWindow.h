#pragma once

// The "Keyboard Shortcuts" window: every command of the table with its keys and what it does,
// then the keys of a focused control, which no command carries. Message thread only.

#include "commands/CommandTable.h"

class ShortcutsList : public juce::Component, private juce::ListBoxModel
{
public:
    explicit ShortcutsList (const CommandTable& table);

    /** The rows after the commands': the keys of a focused control and of a dialog. */
    static constexpr int numNavigationRows = 11;

    juce::ListBox& getList() noexcept { return list; }

    /** "Undo    Ctrl+Z    Takes back the last edit" for each row. */
    juce::String rowText (int row) const;

    void resized() override { list.setBounds (getLocalBounds()); }

private:
    int getNumRows() override { return (int) rows.size(); }
    void paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected) override;

    struct Row
    {
        juce::String name, keys, description;
    };

    static constexpr int rowHeight = 42;

    std::vector<Row> rows;
    juce::ListBox list;
    int keysColumn = 200;
};

/** Opens the window on the desktop, centred over the component; it deletes itself when closed. */
juce::Component* showShortcutsWindow (const CommandTable& table, juce::Component& over);
