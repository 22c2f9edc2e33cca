// The whole editor held to its promise by a seeded run of a player's steps: edits of every kind on
// the pages, undo and redo, compare, page changes, reports from the instrument (between steps and
// in the middle of a drag), stores, checks, restores, the cable pulled and put back, a power cycle
// and a new dump, each through the editor's window with the simulated instrument on its own
// thread. After every step the instrument holds the editor's image, every built page shows it,
// and the unstored marks are lit exactly where the instrument's working records differ from the
// stored ones. A broken promise is reported with the seed and the shortest sequence of steps
// found that still breaks it.
//
// Longer runs: EMBER_MODEL_SECONDS=600 (new seeds each round, from EMBER_MODEL_SEED on) with
// EMBER_MODEL_STEPS steps a seed; scripts/fuzz --model 600 runs that.

#include "model/ModelRun.h"

#include "pages/ContactMapPage.h"
#include "pages/EffectsPage.h"
#include "pages/ReverbPage.h"
#include "pages/RotaryAmpPage.h"
#include "pages/VibratoChorusPage.h"
#include "support/PeerMouse.h"
#include "support/SliderTyping.h"

namespace model_test
{
namespace
{
    // Both ends can be drawn, and low must not be above high. The standard leaves the
    // distribution's algorithm to the library, so a seed gives the same draws again only with the
    // same standard library.
    int between (std::mt19937& random, int low, int high)
    {
        return std::uniform_int_distribution<int> (low, high) (random);
    }

    // Null for an empty list, and then no number is taken from random. Most steps below use the
    // result unchecked, because their condition has already found the list non-empty.
    template <typename T>
    T* pick (std::mt19937& random, const std::vector<T*>& items)
    {
        return items.empty() ? nullptr : items[(size_t) between (random, 0, (int) items.size() - 1)];
    }

    juce::KeyPress key (int code, int modifiers = 0)
    {
        return juce::KeyPress (code, juce::ModifierKeys (modifiers), 0);
    }

    // JUCE's command modifier is Ctrl on Windows and Linux but Cmd on macOS, so the texts that say
    // "Ctrl+Z" stand for Cmd+Z there.
    const int ctrl = juce::ModifierKeys::commandModifier;
    const int shift = juce::ModifierKeys::shiftModifier;

    // The value as the bar writes it, so that "before->after" in a step's text reads as it does on
    // the page.
    std::string shown (juce::Slider& s) { return s.getTextFromValue (s.getValue()).toStdString(); }

    /** The bars of the shown page; none while comparing (the page is read-only then). */
    std::vector<juce::Slider*> bars (ModelRun& r) { return r.controlsOnPage<juce::Slider>(); }

    /** The selectors of presets (and the effect category), or the other boxes of the shown page. */
    std::vector<juce::ComboBox*> boxes (ModelRun& r, bool selectors)
    {
        std::vector<juce::ComboBox*> found;
        auto& page = r.editor->getPage (r.page());

        for (auto* box : r.controlsOnPage<juce::ComboBox>())
        {
            // Stays false on a page of no type tested below, so the boxes there count as ordinary
            // ones. On the effects page, besides the category selector, it is the preset selector
            // of the category now selected that counts.
            bool isSelector = false;
            if (auto* p = dynamic_cast<VibratoChorusPage*> (&page))
                isSelector = box == &p->getPresetSelector();
            else if (auto* e = dynamic_cast<EffectsPage*> (&page))
                isSelector = box == &e->getCategorySelector()
                             || box == &e->getPresetSelector (r.editor->getSelection().currentEffectCategory);
            else if (auto* ra = dynamic_cast<RotaryAmpPage*> (&page))
                isSelector = box == &ra->getPresetSelector();
            else if (auto* rv = dynamic_cast<ReverbPage*> (&page))
                isSelector = box == &rv->getPresetSelector();
            else if (auto* c = dynamic_cast<ContactMapPage*> (&page))
                isSelector = box == &c->getPresetSelector() || box == &c->getManualSelector();

            // A box with a single item is left out of both lists, since choosing in it could
            // change nothing. It also means that a box returned here has an item at index 1, which
            // the "preset" step relies on.
            if (isSelector == selectors && box->getNumItems() > 1)
                found.push_back (box);
        }

        return found;
    }

