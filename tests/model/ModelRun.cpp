/*
 * Plays the part of a player on the editor, with a simulated instrument at the other end of the
 * link, and checks after each step taken that the two still agree. runSeed draws steps by weight,
 * replay repeats a given list, and shrink calls replay with shorter lists; the first two build a
 * fresh ModelRun, call start, and then take and check step by step. A check compares the
 * instrument's memory with the editor's image, then the unstored records, then the built pages
 * with those of a second editor, the shadow, refreshed from the same image. A timer answers boxes
 * in the meantime, because the step that opened one is still running its message loop.
 */
#include "model/ModelRun.h"

#include "controls/ContactMap.h"
#include "controls/ContactOrder.h"
#include "controls/MessageBoxTestHelpers.h"
#include "controls/MicGrid.h"
#include "device/EffectAmountRateRule.h"
#include "device/PresetFileFormat.h"
#include "pages/ContactMapPage.h"
#include "pages/ModelSettingsPage.h"
#include "state/EffectAmountRate.h"
#include "support/OpenList.h"

namespace model_test
{
namespace
{
    // Indexed by page number in checkPages, so the order has to follow the editor's page indices
    // and there must be a name for each of MainComponent::numPages.
    const char* const pageNames[] { "Model Settings", "Vibrato & Chorus", "Effects",
                                    "Rotary & Amp",   "Reverb",           "Contact Map" };

    /** The first difference between the instrument's memory and the image, in words; empty if none. */
    std::string firstDifference (const DeviceImage& memory, const DeviceImage& image)
    {
        // Doubles as the stop flag: the helpers below work only while it is empty, so the first
        // difference found is the one reported and the order of the calls decides which that is.
        std::string text;
        // For records told apart by == alone; the text names the index and no byte. Both sides are
        // indexed by the size of x, so they must be equally long.
        const auto records = [&] (const char* name, const auto& x, const auto& y)
        {
            for (size_t i = 0; i < x.size() && text.empty(); ++i)
                if (! (x[i] == y[i]))
                    text = std::string (name) + "[" + std::to_string (i) + "]";
        };
        // Gives both values, as in "global setting[42] is 1 in the instrument, 0 in the editor".
        const auto bytes = [&] (const char* name, const auto& x, const auto& y)
        {
            for (size_t i = 0; i < x.size() && text.empty(); ++i)
                if (x[i] != y[i])
                    text = std::string (name) + "[" + std::to_string (i) + "] is " + std::to_string ((int) x[i])
                           + " in the instrument, " + std::to_string ((int) y[i]) + " in the editor";
        };
        // Looks for the byte only in records that == calls unequal. If their bytes all match, the
        // text stays empty and the search goes on, down to the comparison of the whole images at
        // the end.
        const auto recordBytes = [&] (const char* name, const auto& x, const auto& y)
        {
            for (size_t i = 0; i < x.size() && text.empty(); ++i)
                if (! (x[i] == y[i]))
                    for (size_t b = 0; b < x[i].bytes.size() && text.empty(); ++b)
                        if (x[i].bytes[b] != y[i].bytes[b])
                            text = std::string (name) + "[" + std::to_string (i) + "] byte " + std::to_string (b)
                                   + " is " + std::to_string ((int) x[i].bytes[b]) + " in the instrument, "
                                   + std::to_string ((int) y[i].bytes[b]) + " in the editor";
        };

        records ("model settings", memory.modelSettings, image.modelSettings);
        records ("vibrato/chorus preset", memory.vibratoChorusPresets, image.vibratoChorusPresets);
        recordBytes ("rotary/amp preset", memory.rotaryAmpPresets, image.rotaryAmpPresets);
        recordBytes ("reverb preset", memory.reverbPresets, image.reverbPresets);
        // The category becomes part of the name. The temporary string lives until the call has
        // returned, which is long enough for its c_str().
        for (size_t c = 0; c < memory.effectPresets.size(); ++c)
            recordBytes (("effect category " + std::to_string (c) + " preset").c_str(),
                         memory.effectPresets[c],
                         image.effectPresets[c]);
        bytes ("global setting", memory.globalSettings.bytes, image.globalSettings.bytes);
        bytes ("extended setting", memory.extendedSettings.bytes, image.extendedSettings.bytes);
        records ("contact map", memory.contactMaps, image.contactMaps);

        const auto names = [&] (const char* name, const juce::StringArray& x, const juce::StringArray& y)
        {
            if (text.empty() && x != y)
                text = std::string (name) + " names: \"" + x.joinIntoString ("|").toStdString()
                       + "\" in the instrument, \"" + y.joinIntoString ("|").toStdString() + "\" in the editor";
        };
        names ("vibrato/chorus", memory.vibratoChorusNames, image.vibratoChorusNames);
        names ("rotary/amp", memory.rotaryAmpNames, image.rotaryAmpNames);
        names ("reverb", memory.reverbNames, image.reverbNames);
        for (size_t c = 0; c < memory.effectNames.size(); ++c)
            names (("effect " + std::to_string (c)).c_str(), memory.effectNames[c], image.effectNames[c]);
        names ("contact map", memory.contactMapNames, image.contactMapNames);
        names ("organ model", memory.organModelNames, image.organModelNames);

        // An empty result means "equal" to the callers, so a difference in a field not listed
        // above must still produce some text.
        if (text.empty() && ! (memory == image))
            text = "(another field)";

        return text;
    }

