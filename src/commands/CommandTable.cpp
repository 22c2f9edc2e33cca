/*
 * Keeps the commands in the order they were added and answers the command manager, the menu and
 * direct calls from that one list. A key press or a chosen menu item goes through the manager to
 * perform and on to run, which looks the command up and checks that it applies at that moment. Key
 * texts come from the manager's mappings, not from the commands. Every add has to come before
 * attachTo, which registers what the list holds then.
 */
#include "commands/CommandTable.h"

CommandTable::CommandTable() = default;

CommandTable::~CommandTable()
{
    // The pointer turns null when the component goes first; if it still lives, it must let go of
    // the key mappings, which die with the manager.
    if (attachedTo != nullptr)
        attachedTo->removeKeyListener (manager.getKeyMappings());
}

void CommandTable::add (EditorCommand command) { commands.push_back (std::move (command)); }

void CommandTable::attachTo (juce::Component& keyTarget)
{
    manager.registerAllCommandsForTarget (this);
    manager.setFirstCommandTarget (this);
    keyTarget.addKeyListener (manager.getKeyMappings());
    attachedTo = &keyTarget;
}

bool CommandTable::aDialogIsUp()
{
    auto& modal = *juce::ModalComponentManager::getInstance();

    // A Label being edited enters the modal state itself, so Labels are passed over; the whole
    // stack is searched, so a dialog beneath one still counts.
    for (int i = 0; i < modal.getNumModalComponents(); ++i)
        if (dynamic_cast<juce::Label*> (modal.getModalComponent (i)) == nullptr)
            return true;

    return false;
}

bool CommandTable::applies (const EditorCommand& command) const
{
    return ! aDialogIsUp() && (command.isEnabled == nullptr || command.isEnabled());
}

const EditorCommand* CommandTable::find (juce::CommandID id) const
{
    for (const auto& command : commands)
        if (command.id == id)
            return &command;

    return nullptr;
}

void CommandTable::getAllCommands (juce::Array<juce::CommandID>& ids)
{
    for (const auto& command : commands)
        ids.add (command.id);
}

void CommandTable::getCommandInfo (juce::CommandID id, juce::ApplicationCommandInfo& info)
{
    const auto* command = find (id);

    if (command == nullptr)
        return;

    // An empty menu text only keeps the command out of the menu; the manager still needs a name to
    // register it, so the fixed one steps in.
    const auto text = menuTextOf (id);
    info.setInfo (text.isNotEmpty() ? text : command->name, command->description, "Editor", 0);
    info.setActive (applies (*command));
    info.setTicked (command->isTicked != nullptr && command->isTicked());

    for (const auto& key : command->keys)
        info.addDefaultKeypress (key.getKeyCode(), key.getModifiers());
}

bool CommandTable::perform (const InvocationInfo& info) { return run (info.commandID); }

bool CommandTable::run (juce::CommandID id)
{
    const auto* command = find (id);

    if (command == nullptr || command->perform == nullptr || ! applies (*command))
        return false;

    // The function runs from within the vector, so it must not add commands: a reallocation would
    // destroy it midway.
    command->perform();
    return true;
}

juce::String CommandTable::menuTextOf (juce::CommandID id) const
{
    const auto* command = find (id);

    if (command == nullptr)
        return {};

    return command->menuText != nullptr ? command->menuText() : command->name;
}

juce::String CommandTable::keyText (const juce::KeyPress& key)
{
    // The framework writes "ctrl + shift + Z" and "ctrl + numpad +"; people write
    // "Ctrl+Shift+Z" and "Ctrl+Numpad +".
    juce::StringArray parts;
    auto rest = key.getTextDescription();

    // Only a plus with a space on both sides separates: "ctrl + numpad +" splits at index 4 into
    // "ctrl" and "numpad +", whose final plus stays part of the key.
    for (auto at = rest.indexOf (" + "); at >= 0; at = rest.indexOf (" + "))
    {
        parts.add (rest.substring (0, at));
        rest = rest.substring (at + 3);
    }

    parts.add (rest);

    for (auto& part : parts)
        part = part.substring (0, 1).toUpperCase() + part.substring (1);

    return parts.joinIntoString ("+");
}

juce::String CommandTable::keysText (juce::CommandID id) const
{
    juce::StringArray texts;

    for (const auto& key : manager.getKeyMappings()->getKeyPressesAssignedToCommand (id))
        texts.add (keyText (key));

    return texts.joinIntoString (", ");
}

juce::PopupMenu::Item CommandTable::menuItemOf (const EditorCommand& command)
{
    juce::PopupMenu::Item item (menuTextOf (command.id));
    item.itemID = command.id;
    item.commandManager = &manager;
    item.isEnabled = command.isEnabled == nullptr || command.isEnabled();
    item.isTicked = command.isTicked != nullptr && command.isTicked();
    item.shortcutKeyDescription = keysText (command.id);
    return item;
}

juce::PopupMenu CommandTable::buildMenu()
{
    juce::PopupMenu menu;
    juce::StringArray submenusPlaced;

    for (const auto& command : commands)
    {
        // A submenu is filled whole at its first visible member, so its later members are skipped.
        // Top-level commands pass, as an empty name is never added to this list.
        if (submenusPlaced.contains (command.submenu))
            continue;

        // A command whose text is empty now (a recent file not yet opened) is not in the menu.
        if (menuTextOf (command.id).isEmpty())
            continue;

        if (command.startsGroup && menu.getNumItems() > 0)
            menu.addSeparator();

        if (command.submenu.isEmpty())
        {
            menu.addItem (menuItemOf (command));
            continue;
        }

        juce::PopupMenu submenu;

        for (const auto& member : commands)
            if (member.submenu == command.submenu && menuTextOf (member.id).isNotEmpty())
            {
                // The first visible member's group mark belongs to the outer menu, where it was
                // used above; both loops walk the same vector, so comparing addresses finds that
                // member.
                if (member.startsGroup && &member != &command && submenu.getNumItems() > 0)
                    submenu.addSeparator();

                submenu.addItem (menuItemOf (member));
            }

        menu.addSubMenu (command.submenu, submenu);
        submenusPlaced.add (command.submenu);
    }

    return menu;
}