    /** The on/off toggles of the shown page. */
    std::vector<juce::Button*> toggles (ModelRun& r)
    {
        std::vector<juce::Button*> found;
        auto& page = r.editor->getPage (r.page());

        if (auto* v = dynamic_cast<VibratoChorusPage*> (&page))
            found = { &v->getToggleButton (0), &v->getToggleButton (1) };
        else if (auto* e = dynamic_cast<EffectsPage*> (&page))
            found = { &e->getOnOffButton() };
        else if (auto* ra = dynamic_cast<RotaryAmpPage*> (&page))
            found = { &ra->getOnOffButton() };

        // These buttons come straight from the page rather than from controlsOnPage, so the hidden
        // and disabled ones have to be taken out here. Otherwise the "toggle" step would count as
        // possible with nothing to click.
        found.erase (
            std::remove_if (found.begin(), found.end(), [] (auto* b) { return ! b->isShowing() || ! b->isEnabled(); }),
            found.end());
        return found;
    }

    // The microphone grid, or null when it can't be used now. The page is tested first and asked
    // for its grid only once it is built. The cast is to a reference, so a page of another type
    // would throw std::bad_cast instead of giving null.
    MicGrid* grid (ModelRun& r)
    {
        if (r.page() != rotaryAmpPage || ! r.editor->isPageBuilt (rotaryAmpPage))
            return nullptr;
        auto& g = dynamic_cast<RotaryAmpPage&> (r.editor->getPage (rotaryAmpPage)).getMicrophones().getGrid();
        return g.isShowing() && g.isEnabled() ? &g : nullptr;
    }

    // The contact map page, or null unless it is the shown page and its contact order can be used.
    // The step needs both the map and the order, so the page is returned and not just one of them.
    ContactMapPage* contacts (ModelRun& r)
    {
        if (r.page() != contactMapPage)
            return nullptr;
        auto& c = dynamic_cast<ContactMapPage&> (r.editor->getPage (contactMapPage));
        return c.getContactOrder().isShowing() && c.getContactOrder().isEnabled() ? &c : nullptr;
    }

    /** A value of the bar's range on its interval, as a player types it. */
    juce::String typedValue (juce::Slider& s, std::mt19937& random)
    {
        // The number of intervals in the range, rounded because the division can come out just
        // beside a whole number. A range of 0 to 10 by 0.5 has 20 steps; a bar without an interval
        // is cut into 100 equal parts.
        const auto steps =
            s.getInterval() > 0.0 ? (int) std::round ((s.getMaximum() - s.getMinimum()) / s.getInterval()) : 100;
        // Both ends of the range can come up: with 0 to 10 by 0.5, a draw of 0 gives 0, 7 gives
        // 3.5 and 20 gives 10.
        const auto value = s.getMinimum()
                           + (s.getInterval() > 0.0 ? s.getInterval() : (s.getMaximum() - s.getMinimum()) / 100.0)
                                 * between (random, 0, steps);
        return juce::String (value, s.getNumDecimalPlacesToDisplay());
    }

    // Drags a bar picked at random from its present value to a random place, and returns the text
    // of the step, empty if the page has no bar to drag. With reportHalfWay the instrument sends a
    // report while the button is still down.
    std::string dragBar (ModelRun& r, std::mt19937& random, bool reportHalfWay)
    {
        auto* s = pick (random, bars (r));
        if (s == nullptr)
            return {};

        const auto caption = r.captionOf (*s).toStdString();
        // Read before the drag, as the same call gives the new value afterwards.
        const auto before = shown (*s);
        const auto y = (float) s->getHeight() / 2.0f;
        // The press goes where the present value is drawn, kept 2 pixels inside the edges so that
        // it still lands on the bar when the value is at an end of its range.
        const auto from =
            juce::jlimit (2.0f, (float) s->getWidth() - 2.0f, (float) s->getPositionOfValue (s->getValue()));
        // Far enough from the press to be a drag: a click would open the value's text box.
        auto to = (float) between (random, 2, s->getWidth() - 2);
        // A target under 12 pixels away is replaced by one 24 pixels away, towards the farther
        // end. In a bar 200 wide, a press at 50 with a target of 55 goes to 74; a press at 150
        // with a target of 145 goes to 126.
        if (std::abs (to - from) < 12.0f)
            to = from < (float) s->getWidth() / 2.0f ? from + 24.0f : from - 24.0f;
        std::string report;
        // The pointer passes one third and two thirds of the way, so the bar gets moves in between
        // and not one jump: from 30 to 90 it stops at 50 and 70. The function fills report by
        // reference during the drag, so report is read after this call.
        r.drag (*s,
                { { from, y }, { (from * 2.0f + to) / 3.0f, y }, { (from + to * 2.0f) / 3.0f, y }, { to, y } },
                reportHalfWay ? std::function<void()> ([&] { report = r.playerReport (random); }) : nullptr);
        return "drag " + caption + " " + before + "->" + shown (*s)
               + (report.empty() ? "" : " (half way: " + report + ")");
    }