    // Names a record for a report, such as: reverb 3 "Hall". Model settings are named by their
    // model number alone, and the slot is not read for them.
    std::string recordName (const StorableRecord& r, const DeviceImage& image)
    {
        if (r.modelSettings)
            return "model settings " + std::to_string (r.model);

        // Indexed by the value of the slot's kind, so a kind added or moved in that enumeration
        // needs the same change here.
        static const char* const kinds[] {
            "vibrato/chorus", "ring mod", "overdrive",  "phaser/flanger", "wah",
            "tremolo",        "delay",    "rotary/amp", "reverb",         "contact map"
        };
        // The names are looked up in a copy, which leaves the caller's const image alone.
        auto copy = image;
        const auto name = presetNamesOf (copy, r.slot.kind)[nameIndexOf (r.slot)];
        return std::string (kinds[(int) r.slot.kind]) + " " + std::to_string (r.slot.preset) + " \""
               + name.toStdString() + "\"";
    }

    std::string listOf (const std::vector<StorableRecord>& records, const DeviceImage& image)
    {
        // The opening brace counts as one character, so a size above 1 means that a record is
        // already in the list and a comma is due. No records give "{}".
        std::string text = "{";
        for (const auto& r : records)
            text += (text.size() > 1 ? ", " : "") + recordName (r, image);
        return text + "}";
    }

    /** What a control shows, as a player reads it; empty for a component that shows nothing of its own. */
    std::string shownBy (juce::Component& c, bool& descend)
    {
        // Tells the caller whether to compare the children as well. It becomes true only for a
        // component that none of the cases below recognises; the others are compared by their text
        // alone.
        descend = false;

        // Comes first, so two hidden components match whatever they hold, and their children are
        // not visited.
        if (! c.isVisible())
            return "hidden";

        // The text, not the raw value, is compared: two values that read the same to the player
        // count as equal.
        if (auto* slider = dynamic_cast<juce::Slider*> (&c))
            return slider->getTextFromValue (slider->getValue()).toStdString();

        // Both id and text are given, since the same entry can be selected under a different name
        // after a rename.
        if (auto* box = dynamic_cast<juce::ComboBox*> (&c))
            return "#" + std::to_string (box->getSelectedId()) + " " + box->getText().toStdString();

        if (auto* map = dynamic_cast<ContactMap*> (&c))
        {
            std::string keys;
            for (int k = 0; k < ContactMapPreset::numKeys; ++k)
                keys += map->getKeyText (k).toStdString() + " ";
            return "key " + std::to_string (map->getSelectedKey()) + ": " + keys;
        }

        if (auto* order = dynamic_cast<ContactOrder*> (&c))
        {
            std::string digits;
            for (int i = 0; i < ContactKey::size; ++i)
                digits += std::to_string ((int) order->getDigit (i));
            return digits;
        }

        if (auto* grid = dynamic_cast<MicGrid*> (&c))
        {
            // The grid keeps a marker off the cabinet: a place the record puts on it leaves the
            // marker where it was before, so where a marker stands depends on the grid's past,
            // which the shadow does not share. The record's places show in the distance and angle
            // fields, which are compared.
            return grid->isCabinetShifted() ? "shifted" : "";
        }

        // The toggle state alone counts; a difference in the button's caption is not noticed here.
        if (auto* button = dynamic_cast<juce::Button*> (&c))
            return button->getToggleState() ? "on" : "off";

        // What arrives here is a label or a plain container. The label switches this off again, so
        // its text stands for it; a container returns an empty text and is judged by its children.
        descend = true;

        if (auto* label = dynamic_cast<juce::Label*> (&c))
        {
            descend = false;
            return "\"" + label->getText().toStdString() + "\"";
        }

        return {};
    }

    // Both ends are included, which is why callers pass a count less one.
    int between (std::mt19937& random, int low, int high)
    {
        return std::uniform_int_distribution<int> (low, high) (random);
    }

    /** The settings a player's instrument announces, each with the number of its values. */
    // Settings 21, 33 and 34 choose a model or an effect that no page follows until it refreshes.
    const std::pair<int, int> reportedSettings[] { { 32, 2 },  { 42, 2 },  { 43, 2 }, { 45, 2 }, { 38, 20 },
                                                   { 41, 10 }, { 46, 30 }, { 21, 6 }, { 33, 6 }, { 34, 20 } };
} // namespace

//==============================================================================
struct ModelRun::Answerer : private juce::Timer
{
    // Looks for an open dialog or box every 10 ms. JUCE calls timers from the message loop, so the
    // callbacks arrive in the middle of a step or a wait, whenever that runs the loop.
    explicit Answerer (ModelRun& r)
        : run (r)
    {
        startTimer (10);
    }

    // Stopped before the members are destroyed, so that no callback finds them, or the run, half
    // gone.
    ~Answerer() override { stopTimer(); }

