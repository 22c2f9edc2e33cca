#pragma once

// A box's open list as the tests find it: the list is a window of its own on the desktop (a
// popup menu's), and its items are its innermost children, one per row.

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace test
{
/** The newest visible desktop window other than the editor's; nullptr while no list is open. */
inline juce::Component* openListWindow (const juce::Component* editorWindow)
{
    auto& desktop = juce::Desktop::getInstance();

    for (int i = desktop.getNumComponents(); --i >= 0;)
        if (auto* c = desktop.getComponent (i); c != nullptr && c->isVisible() && c != editorWindow)
            return c;

    return nullptr;
}

/** The list window's items, from the top. */
inline std::vector<juce::Component*> itemsOfList (juce::Component& list)
{
    std::vector<juce::Component*> items;
    const std::function<void (juce::Component&)> collect = [&] (juce::Component& c)
    {
        for (auto* child : c.getChildren())
        {
            if (child->getNumChildComponents() == 0 && child->getHeight() > 10)
                items.push_back (child);
            collect (*child);
        }
    };

    collect (list);
    std::sort (items.begin(), items.end(), [] (auto* a, auto* b) { return a->getY() < b->getY(); });
    return items;
}
} // namespace test