    //==============================================================================
    const std::vector<StepKind> kinds {
        { "drag",
          12,
          [] (ModelRun& r) { return ! bars (r).empty(); },
          [] (ModelRun& r, std::mt19937& random) { return dragBar (r, random, false); } },

        { "drag with a report",
          3,
          [] (ModelRun& r) { return ! bars (r).empty(); },
          [] (ModelRun& r, std::mt19937& random) { return dragBar (r, random, true); } },

        { "type and Return",
          6,
          [] (ModelRun& r) { return ! bars (r).empty(); },
          [] (ModelRun& r, std::mt19937& random) -> std::string
          {
              // Not checked for null: the kind's condition must have held just before, with
              // nothing in between that could empty the page of bars.
              auto* s = pick (random, bars (r));
              const auto text = typedValue (*s, random);
              const auto before = shown (*s);
              test::typeIntoSlider (*s, text);
              return "type " + text.toStdString() + " Return into " + r.captionOf (*s).toStdString() + " " + before
                     + "->" + shown (*s);
          } },

        { "type and click elsewhere",
          4,
          [] (ModelRun& r) { return ! bars (r).empty(); },
          [] (ModelRun& r, std::mt19937& random) -> std::string
          {
              auto* s = pick (random, bars (r));
              const auto text = typedValue (*s, random);
              const auto before = shown (*s);
              // Opens the text box and leaves it open, unlike the step above, so that the click
              // elsewhere is what ends the typing.
              s->showTextBox();
              auto* box = test::valueBoxOf (*s);
              auto* field = box != nullptr ? box->getCurrentTextEditor() : nullptr;
              // No text box opened, so nothing was typed; the empty text says that the step did
              // not take place.
              if (field == nullptr)
                  return {};
              // Without this the new text would go in at the caret, among the digits already
              // there, instead of replacing them.
              field->selectAll();
              field->insertTextAtCaret (text);
              // The page's heading area, away from every control.
              r.click (r.editor->getHeader(), { 8.0f, 8.0f });
              // The new value is read below, so the step waits for the text box to close first.
              // After a second it goes on regardless.
              test::runUntil ([&] { return box->getCurrentTextEditor() == nullptr; }, 1000);
              return "type " + text.toStdString() + " into " + r.captionOf (*s).toStdString() + ", click elsewhere "
                     + before + "->" + shown (*s);
          } },

        { "double-click",
          4,
          [] (ModelRun& r) { return ! bars (r).empty(); },
          [] (ModelRun& r, std::mt19937& random) -> std::string
          {
              auto* s = pick (random, bars (r));
              const auto before = shown (*s);
              // Two presses and releases 30 ms apart, far from any earlier click.
              r.clock += 5000;
              // Press, release, press, release: the left button's flag is a press and 0 is a
              // release.
              for (const int mods :
                   { (int) juce::ModifierKeys::leftButtonModifier, 0, (int) juce::ModifierKeys::leftButtonModifier, 0 })
              {
                  // The time given to the events is counted here and not read from the machine's
                  // clock, so the two presses, 60 ms apart by this count, make a double-click
                  // however slowly the test runs.
                  r.clock += 30;
                  test::mouseThroughPeer (*s,
                                          s->getLocalBounds().getCentre().toFloat(),
                                          juce::ModifierKeys (mods),
                                          r.clock);
              }
              // The modifiers are shared by the whole process. Cleared here, they can't make a
              // later step believe that the left button is still held.
              juce::ModifierKeys::currentModifiers = {};
              test::pump (10);
              return "double-click " + r.captionOf (*s).toStdString() + " " + before + "->" + shown (*s);
          } },

        { "box",
          6,
          [] (ModelRun& r) { return ! boxes (r, false).empty(); },
          [] (ModelRun& r, std::mt19937& random) -> std::string
          {
              auto* b = pick (random, boxes (r, false));
              const auto before = b->getText().toStdString();
              // The item already chosen can be drawn too, so the text may show the same name on
              // both sides of the arrow.
              const auto item = between (random, 0, b->getNumItems() - 1);
              if (! r.chooseInList (*b, item))
                  return {};
              return "choose " + r.captionOf (*b).toStdString() + " " + before + "->" + b->getText().toStdString();
          } },

        { "preset",
          6,
          [] (ModelRun& r) { return ! boxes (r, true).empty(); },
          [] (ModelRun& r, std::mt19937& random) -> std::string
          {
              auto* b = pick (random, boxes (r, true));
              const auto before = b->getText().toStdString();
              // The custom presets are the first two: chosen more often.
              const auto item =
                  between (random, 0, 2) < 2 ? between (random, 0, 1) : between (random, 0, b->getNumItems() - 1);
              // Two draws in three are among the first two items and the third is among them all.
              // In a list of ten the first two therefore get 2/3 + 1/3 × 2/10, about 73 draws in
              // 100.
              if (! r.chooseInList (*b, item))
                  return {};
              return "choose " + r.captionOf (*b).toStdString() + " " + before + "->" + b->getText().toStdString();
          } },

        { "toggle",
          4,
          [] (ModelRun& r) { return ! toggles (r).empty(); },
          [] (ModelRun& r, std::mt19937& random) -> std::string
          {
              auto* b = pick (random, toggles (r));
              const auto before = b->getToggleState();
              r.click (*b);
              return "click " + r.captionOf (*b).toStdString() + " toggle " + (before ? "on" : "off") + "->"
                     + (b->getToggleState() ? "on" : "off");
          } },

        { "microphone",
          4,
          [] (ModelRun& r) { return grid (r) != nullptr; },
          [] (ModelRun& r, std::mt19937& random) -> std::string
          {
              auto& g = *grid (r);
              const auto m = between (random, 0, MicGrid::numMarkers - 1);
              // The marker's present centre, since earlier steps, undo or a report may have moved
              // it; the press has to land on it.
              const auto from = g.getMarkerCentre (m);
              const auto to =
                  MicGrid::centreFor ((float) between (random, 20, 118), (float) between (random, -180, 179));
              r.drag (g, { from, (from + to) / 2.0f, to });
              // The end position is asked of the grid and not taken from the target, so the text
              // tells where the marker really ended.
              return "move microphone " + std::to_string (m + 1) + " " + from.roundToInt().toString().toStdString()
                     + "->" + g.getMarkerCentre (m).roundToInt().toString().toStdString();
          } },

        { "contact order",
          4,
          [] (ModelRun& r) { return contacts (r) != nullptr; },
          [] (ModelRun& r, std::mt19937& random) -> std::string
          {
              auto& c = *contacts (r);
              const auto k = between (random, 0, ContactMapPreset::numKeys - 1);
              // Clicks the middle of the key's column, 16 pixels wide, before the order is
              // touched: key 3 is clicked at x = 56.
              r.click (c.getContactMap(), { 16.0f * (float) k + 8.0f, 90.0f });
              auto& order = c.getContactOrder();
              // The middle of a contact's cell, the cells being 27 pixels apart: cell 0 is at x =
              // 14 and cell 2 at x = 68.
              const auto cell = [] (int i) { return juce::Point<float> (27.0f * (float) i + 14.0f, 14.0f); };
              // The two may be equal. The contact is then dropped on its own cell, and the wait
              // below is left out because no change would end it.
              const auto a = between (random, 0, ContactKey::size - 1), b = between (random, 0, ContactKey::size - 1);
              // Reads the order afresh at each call, so it serves for the text before, the wait
              // and the text after.
              const auto digits = [&]
              {
                  std::string d;
                  for (int i = 0; i < ContactKey::size; ++i)
                      d += std::to_string ((int) order.getDigit (i));
                  return d;
              };
              // Taken after the click on the key and before the drag, as the wait below compares
              // with it. If the drop leaves the digits as they were, that wait runs its full 1.5
              // seconds and the step goes on.
              const auto before = digits();
              // The first move is 6 pixels and stays within the start cell, so the drag begins
              // there before the pointer leaves it. The middle point uses whole division: from
              // cell 1 to cell 4 it passes cell 2.
              r.drag (order, { cell (a), cell (a) + juce::Point<float> (6.0f, 0.0f), cell ((a + b) / 2), cell (b) });
              // The drop lands once the drag-and-drop container has moved its image there.
              if (a != b)
                  test::runUntil ([&] { return digits() != before; }, 1500);
              return "key " + std::to_string (k) + ": drag contact " + std::to_string (a + 1) + " onto "
                     + std::to_string (b + 1) + " " + before + "->" + digits();
          } },

        { "Ctrl+Z",
          8,
          [] (ModelRun& r) { return r.editor->getHistory().canUndo(); },
          [] (ModelRun& r, std::mt19937&) -> std::string
          {
              // Asked before the key, because undoing changes which edit is next to be undone.
              const auto name = r.editor->getHistory().undoName().toStdString();
              r.press (key ('z', ctrl));
              return "Ctrl+Z (" + name + ")";
          } },

        { "Ctrl+Shift+Z",
          5,
          [] (ModelRun& r) { return r.editor->getHistory().canRedo(); },
          [] (ModelRun& r, std::mt19937&) -> std::string
          {
              r.press (key ('z', ctrl | shift));
              return "Ctrl+Shift+Z";
          } },

        { "Ctrl+B",
          5,
          [] (ModelRun& r) { return r.comparing() || r.editor->shownRecord().isValid(); },
          [] (ModelRun& r, std::mt19937&) -> std::string
          {
              const auto was = r.comparing();
              r.press (key ('b', ctrl));
              return std::string ("Ctrl+B (compare ") + (was ? "on" : "off") + "->" + (r.comparing() ? "on" : "off")
                     + ")";
          } },

        { "page",
          8,
          [] (ModelRun&) { return true; },
          [] (ModelRun& r, std::mt19937& random) -> std::string
          {
              const auto p = between (random, 0, MainComponent::numPages - 1);
              // Page 0 is on the key 1. Adding to the character works for up to nine pages, since
              // the character after '9' is no digit. The page already shown can be drawn as well.
              r.press (key ('1' + p, ctrl));
              return "Ctrl+" + std::to_string (p + 1);
          } },

        { "report",
          6,
          [] (ModelRun&) { return true; },
          [] (ModelRun& r, std::mt19937& random) { return r.playerReport (random); } },

        { "store",
          3,
          [] (ModelRun& r) { return r.editor->shownRecord().isValid(); },
          [] (ModelRun& r, std::mt19937&) -> std::string
          {
              // The answers have to be in place before the key that brings up the dialog; the
              // other steps with dialogs keep the same order.
              r.answerBoxesWith ({ "OK", "Close" });
              r.press (key ('s', ctrl));
              r.waitUntilQuiet (10000);
              return "Ctrl+S, the store dialog's Store clicked";
          } },

        { "store all",
          1,
          [] (ModelRun& r) { return ! r.editor->getReferences().allDiffering (r.editor->getDeviceImage()).empty(); },
          [] (ModelRun& r, std::mt19937&) -> std::string
          {
              // Counted before the disconnect, because storing empties the list the count is made
              // from.
              const auto count = r.editor->getReferences().allDiffering (r.editor->getDeviceImage()).size();
              // The question says "Store" when one preset differs, "Store All" for more.
              r.answerBoxesWith ({ "Store All", "Store", "OK", "Close" });
              r.click (r.editor->getHeader().connectButton);
              // The same button disconnects and connects. Without this wait the second click could
              // come while the link is still up.
              test::runUntil ([&] { return ! r.connected(); }, 10000);
              r.click (r.editor->getHeader().connectButton);
              // The step ends with the link up again, so that the next step finds a connected
              // editor.
              test::runUntil ([&] { return r.connected(); }, 10000);
              return std::string ("disconnect: ") + (count == 1 ? "Store" : "Store All") + " (" + std::to_string (count)
                     + " presets), connect";
          } },

        { "new dump",
          1,
          [] (ModelRun&) { return true; },
          [] (ModelRun& r, std::mt19937&) -> std::string
          {
              // The same two clicks as in "store all", but the unstored edits are given up. This
              // step is also possible when nothing is unstored.
              r.answerBoxesWith ({ "Don't Store", "OK" });
              r.click (r.editor->getHeader().connectButton);
              test::runUntil ([&] { return ! r.connected(); }, 10000);
              r.click (r.editor->getHeader().connectButton);
              test::runUntil ([&] { return r.connected(); }, 10000);
              return "disconnect (Don't Store), connect";
          } },

        { "check",
          3,
          [] (ModelRun&) { return true; },
          [] (ModelRun& r, std::mt19937& random) -> std::string
          {
              std::string changed;
              // In about half of the runs the instrument is changed first without telling the
              // editor, so the check is tried both with a difference made just before it and
              // without.
              if (between (random, 0, 1) == 0)
                  changed = r.changeInstrumentSilently (random).text;
              // Drawn whether or not the instrument was changed, since earlier steps may have left
              // a difference as well.
              const juce::String answer = between (random, 0, 1) == 0 ? BackupService::Texts::keepInstruments
                                                                      : BackupService::Texts::sendEditors;
              r.answerBoxesWith ({ answer, "OK", "Close" });
              r.press (key ('k', ctrl | shift));
              r.waitUntilQuiet (15000);
              return (changed.empty() ? "" : "instrument silently: " + changed + "; ") + "Ctrl+Shift+K, "
                     + answer.toStdString();
          } },

        { "back up",
          1,
          [] (ModelRun&) { return true; },
          [] (ModelRun& r, std::mt19937&) -> std::string
          {
              // Files are numbered from 0 and the texts from 1: the first back up uses index 0 and
              // is called "back up 1".
              r.nextFile = r.backupFile (r.backupsWritten);
              r.answerBoxesWith ({ "OK" });
              r.press (key ('b', ctrl | shift));
              r.waitUntilQuiet (10000);
              // Counted only if the file is there, so "restore" picks among files that were
              // written. After a back up that wrote none, the next one uses the same index again.
              if (r.nextFile.existsAsFile())
                  ++r.backupsWritten;
              return "Ctrl+Shift+B: back up " + std::to_string (r.backupsWritten);
          } },

        { "restore",
          2,
          [] (ModelRun& r) { return r.backupsWritten > 0; },
          [] (ModelRun& r, std::mt19937& random) -> std::string
          {
              const auto which = between (random, 0, r.backupsWritten - 1);
              r.nextFile = r.backupFile (which);
              r.answerBoxesWith ({ "Restore", "OK", "Close" });
              r.press (key ('o', ctrl | shift));
              r.waitUntilQuiet (20000);
              return "Ctrl+Shift+O: restore back up " + std::to_string (which + 1);
          } },

        { "cable",
          1,
          [] (ModelRun&) { return true; },
          [] (ModelRun& r, std::mt19937& random) -> std::string
          {
              const bool powerCycle = between (random, 0, 1) == 0;
              const juce::String answer =
                  between (random, 0, 1) == 0 ? AutoReconnect::Texts::send : AutoReconnect::Texts::dontSend;
              r.answerBoxesWith ({ answer, "OK", "Close" });
              // The answer is set before the cable goes, because the question can come up as soon
              // as the link is back.
              r.instrument->unplug();
              // Put back once the editor has found the link lost.
              test::runUntil ([&] { return r.editor->getAutoReconnect().isReconnecting(); }, 15000);
              // Done while the cable is out, so the editor meets the restarted instrument only
              // when it reconnects.
              if (powerCycle)
                  r.instrument->powerCycle();
              r.instrument->replug();
              // Both are needed: the link being up does not by itself say that the reconnecting is
              // over. The wait after it lets the traffic that follows the answer finish before the
              // step ends.
              test::runUntil ([&] { return r.connected() && ! r.editor->getAutoReconnect().isReconnecting(); }, 15000);
              r.waitUntilQuiet (15000);
              return std::string ("cable out") + (powerCycle ? ", power cycle" : "") + ", cable in, "
                     + answer.toStdString();
          } },
    };
} // namespace

// The way to the list from outside, as kinds is local to this file. The list is filled during
// static initialisation, so it must not be asked for from another file's static initialiser.
const std::vector<StepKind>& stepKinds() { return kinds; }

namespace
{
    // An unset or empty variable gives otherwise. Text that is not a number gives 0, as std::atoi
    // does, and not otherwise.
    int fromEnvironment (const char* name, int otherwise)
    {
        const auto* value = getenv (name);
        return value != nullptr && *value != 0 ? std::atoi (value) : otherwise;
    }