    void timerCallback() override
    {
        auto& dialog = run.editor->getPresets().getStoreDialog();

        // The store dialog takes precedence: while it is open the callback returns here and no
        // message box is answered.
        if (dialog.isCurrentlyModal() && dialog.isShowing())
        {
            if (! dialogClicked)
            {
                // Set before the click, because click pumps for a moment and a tick arriving in
                // that time would press the button again. It is cleared once a tick finds the
                // dialog closed, ready for the next opening.
                dialogClicked = true;
                run.click (dialog.storeConfirmButton);
            }
            return;
        }

        dialogClicked = false;
        auto* box = run.editor->getMessageBoxes().getCurrentMessageBox();

        // A box pressed once is on its way out.
        if (box == nullptr || ! box->isShowing() || box == pressed)
            return;

        // The captions are tried in order, and the first one the box has is pressed. A box with
        // none of them stays open, and check then reports it as a broken promise when its wait
        // runs out.
        for (const auto& text : buttons)
        {
            if (auto* button = msgbox_test::buttonWithText (*box, text))
            {
                // Read before the button is pressed, while the box is still there. Line breaks
                // become spaces and characters outside the list are dropped, so the step's
                // description stays on one line.
                const auto message = msgbox_test::messageOf (*box).replace ("\n", " ");
                seen +=
                    "["
                    + message.trim()
                          .retainCharacters (
                              "\x20\x21\x22\x27(),-.0123456789:;?ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")
                          .toStdString()
                    + " -> " + text.toStdString() + "] ";
                // triggerClick only posts the click, so the next ticks may still find this box
                // showing and must not press it twice.
                pressed = box;
                button->triggerClick();
                return;
            }
        }
    }

