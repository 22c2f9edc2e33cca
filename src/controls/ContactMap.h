#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A whole 61-key manual as a strip of key columns, white and black like a keyboard, each
    carrying its key's nine contact numbers from top to bottom. A click selects a key; one key
    is always selected. With the keyboard's focus, Left and Right select the next key down or
    up, Home and End the first and the last. */
class ContactMap : public juce::Component
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;

        /** Called on every click and key that selects, also when the key was already selected. */
        virtual void contactKeySelected (ContactMap* map, int key) { juce::ignoreUnused (map, key); }
    };

    static constexpr int numKeys = 61;
    static constexpr int keyWidth = 16;
    static constexpr int rowHeight = 19;
    static constexpr int numRows = 9;
    static constexpr int stripHeight = 180;

    ContactMap();
    ~ContactMap() override;

    /** Copies the font; the owner repaints when it needs to. */
    void setFont (const juce::Font& newFont) { font = newFont; }

    void setKeyText (int key, const juce::String& text);
    juce::String getKeyText (int key) const;
    int getSelectedKey() const noexcept { return selectedKey; }

    /** Selects the key (held to the manual) and tells the listeners, as a click on it does. */
    void selectKey (int key);

    /** While the listeners are told of a key selected by the keyboard rather than a click. */
    bool isSelectingByKeys() const noexcept { return selectingByKeys; }

    /** Appends a listener unless it is null or already there. Listeners live as long as the map. */
    void addListener (Listener* listener);

    /** Whether the key's column is drawn as a white key. */
    static bool isWhiteKey (int key);

    void mouseDown (const juce::MouseEvent&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void paint (juce::Graphics&) override;
    void resized() override {}

private:
    juce::Font font;
    juce::StringArray keyTexts;
    int selectedKey = 0;
    bool selectingByKeys = false;
    juce::Array<Listener*> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ContactMap)
};
