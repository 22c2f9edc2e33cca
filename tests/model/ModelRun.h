#pragma once

// One run of the model-based test: the editor in the application's window with the simulated
// instrument on its own thread behind the virtual ports, a table of the steps a player takes
// (each through the window: mouse events through its peer, key presses, the boxes answered with
// their buttons), and the promises the editor keeps after every step:
//  - the instrument's working memory is the editor's image, byte for byte (settings 22 and 23,
//    the editor's own copies of the model choice, apart);
//  - every built page shows the image, control by control;
//  - the unstored marks are lit exactly for the records whose working copy in the instrument
//    differs from the stored one.
// Message thread only; the instrument applies and sends frames on its own thread.

#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "support/EditorWindowRun.h"

namespace model_test
{
/** A step as drawn: which kind, and the seed of its own choices, so a run can be replayed with
    steps left out. */
struct Step
{
    int kind = 0;
    uint32_t seed = 0;
};

/** The first promise that broke: which one, and how. */
struct Broken
{
    std::string invariant; // "memory", "page", "unstored", "box", "link"
    std::string detail;
};

class ModelRun;

/** One kind of step: applies() says whether it can be taken now, run() takes it through the
    window and returns what it did in a player's words ("drag Reverb Time 3.1->6.0"); an empty
    text means it did nothing. */
struct StepKind
{
    const char* name;
    int weight;
    bool (*applies) (ModelRun&);
    std::string (*run) (ModelRun&, std::mt19937&);
};

/** The table of step kinds, in the order of their names. */
const std::vector<StepKind>& stepKinds();

/** X errors are not fatal from before the first window on. */
struct XErrorsHandled
{
    XErrorsHandled();
};

class ModelRun : private XErrorsHandled, public test::EditorWindowRun
{
public:
    ModelRun();
    ~ModelRun() override;

    /** Focuses the window and connects; false when the editor never connected. */
    bool start();

    /** Takes the step; its description. */
    std::string take (const Step& step);

    /** Waits for the frames and the editor's handling of them, then checks every promise. */
    std::optional<Broken> check();

    //==============================================================================
    // Used by the steps.
    void press (const juce::KeyPress& key);
    void click (juce::Component& c, juce::Point<float> local);
    void click (juce::Component& c) { click (c, c.getLocalBounds().getCentre().toFloat()); }

    /** Press at the first point, moves through the others in small steps, release; the action
        runs half way, with the button still held. */
    void drag (juce::Component& c,
               const std::vector<juce::Point<float>>& path,
               const std::function<void()>& halfWay = {});

    /** Opens the box's list with a click and clicks the item; false when the list never opened. */
    bool chooseInList (juce::ComboBox& box, int itemIndex);

    /** Waits until no box, dialog or list is open and the link is settled. */
    bool waitUntilQuiet (int timeoutMs = 20000);

    /** Button texts pressed on any box that shows, the first that a box has. */
    void answerBoxesWith (std::vector<juce::String> buttons);

    bool comparing() const;
    bool connected() const;
    int page() const;

    /** The shown page's showing, enabled controls of a type. */
    template <typename Control>
    std::vector<Control*> controlsOnPage()
    {
        std::vector<Control*> found;
        collect (editor->getPage (editor->getPageIndex()),
                 [&] (juce::Component& c)
                 {
                     if (auto* control = dynamic_cast<Control*> (&c);
                         control != nullptr && c.isShowing() && c.isEnabled())
                         found.push_back (control);
                 });
        return found;
    }

    /** The caption left of the control on its row, or its type when it has none. */
    juce::String captionOf (juce::Component& control);
    static juce::String captionIn (juce::Component& page, juce::Component& control);

    /** A silent change of the instrument's memory (no frame): a record copied from another. */
    struct SilentChange
    {
        std::string text;
        SimulatedInstrument::RecordKind kind {};
        int a1 = 0, a2 = 0;
    };
    SilentChange changeInstrumentSilently (std::mt19937& random);

    /** A change the player makes on the instrument, announced to the editor. */
    std::string playerReport (std::mt19937& random);

    juce::File backupFile (int index) const;
    int backupsWritten = 0;
    juce::File nextFile;
    std::string lastBoxes; // the messages of the boxes answered during the last step

private:
    static void collect (juce::Component& root, const std::function<void (juce::Component&)>& visit);
    std::optional<Broken> checkOnce();
    std::optional<Broken> checkPages();
    void showTheChoicesPagesKeep();
    std::optional<Broken> checkUnstored();

    struct Answerer;
    std::unique_ptr<Answerer> answerer;

    // A second editor, on ports of its own, connected once to an instrument of its own so that
    // its selectors hold names: given the image and the selection of the editor under test and
    // refreshed, its pages show what the image says each control must show.
    VirtualMidiPorts shadowPorts;
    std::unique_ptr<SimulatedInstrument> shadowInstrument;
    std::unique_ptr<MainComponent> shadow;
    juce::TemporaryFile backupFolder;
};

/** Runs the steps on a fresh editor and instrument; the steps taken (with their descriptions)
    and the first broken promise, if any, with the index of its step. */
struct Outcome
{
    std::vector<Step> steps; // those drawn (or replayed) up to and with the failing one
    std::vector<std::string> descriptions;
    std::optional<Broken> broken;
    int failedAt = -1;
    bool started = true;
};

/** Draws and takes steps with this seed until the count or the time is reached, or a promise
    breaks. Kinds named in `disabled` are never drawn. */
Outcome runSeed (uint32_t seed, int steps, double seconds, const std::vector<std::string>& disabled);

/** Replays the steps on a fresh editor, skipping those that do not apply, until the deadline
    (juce::Time::getMillisecondCounterHiRes()). */
Outcome replay (const std::vector<Step>& steps, double deadlineMs);

/** The shortest sequence found within the time that still breaks the same promise. */
Outcome shrink (const Outcome& failing, double seconds);

/** "seed 3, 5 steps:\n  1. drag Reverb Time 3.1->6.0\n ...\nbroke: memory: ..." */
std::string report (uint32_t seed, const Outcome& outcome);
} // namespace model_test