    ModelRun& run;
    // Captions in order of preference. While the list is empty no message box is answered.
    std::vector<juce::String> buttons;
    // The boxes answered in the current step, as "[message -> button] " one after the other; take
    // empties it before the step and copies it to lastBoxes afterwards.
    std::string seen;
    bool dialogClicked = false;
    // Becomes null when the box is deleted, so a later box that happens to get the same address is
    // not mistaken for this one.
    juce::Component::SafePointer<juce::Component> pressed;
};

//==============================================================================
XErrorsHandled::XErrorsHandled() { msgbox_test::useTheApplicationsXErrorHandling(); }

// Prepares the tested editor and then builds the shadow pair, which talks over ports of its own,
// so its traffic stays apart. Both instruments get the same first custom presets before anything
// connects in start.
ModelRun::ModelRun()
{
    answerer = std::make_unique<Answerer> (*this);
    backupFolder.getFile().createDirectory();
    // nextFile is read when the editor asks for a file, not now, so a step must set it before it
    // triggers the question. The preset chooser below returns an empty File.
    editor->getBackups().chooseFile = [this] (const PresetFileRequest&) { return nextFile; };
    editor->getPresets().chooseFile = [] (const PresetFileRequest&) { return juce::File(); };

    // The player starts on the first custom preset of every page.
    instrument->editMemory (chooseFirstCustomPresets);

    shadowInstrument = std::make_unique<SimulatedInstrument> (shadowPorts);
    shadowInstrument->editMemory (chooseFirstCustomPresets);
    shadow = std::make_unique<MainComponent> (shadowPorts);
}

// The answerer goes first, since its timer reaches into the run and the editor. The shadow editor
// goes before the instrument it is connected to.
ModelRun::~ModelRun()
{
    answerer = nullptr;
    shadow = nullptr;
    shadowInstrument = nullptr;
    backupFolder.getFile().deleteRecursively();
}

// Must succeed before the first take or check: those need a connected editor and, for the pages, a
// connected shadow. False if either link or the final settling fails.
bool ModelRun::start()
{
    // Waits for the focus but goes on without it after 3 seconds; chooseInList asks for it again
    // when it needs it.
    window->toFront (true);
    test::runUntil ([this] { return window->getPeer() != nullptr && window->getPeer()->isFocused(); }, 3000);

    shadow->getHeader().connectButton.triggerClick();
    if (! test::runUntil ([this] { return shadow->getLinkState().connected; }, 8000))
        return false;

    // Asks for every page of the shadow once, so that a counterpart exists for whichever page the
    // tested editor comes to show.
    for (int p = 0; p < MainComponent::numPages; ++p)
        shadow->getPage (p);

    if (! connect())
        return false;

    return waitUntilQuiet();
}

// Handed to the window's peer, the way the system delivers a key, so JUCE's own focus rules decide
// which component receives it. The window must have a peer by then.
void ModelRun::press (const juce::KeyPress& k)
{
    window->getPeer()->handleKeyPress (k);
    test::pump (10);
}

void ModelRun::click (juce::Component& c, juce::Point<float> local)
{
    mouse (c, local, juce::ModifierKeys::leftButtonModifier);
    mouse (c, local, 0);
    test::pump (10);
}

// Presses at the first point, moves through the others and releases at the last, so the path must
// not be empty. halfWay runs with the button still down, after the leg that ends at index size /
// 2: with 5 points that is the third point, with 2 points the last. A path of a single point never
// calls it.
void ModelRun::drag (juce::Component& c,
                     const std::vector<juce::Point<float>>& path,
                     const std::function<void()>& halfWay)
{
    const auto left = juce::ModifierKeys::leftButtonModifier;
    auto at = path.front();
    mouse (c, at, left);
    test::pump (5);

    for (size_t i = 1; i < path.size(); ++i)
    {
        const auto from = at;

        // Each leg is made of four moves, so the component sees a drag and not a jump: from x = 0
        // to x = 40 the mouse passes 10, 20, 30 and 40.
        for (int s = 1; s <= 4; ++s)
        {
            mouse (c, from + (path[i] - from) * ((float) s / 4.0f), left);
            test::pump (2);
        }

        at = path[i];

        if (i == path.size() / 2 && halfWay != nullptr)
            halfWay();
    }

    mouse (c, at, 0);
    // JUCE keeps the modifiers in one static value; left as it was, later code could still see the
    // button held.
    juce::ModifierKeys::currentModifiers = {};
    test::pump (10);
}

// itemIndex is the place in the open list, counted from 0, not the item's id in the box. An index
// past the end uses up the three tries and returns false.
bool ModelRun::chooseInList (juce::ComboBox& box, int itemIndex)
{
    // An open list closes at once while the application has no focus, which a loaded X server
    // may hand over late: a list that closed before its item was clicked is opened again.
    for (int tries = 0; tries < 3; ++tries)
    {
        if (! window->getPeer()->isFocused())
        {
            window->toFront (true);
            test::runUntil ([&] { return window->getPeer()->isFocused(); }, 2000);
        }

        click (box);

        if (! test::runUntil ([&] { return box.isPopupActive(); }, 1000))
            continue;

        // Looked up again inside the wait below, since the list's window may appear, gain its peer
        // or fill with items a little later than the box reports its popup as active.
        auto* list = test::openListWindow (window.get());
        if (! test::runUntil (
                [&]
                {
                    return (list = test::openListWindow (window.get())) != nullptr && list->getPeer() != nullptr
                           && (int) test::itemsOfList (*list).size() > itemIndex;
                },
                1000))
        {
            juce::PopupMenu::dismissAllActiveMenus();
            continue;
        }

        const auto items = test::itemsOfList (*list);
        const auto* item = items[(size_t) itemIndex];
        const auto centre = list->getLocalArea (item, item->getLocalBounds()).getCentre().toFloat();
        // The list deletes itself when it closes, which can happen during the pumping between the
        // mouse events; the loop then stops instead of using a dead window.
        const juce::Component::SafePointer<juce::Component> shown (list);

        // A move without a button, so that the item under the mouse is highlighted, then the
        // press, then the release.
        for (const int buttons : { 0, (int) juce::ModifierKeys::leftButtonModifier, 0 })
        {
            // The event times keep rising across tries and lists, so two clicks do not fall on the
            // same moment.
            clock += 300;
            if (shown == nullptr || shown->getPeer() == nullptr)
                break;
            test::mouseThroughPeer (*shown, centre, juce::ModifierKeys (buttons), clock);
            test::pump (20);
        }

        juce::ModifierKeys::currentModifiers = {};
        if (test::runUntil ([&] { return ! box.isPopupActive(); }, 2000))
            return true;
    }

    // After three failed tries no list may stay open, because waitUntilQuiet would count it as
    // unfinished business.
    juce::PopupMenu::dismissAllActiveMenus();
    return false;
}

// Quiet means that nothing is left to answer and the link is up: no modal component, box, store
// dialog or open list, and no reconnection under way. False if that has not come about within the
// time.
bool ModelRun::waitUntilQuiet (int timeoutMs)
{
    return test::runUntil (
        [this]
        {
            auto& dialog = editor->getPresets().getStoreDialog();
            return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0
                   && editor->getMessageBoxes().getCurrentMessageBox() == nullptr && ! dialog.isCurrentlyModal()
                   && test::openListWindow (window.get()) == nullptr && editor->getLinkState().connected
                   && ! editor->getAutoReconnect().isReconnecting();
        },
        timeoutMs);
}

// For use inside a step: take empties the list before each one, so the answers have to be given
// before the action that opens the box.
void ModelRun::answerBoxesWith (std::vector<juce::String> buttons) { answerer->buttons = std::move (buttons); }

bool ModelRun::comparing() const { return editor->isComparing(); }
bool ModelRun::connected() const { return editor->getLinkState().connected; }
int ModelRun::page() const { return editor->getPageIndex(); }

// Visits each child before that child's own children, and never the root itself. The loop runs
// over JUCE's live list of children, so visit must not add or remove any.
void ModelRun::collect (juce::Component& root, const std::function<void (juce::Component&)>& visit)
{
    for (auto* child : root.getChildren())
    {
        visit (*child);
        collect (*child, visit);
    }
}

juce::String ModelRun::captionOf (juce::Component& control)
{
    return captionIn (editor->getPage (editor->getPageIndex()), control);
}

// Finds the words a player would call the control by: the nearest label to its left on the same
// line. For a control at x = 200 with labels ending at 190 and 120 the distances are 10 and 80,
// and the first wins. Without a match it is "the bar" or "the box".
juce::String ModelRun::captionIn (juce::Component& shown, juce::Component& control)
{
    const auto area = shown.getLocalArea (&control, control.getLocalBounds());
    juce::Label* best = nullptr;
    int bestDistance = 1 << 20;

    collect (shown,
             [&] (juce::Component& c)
             {
                 // Sliders and combo boxes show their value in a label of their own, which is no
                 // caption and is passed over.
                 auto* label = dynamic_cast<juce::Label*> (&c);
                 if (label == nullptr || ! label->isVisible() || label->getText().trim().isEmpty()
                     || dynamic_cast<juce::Slider*> (label->getParentComponent()) != nullptr
                     || dynamic_cast<juce::ComboBox*> (label->getParentComponent()) != nullptr)
                     return;

                 const auto at = shown.getLocalArea (label, label->getLocalBounds());
                 const auto distance = area.getX() - at.getRight();
                 // On the same line means centres at most 10 pixels apart. The label may reach up
                 // to 4 pixels into the control, so one that just touches its edge still counts.
                 if (std::abs (at.getCentreY() - area.getCentreY()) <= 10 && distance >= -4 && distance < bestDistance)
                 {
                     best = label;
                     bestDistance = distance;
                 }
             });

    return best != nullptr
               ? best->getText().trim()
               : juce::String ("the ") + (dynamic_cast<juce::Slider*> (&control) != nullptr ? "bar" : "box");
}

juce::File ModelRun::backupFile (int index) const
{
    return backupFolder.getFile().getChildFile ("Backup " + juce::String (index) + ".syx");
}

// Copies one preset over preset 0 or 1 of the same sort, directly in the instrument's memory, and
// returns which record changed so that the caller can send it, as playerReport does. Since the
// contents come from an existing record, no invented bytes get in.
ModelRun::SilentChange ModelRun::changeInstrumentSilently (std::mt19937& random)
{
    using Kind = SimulatedInstrument::RecordKind;
    const auto choice = between (random, 0, 3);
    const auto to = between (random, 0, 1);
    SilentChange change;
    change.a2 = to;

    instrument->editMemory (
        [&] (DeviceImage& m)
        {
            const auto copy = [&] (auto& records, const char* name)
            {
                // May draw the target itself, in which case the record stays as it was and the
                // text reads, for example, "reverb 1 := 1".
                const auto from = between (random, 0, (int) records.size() - 1);
                records[(size_t) to] = records[(size_t) from];
                change.text = std::string (name) + " " + std::to_string (to) + " := " + std::to_string (from);
            };

            switch (choice)
            {
                case 0:
                    change.kind = Kind::reverb;
                    copy (m.reverbPresets, "reverb");
                    break;
                case 1:
                    change.kind = Kind::vibratoChorus;
                    copy (m.vibratoChorusPresets, "vibrato/chorus");
                    break;
                case 2:
                    change.kind = Kind::rotaryAmp;
                    copy (m.rotaryAmpPresets, "rotary/amp");
                    break;
                default:
                {
                    // Only the category's own bytes: the rest of the record is never on the wire.
                    change.kind = Kind::effect;
                    // The category, set for effects alone; a2 holds the target preset in all four
                    // cases.
                    change.a1 = between (random, 0, DeviceCounts::effectCategories - 1);
                    auto& records = m.effectPresets[(size_t) change.a1];
                    const auto from = between (random, 0, (int) records.size() - 1);
                    for (int b = 0; b < DeviceCounts::effectRecordLength[(size_t) change.a1]; ++b)
                        records[(size_t) to].bytes[(size_t) b] = records[(size_t) from].bytes[(size_t) b];
                    // The instrument's own change of its current preset is its AMOUNT and RATE too.
                    followEffectAmountRate (m, CommandCode::EffectPresetWrite, change.a1, to);
                    change.text = "effect category " + std::to_string (change.a1) + " preset " + std::to_string (to)
                                  + " := " + std::to_string (from);
                    break;
                }
            }
        });

    return change;
}

// Out of five equal chances, two change a single setting, one changes the effect globals and two
// send a whole record. Each branch waits up to a second for the editor to follow but ignores the
// result: if the editor did not, the check after the step reports it.
std::string ModelRun::playerReport (std::mt19937& random)
{
    const auto& image = editor->getDeviceImage();
    const auto choice = between (random, 0, 4);

    if (choice <= 1)
    {
        // The second number is a count of values, so { 38, 20 } leads to a value from 0 to 19 for
        // setting 38.
        const auto [index, count] = reportedSettings[between (random, 0, (int) std::size (reportedSettings) - 1)];
        const auto value = (uint8_t) between (random, 0, count - 1);
        instrument->playerChangeGlobal (index, value);
        instrument->waitUntilIdle();
        // image is a reference to the editor's live image, so each poll sees what has arrived by
        // then.
        test::runUntil ([&] { return image.globalSettings[index] == value; }, 1000);
        return "instrument: setting " + std::to_string (index) + " = " + std::to_string ((int) value);
    }

    if (choice == 2)
    {
        // Filled from the instrument's present settings first, because the block is sent as a
        // whole: the entries not drawn below must keep their values.
        std::array<uint8_t, WireSize::effectGlobals> values {};
        const auto memory = instrument->getMemory();
        for (int i = 0; i < WireSize::effectGlobals; ++i)
            values[(size_t) i] = memory.globalSettings[WireSize::effectGlobalsFirstIndex + i];
        values[1] = (uint8_t) between (random, 0, DeviceCounts::effectCategories - 1);
        values[2] = (uint8_t) between (random, 0, DeviceCounts::effectPresetsPerCategory - 1);
        values[3] = (uint8_t) between (random, 0, 127);
        values[4] = (uint8_t) between (random, 0, 127);
        instrument->playerChangeEffectGlobals (values);
        instrument->waitUntilIdle();
        test::runUntil (
            [&]
            {
                for (int i = 0; i < WireSize::effectGlobals; ++i)
                    if (image.globalSettings[WireSize::effectGlobalsFirstIndex + i] != values[(size_t) i])
                        return false;
                return true;
            },
            1000);
        return "instrument: effect category " + std::to_string (values[1]) + " preset " + std::to_string (values[2])
               + " amount " + std::to_string (values[3]) + " rate " + std::to_string (values[4]);
    }

    // A record changed on the instrument and sent.
    const auto change = changeInstrumentSilently (random);
    instrument->playerSendRecord (change.kind, change.a1, change.a2);
    const auto text = change.text;
    instrument->waitUntilIdle();
    test::runUntil ([&] { return firstDifference (instrument->getMemory(), image).empty(); }, 1000);
    return "instrument sends " + text;
}

//==============================================================================
std::string ModelRun::take (const Step& step)
{
    // The step holds an index into stepKinds, so steps recorded in one run keep their meaning in
    // the next only while that list keeps its order.
    const auto& kind = stepKinds()[(size_t) step.kind];

    // An empty text tells takeAndCheck that nothing was done. This matters in a shrunk list, where
    // the step that made this one possible may be gone.
    if (! kind.applies (*this))
        return {};

    // Each step has a generator of its own, so it draws the same numbers whichever steps before it
    // were removed. Shrinking depends on that.
    std::mt19937 random (step.seed);
    answerer->buttons = {};
    answerer->seen.clear();
    auto text = kind.run (*this, random);
    lastBoxes = answerer->seen;
    return text;
}

// Lets the editor settle before comparing, since an open box or a broken link would make the
// comparisons meaningless. An editor that does not settle within 20 seconds is itself a broken
// promise.
std::optional<Broken> ModelRun::check()
{
    if (! waitUntilQuiet (20000))
    {
        std::string what = "the editor did not settle:";
        if (auto* box = editor->getMessageBoxes().getCurrentMessageBox())
            what += " a box is open: \"" + msgbox_test::messageOf (*box).trim().toStdString() + "\"";
        if (! connected())
            what += " not connected";
        if (editor->getPresets().getStoreDialog().isCurrentlyModal())
            what += " the store dialog is open";
        // Closes what is still open, after its text was taken for the report.
        juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
        juce::PopupMenu::dismissAllActiveMenus();
        // The first word is the name of the promise, by which shrink recognises the same failure;
        // the second part is for the reader.
        return Broken { connected() ? "box" : "link", what };
    }

    // The frames on their way are applied and the editor's handling of those it received runs;
    // the promises are checked again until they hold or the time is up.
    std::optional<Broken> broken;
    test::runUntil (
        [&]
        {
            instrument->waitUntilIdle();
            // Overwritten at each try, so a difference that passes within the 1.5 seconds is
            // forgotten and the last try is what counts.
            broken = checkOnce();
            return ! broken.has_value();
        },
        1500);
    return broken;
}

// The order matters: the page check takes the editor's image as the truth, which is justified only
// once that image has matched the instrument's memory.
std::optional<Broken> ModelRun::checkOnce()
{
    auto memory = instrument->getMemory();
    const auto& image = editor->getDeviceImage();

    // These two settings are left out of the comparison by giving both sides the editor's value.
    // memory is a local copy, so the instrument does not change.
    for (int copy : { ModelSettingsPage::modelGroupCopyIndex, ModelSettingsPage::modelNumberCopyIndex })
        memory.globalSettings[copy] = image.globalSettings[copy];

    if (const auto difference = firstDifference (memory, image); ! difference.empty())
        return Broken { "memory", difference };

    if (auto broken = checkUnstored())
        return broken;

    return checkPages();
}

// Works out the unstored records twice, from the instrument's stored presets against its memory
// and from the editor's references against its image. The two lists must match in order too; then
// the mark on the Store button must fit the instrument's list.
std::optional<Broken> ModelRun::checkUnstored()
{
    StoredReferences inInstrument;
    inInstrument.takeAll (instrument->getStoredPresets());
    const auto memory = instrument->getMemory();
    const auto instrumentDiffers = inInstrument.allDiffering (memory);
    const auto editorMarks = editor->getReferences().allDiffering (editor->getDeviceImage());

    if (instrumentDiffers != editorMarks)
        return Broken { "unstored",
                        "the editor marks " + listOf (editorMarks, editor->getDeviceImage())
                            + " as unstored; in the instrument " + listOf (instrumentDiffers, memory)
                            + " differ from what is stored" };

    // A page without a record gives an invalid one here, and for it the mark must be dark.
    const auto shown = editor->shownRecord();
    const bool shouldBeLit =
        shown.isValid()
        && std::find (instrumentDiffers.begin(), instrumentDiffers.end(), shown) != instrumentDiffers.end();

    // Inside this branch the mark is the opposite of what it should be, hence "dark" when it
    // should be lit.
    if (editor->getUnstoredMark().isVisible() != shouldBeLit)
        return Broken { "unstored",
                        std::string ("the Store button's mark is ") + (shouldBeLit ? "dark" : "lit") + " on "
                            + (shown.isValid() ? recordName (shown, memory) : "a page without a record")
                            + " (in the instrument " + listOf (instrumentDiffers, memory) + " differ)" };

    return {};
}

void ModelRun::showTheChoicesPagesKeep()
{
    // A model or an effect that the instrument chose by itself (settings 20 and 21, 33 and 34)
    // is shown at the next refresh of its page, not at once: until then the page keeps showing
    // its own choice, which the shadow's refresh is to show too.
    auto& image = shadow->getDeviceImage();
    auto& globals = image.globalSettings;

    if (editor->isPageBuilt (modelSettingsPage))
    {
        const auto id =
            dynamic_cast<ModelSettingsPage&> (editor->getPage (modelSettingsPage)).modelSelector.getSelectedId();

        // A combo box with nothing selected has id 0; the settings copied from the editor's image
        // then stand.
        if (id > 0)
        {
            // The selector's id is 1 + 16 * group + number: id 35 gives 34, which is group 2 and
            // number 2.
            globals[ModelSettingsPage::modelGroupIndex] = (uint8_t) ((id - 1) >> 4);
            globals[ModelSettingsPage::modelNumberIndex] = (uint8_t) ((id - 1) & 0x0F);
        }
    }

    if (editor->isPageBuilt (effectsPage))
    {
        const auto category = editor->getSelection().currentEffectCategory;

        // The category is used as an index just below, so a value outside the range leaves the
        // settings alone.
        if (category >= 0 && category < DeviceCounts::effectCategories)
        {
            globals[EffectAmountRate::categorySetting] = (uint8_t) category;
            globals[EffectAmountRate::presetSetting] =
                (uint8_t) editor->getSelection().currentEffectPreset[(size_t) category];
            EffectAmountRate::settingsFollowRecord (image);
        }
    }
}

// Gives the shadow the editor's image and selection, refreshes it, and walks both component trees
// side by side. A page that missed an update then shows something else than its freshly refreshed
// twin.
std::optional<Broken> ModelRun::checkPages()
{
    // The shadow's effect category stays its own: it names the panel the shadow shows, which the
    // refresh hides when it shows the image's category.
    auto selection = editor->getSelection();
    selection.currentEffectCategory = shadow->getSelection().currentEffectCategory;
    shadow->getDeviceImage() = editor->getDeviceImage();
    shadow->getSelection() = selection;
    // Has to stand between the copying of the image, which would overwrite these settings, and the
    // refresh, which reads them.
    showTheChoicesPagesKeep();
    shadow->refreshAllPages();

    if (editor->isPageBuilt (contactMapPage))
    {
        // The selected key is a choice made in the control and not part of the image, so it is
        // carried over by hand. A negative key means there is no selection to carry.
        const auto key =
            dynamic_cast<ContactMapPage&> (editor->getPage (contactMapPage)).getContactMap().getSelectedKey();
        auto& map = dynamic_cast<ContactMapPage&> (shadow->getPage (contactMapPage)).getContactMap();
        if (key >= 0 && map.getSelectedKey() != key)
            map.selectKey (key);
    }

    for (int p = 0; p < MainComponent::numPages; ++p)
    {
        // A page not yet built in the tested editor shows nothing to the player, and it is
        // skipped.
        if (! editor->isPageBuilt (p))
            continue;

        std::string problem;
        // A std::function and not auto, because the lambda calls itself for the children. The path
        // collects child indices: "/2/0" is the first child of the page's third child.
        const std::function<void (juce::Component&, juce::Component&, const std::string&)> compare =
            [&] (juce::Component& mine, juce::Component& expected, const std::string& path)
        {
            if (! problem.empty())
                return;

            // Checked before the walk, which takes the children of both sides by the same index
            // and needs one on each.
            if (mine.getNumChildComponents() != expected.getNumChildComponents())
            {
                problem = path + " has " + std::to_string (mine.getNumChildComponents()) + " parts, not "
                          + std::to_string (expected.getNumChildComponents());
                return;
            }

            for (int i = 0; i < mine.getNumChildComponents() && problem.empty(); ++i)
            {
                auto& a = *mine.getChildComponent (i);
                auto& b = *expected.getChildComponent (i);
                bool descendA = false, descendB = false;
                const auto shownA = shownBy (a, descendA);
                const auto shownB = shownBy (b, descendB);

                if (shownA != shownB)
                {
                    // The type's name identifies most components; a slider or combo box is better
                    // known by its caption on the page.
                    auto name = juce::String (typeid (a).name());
                    if (dynamic_cast<juce::Slider*> (&a) || dynamic_cast<juce::ComboBox*> (&a))
                        name = captionIn (editor->getPage (p), a);
                    problem = name.toStdString() + " (" + path + "/" + std::to_string (i) + ") shows " + shownA
                              + ", the image says " + shownB;
                }
                else if (descendA && descendB)
                    compare (a, b, path + "/" + std::to_string (i));
            }
        };

        compare (editor->getPage (p), shadow->getPage (p), "");

        if (! problem.empty())
            return Broken { "page", std::string (pageNames[p]) + " page: " + problem };
    }

    return {};
}

//==============================================================================

namespace
{
    /** Takes the step and checks the promises after it; true when one broke. A step that found
    nothing to do is not kept. */
    bool takeAndCheck (ModelRun& run, const Step& step, Outcome& outcome)
    {
        auto text = run.take (step);

        if (text.empty())
            return false;

        // The step is recorded before the check, so that a failing one is the last in the list and
        // failedAt points to it.
        outcome.steps.push_back (step);
        outcome.descriptions.push_back (text + (run.lastBoxes.empty() ? "" : "  " + run.lastBoxes));

        if (auto broken = run.check())
        {
            outcome.broken = broken;
            outcome.failedAt = (int) outcome.steps.size() - 1;
            return true;
        }

        return false;
    }
} // namespace

// deadlineMs is a point in time on JUCE's millisecond counter, not a duration. When it passes, the
// outcome comes back without a broken promise, which shrink takes as "does not fail".
Outcome replay (const std::vector<Step>& steps, double deadlineMs)
{
    Outcome outcome;
    ModelRun run;

    if (! run.start())
    {
        outcome.started = false;
        return outcome;
    }

    for (const auto& step : steps)
    {
        if (juce::Time::getMillisecondCounterHiRes() > deadlineMs)
            break;

        if (takeAndCheck (run, step, outcome))
            break;
    }

    return outcome;
}

// One generator, started from the seed, draws both the kind and the seed of each step. count
// limits the draws, including those whose step found nothing to do, and the seconds include the
// time taken to connect.
Outcome runSeed (uint32_t seed, int count, double seconds, const std::vector<std::string>& disabled)
{
    Outcome outcome;
    ModelRun run;
    std::mt19937 random (seed);
    const auto end = juce::Time::getMillisecondCounterHiRes() + seconds * 1000.0;

    if (! run.start())
    {
        outcome.started = false;
        return outcome;
    }

    // Checked once before any step, so that a fault present from the beginning is not blamed on
    // the first step. Such an outcome has a broken promise but no steps.
    if (auto broken = run.check())
    {
        outcome.broken = broken;
        return outcome;
    }

    const auto& kinds = stepKinds();

    for (int i = 0; i < count && juce::Time::getMillisecondCounterHiRes() < end; ++i)
    {
        // Drawn among the kinds that apply now, by weight.
        std::vector<int> weights;
        for (const auto& kind : kinds)
        {
            // A kind that is disabled or does not apply gets weight 0 instead of being left out,
            // so the drawn index still fits stepKinds. At least one weight must be above 0 for the
            // draw to be defined.
            const bool off = std::find (disabled.begin(), disabled.end(), kind.name) != disabled.end();
            weights.push_back (off || ! kind.applies (run) ? 0 : kind.weight);
        }

        // Values in braces are evaluated from left to right, so the kind is drawn before the
        // step's seed; swapping them would change what every seed leads to.
        const Step step { std::discrete_distribution<int> (weights.begin(), weights.end()) (random),
                          (uint32_t) random() };
        if (takeAndCheck (run, step, outcome))
            break;
    }

    return outcome;
}

// Expects an outcome with a broken promise, since its name is what the shorter runs are measured
// against. If no shorter list breaks the same promise in time, the given outcome is returned.
Outcome shrink (const Outcome& failing, double seconds)
{
    const auto end = juce::Time::getMillisecondCounterHiRes() + seconds * 1000.0;
    const auto same = [&] (const Outcome& o)
    { return o.broken.has_value() && o.broken->invariant == failing.broken->invariant; };
    auto best = failing;

    // Delta debugging: remove chunks, from halves down to single steps, keeping any removal after
    // which the same promise still breaks; bounded in time, so the result may not be minimal.
    for (size_t chunks = 2; best.steps.size() > 1 && juce::Time::getMillisecondCounterHiRes() < end;)
    {
        const auto size = best.steps.size();
        // Rounded up, so the chunks cover the whole list: 10 steps in 4 chunks make chunks of 3,
        // beginning at 0, 3 and 6.
        const auto chunk = std::max<size_t> (1, (size + chunks - 1) / chunks);
        bool reduced = false;

        // The step that broke a promise stays; chunks before it go, the latest first.
        for (size_t start = 0; start + 1 < size && juce::Time::getMillisecondCounterHiRes() < end; start += chunk)
        {
            std::vector<Step> candidate;
            for (size_t i = 0; i < size; ++i)
                if (i < start || i >= std::min (start + chunk, size - 1))
                    candidate.push_back (best.steps[i]);

            if (candidate.size() == size)
                continue;

            auto outcome = replay (candidate, end);
            if (same (outcome))
            {
                // The replay's own outcome is kept, not the candidate, so steps that found nothing
                // to do are gone from the list as well.
                best = outcome;
                best.steps.resize ((size_t) best.failedAt + 1);
                best.descriptions.resize ((size_t) best.failedAt + 1);
                reduced = true;
                break;
            }
        }

        // After a success the chunks stay about as large. After a full round without one they get
        // finer, for 10 steps from 2 to 4, 8 and 10 chunks, which is 5, 3, 2 and 1 steps each.
        // When not even a single step could be removed, the search is over.
        if (reduced)
            chunks = std::max<size_t> (2, chunks - 1);
        else if (chunk == 1)
            break;
        else
            chunks = std::min (chunks * 2, best.steps.size());
    }

    return best;
}

// Lists the steps numbered from 1, each with the boxes answered in it, and ends with the broken
// promise if there is one. The seed in the first line is what runSeed needs to draw the run again.
std::string report (uint32_t seed, const Outcome& outcome)
{
    std::string text = "seed " + std::to_string (seed) + ", " + std::to_string (outcome.steps.size()) + " steps:\n";

    for (size_t i = 0; i < outcome.descriptions.size(); ++i)
        text += "  " + std::to_string (i + 1) + ". " + outcome.descriptions[i] + "\n";

    if (outcome.broken.has_value())
        text += "broke " + outcome.broken->invariant + ": " + outcome.broken->detail + "\n";

    return text;
}
} // namespace model_test
