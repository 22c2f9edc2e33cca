#pragma once

// The editor's commands: one table that the keys, the command menu and the shortcuts window all
// come from. Adding a command is one add() with its name, description, default keys, when it
// applies and what it does. The table is the command target of its ApplicationCommandManager,
// whose KeyPressMappingSet turns keys into commands. Message thread only.

#include <functional>
#include <vector>

#include <juce_gui_basics/juce_gui_basics.h>

struct EditorCommand
{
    juce::CommandID id = 0;
    juce::String name;
    juce::String description;
    std::vector<juce::KeyPress> keys;
    std::function<void()> perform;

    /** Whether the command applies now; a command that does not is greyed and inert. */
    std::function<bool()> isEnabled;

    /** The menu's text when it changes with the state ("Undo Reverb Time"); the name otherwise. */
    std::function<juce::String()> menuText;

    /** Begins a new group in the menu. */
    bool startsGroup = false;

    /** For a setting the command turns on and off: whether it is on (a tick in the menu). */
    std::function<bool()> isTicked = {};

    /** The submenu it sits in ("Zoom"), where the first command so marked puts it; the menu's
        top level when empty. */
    juce::String submenu = {};
};

class CommandTable : public juce::ApplicationCommandTarget
{
public:
    CommandTable();
    ~CommandTable() override;

    void add (EditorCommand command);

    /** After the last add: registers the commands and their default keys, and lets the keys
        pressed anywhere inside the component reach them. */
    void attachTo (juce::Component& keyTarget);

    juce::ApplicationCommandManager& getManager() noexcept { return manager; }
    const std::vector<EditorCommand>& getCommands() const noexcept { return commands; }

    /** The command menu: every command with its keys, greyed where it does not apply. */
    juce::PopupMenu buildMenu();

    /** The menu's item of a command, as buildMenu puts it there. */
    juce::PopupMenu::Item menuItemOf (const EditorCommand& command);

    /** One key as people write it: "Ctrl+Shift+Z", "F1", "Ctrl+Numpad +". */
    static juce::String keyText (const juce::KeyPress& key);

    /** "Ctrl+Shift+Z, Ctrl+Y". */
    juce::String keysText (juce::CommandID id) const;

    /** The menu's text of the command now. */
    juce::String menuTextOf (juce::CommandID id) const;

    /** While a dialog, a message box, a progress box, a file chooser, a menu or the shortcuts
        window is up (a modal component), it holds the keyboard: no command applies until it
        has gone. A field being typed into is modal too, but only for its own editing. */
    static bool aDialogIsUp();

    /** Whether the command applies now: no dialog is up and its own condition holds. */
    bool applies (const EditorCommand& command) const;

    /** Runs the command if it applies; true if it ran. */
    bool run (juce::CommandID id);

    /** The state changed: the menu and key mappings look again. */
    void commandStatesChanged() { manager.commandStatusChanged(); }

    // ApplicationCommandTarget
    juce::ApplicationCommandTarget* getNextCommandTarget() override { return nullptr; }
    void getAllCommands (juce::Array<juce::CommandID>& ids) override;
    void getCommandInfo (juce::CommandID id, juce::ApplicationCommandInfo& info) override;
    bool perform (const InvocationInfo& info) override;

private:
    const EditorCommand* find (juce::CommandID id) const;

    std::vector<EditorCommand> commands;
    juce::ApplicationCommandManager manager;
    juce::Component::SafePointer<juce::Component> attachedTo;

    JUCE_DECLARE_NON_COPYABLE (CommandTable)
};