    /** Kinds left out while a fault they find is being fixed: EMBER_MODEL_SKIP="Ctrl+B,cable". */
    std::vector<std::string> skippedKinds()
    {
        std::vector<std::string> names;
        // An unset variable makes an empty string and so no names. Blanks around a name are cut
        // and empty entries dropped, so "Ctrl+B, cable," gives two names; the rest must match a
        // kind's name as written in the list above.
        for (const auto& name : juce::StringArray::fromTokens (juce::String (getenv ("EMBER_MODEL_SKIP")), ",", ""))
            if (name.trim().isNotEmpty())
                names.push_back (name.trim().toStdString());
        return names;
    }

    /** Runs the seed; on a broken promise, shrinks the steps and fails with the shortest found. */
    bool holdTheEditorToItsPromise (uint32_t seed, int steps, double seconds, double shrinkSeconds)
    {
        const auto outcome = runSeed (seed, steps, seconds, skippedKinds());

        if (! outcome.started)
        {
            // ADD_FAILURE marks the test as failed but does not leave it, so the function can
            // return false and the long run can go on with the next seed.
            ADD_FAILURE() << "seed " << seed << ": the editor never connected";
            return false;
        }

        if (! outcome.broken.has_value())
            return true;

        const auto shortest = shrink (outcome, shrinkSeconds);
        // The count is that of the first run, not of the shortened one: a fault met at step 150
        // may be shown as three steps "found after 150 steps".
        ADD_FAILURE() << "The editor broke its promise.\n"
                      << report (seed, shortest) << "(found after " << outcome.steps.size() << " steps)";
        return false;
    }
} // namespace
} // namespace model_test

/** A few seeds in the normal suite, each a test case of its own so that they run side by side:
    a fixed number of steps each, so that a run is the same however busy the machine (the time
    given is only a safety net well above the two minutes or so they take). */
class EditorModel : public ::testing::TestWithParam<uint32_t>
{
};

TEST_P (EditorModel, EveryStepKeepsTheInstrumentThePagesAndTheMarksTrue)
{
    // The result is not needed here, as a broken promise has already marked the test as failed.
    // The last two numbers are seconds: 330 for the run and 60 for shortening a failure.
    model_test::holdTheEditorToItsPromise (GetParam(), 200, 330.0, 60.0);
}

// The last argument names each case after its seed, such as "Seed3", so that a single seed can be
// picked with a test filter.
INSTANTIATE_TEST_SUITE_P (Seeds,
                          EditorModel,
                          ::testing::Values (1u, 3u, 4u, 5u, 6u),
                          [] (const auto& info) { return "Seed" + std::to_string (info.param); });

/** As long as asked (EMBER_MODEL_SECONDS), new seeds each round; skipped when not asked. */
TEST (EditorModelLong, NewSeedsForAsLongAsAsked)
{
    // EMBER_MODEL_SEED alone runs that one seed once.
    const auto oneSeed = model_test::fromEnvironment ("EMBER_MODEL_SEED", -1) >= 0;
    // With a seed alone, the 1 second serves to get past the skip and into the loop; the break at
    // the loop's end then stops after that seed, however long it took.
    const auto seconds = model_test::fromEnvironment ("EMBER_MODEL_SECONDS", oneSeed ? 1 : 0);
    if (seconds <= 0)
        GTEST_SKIP() << "set EMBER_MODEL_SECONDS (or EMBER_MODEL_SEED) to run";

    const auto steps = model_test::fromEnvironment ("EMBER_MODEL_STEPS", 300);
    // Without a given seed the run starts from the clock, so that runs differ from one another.
    auto seed =
        (uint32_t) model_test::fromEnvironment ("EMBER_MODEL_SEED", (int) juce::Time::currentTimeMillis() % 100000);
    // Looked at between seeds only, so the last seed, and the shortening of its failure, can run
    // past the end.
    const auto end = juce::Time::getMillisecondCounterHiRes() + seconds * 1000.0;
    int failures = 0;

    // Stops after five failing seeds, so that a fault which breaks most seeds does not use up the
    // whole time.
    while (juce::Time::getMillisecondCounterHiRes() < end && failures < 5)
    {
        // Printed before the run and flushed by std::endl, so the seed is known even if the run
        // crashes or hangs.
        std::cout << "seed " << seed << std::endl;
        failures += model_test::holdTheEditorToItsPromise (seed, steps, 600.0, 120.0) ? 0 : 1;
        ++seed;

        // With EMBER_MODEL_SEED=7 alone, seed 7 runs and the loop ends. With
        // EMBER_MODEL_SECONDS=60 as well, it goes on with 8, 9 and so on until the time is up.
        if (oneSeed && model_test::fromEnvironment ("EMBER_MODEL_SECONDS", 0) <= 0)
            break;
    }
}
