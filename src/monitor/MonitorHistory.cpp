/*
 * Keeps the latest frames with their decoded text, and the list of rows shown for them. add
 * decodes a frame, assigns it to the running dump if there is one, appends its rows and drops the
 * oldest frames above the limit. Rows hold only frame numbers, which find turns back into entries.
 * A change of filter or the opening of a dump rebuilds the rows from the entries, so entries and
 * dumps are the state that must stay right.
 */
#include "monitor/MonitorHistory.h"

MonitorHistory::MonitorHistory (const DeviceImage& n)
    : names (n)
{
}

void MonitorHistory::add (double timeMs, bool outbound, const uint8_t* data, int size)
{
    Entry entry;
    // Numbers rise by one without gaps; find relies on this to compute an index.
    entry.number = nextNumber++;
    entry.timeMs = timeMs;
    entry.outbound = outbound;
    entry.bytes.assign (data, data + size);
    entry.meaning = decoder.describe (data, size, outbound, names);
    entry.hex = FrameDecoder::hexOf (data, size);

    // The request itself is not part of the dump and gets a plain row.
    if (outbound && entry.meaning.startsDump)
    {
        // The dump under way, if any, is over once another is asked for; one that never got an
        // answer has no frames and no row, so nothing is left to keep of it.
        if (currentDump >= 0)
            endDump (currentDump);

        currentDump = nextDump++;
        dumps[currentDump] = {};
    }
    else if (! outbound && currentDump >= 0 && ! entry.meaning.keepAlive)
    {
        auto& dump = dumps[currentDump];

        if (dump.frames == 0)
            dump.first = entry.number;

        ++dump.frames;
        entry.dump = currentDump;

        if (entry.meaning.endsDump)
        {
            dump.complete = true;
            currentDump = -1;
        }
    }

    // The dump's first frame and count are settled by now; appendRowsFor needs them to decide
    // whether this frame brings the dump's row.
    entries.push_back (std::move (entry));
    appendRowsFor (entries.back());

    while ((int) entries.size() > maximumFrames)
        dropOldest();
}

void MonitorHistory::endDump (int number)
{
    const auto found = dumps.find (number);

    if (found == dumps.end())
        return;

    if (found->second.frames == 0)
        dumps.erase (found);
    else
        found->second.complete = true;
}

void MonitorHistory::dropOldest()
{
    // Read before the entry is popped, since the dump is updated only after the rows are trimmed.
    const auto leaving = entries.front().dump;
    entries.pop_front();
    const auto front = entries.front().number;

    // One frame can have two rows with the same number, a dump's row and its own, and both must
    // go.
    while (! rows.empty() && rows.front().number < front)
        rows.pop_front();

    if (leaving >= 0)
        keepDumpRowOnItsFrames (leaving);
}

void MonitorHistory::keepDumpRowOnItsFrames (int number)
{
    // The frame that left was the dump's oldest kept one (the older ones went before it): the
    // dump's row moves on to its next frame, so that every frame still kept stays in a row.
    const auto found = dumps.find (number);

    if (found == dumps.end())
        return;

    auto& dump = found->second;

    // frames counts only the entries still kept. At 0 a finished dump is forgotten, but the
    // running one stays, because add goes on counting into it and its next frame becomes the first
    // again.
    if (--dump.frames == 0)
    {
        if (number != currentDump)
            dumps.erase (found);

        return;
    }

    auto next = entries.begin();

    // Needs no end check: the count above is not 0, so a later entry of this dump exists.
    while (next->dump != number)
        ++next;

    dump.first = next->number;

    if (! foldsDumps() || ! passes (*next))
        return;

    // Only the few rows of frames between the dump's old and new first frame lie before it.
    const auto place = std::lower_bound (rows.begin(),
                                         rows.end(),
                                         dump.first,
                                         [] (const Row& row, int64_t n) { return row.number < n; });
    // Goes before any row with the same number. If the dump is open and its next frame is 15, the
    // dump's row lands just above the row of frame 15.
    rows.insert (place, { dump.first, true, number });
}

// The counters for frames and dumps run on, so a row kept from before cannot match a new frame.
// Later frames of a dump that was under way get plain rows.
void MonitorHistory::clear()
{
    entries.clear();
    rows.clear();
    dumps.clear();
    currentDump = -1;
}

bool MonitorHistory::passes (const Entry& entry) const
{
    if (! (entry.outbound ? filter.showOutbound : filter.showInbound))
        return false;

    if (filter.hideKeepAlive && entry.meaning.keepAlive)
        return false;

    // The search matches either the meaning or the hex text, ignoring case, so "f0 7d" finds those
    // bytes.
    return filter.search.isEmpty() || entry.meaning.text.containsIgnoreCase (filter.search)
           || entry.hex.containsIgnoreCase (filter.search);
}

void MonitorHistory::appendRowsFor (const Entry& entry)
{
    if (! passes (entry))
        return;

    // A dump of frames 5 to 7 gives one row, numbered 5, while closed. Opened, it gives that row
    // and then 5, 6 and 7. When dumps are not folded, its frames get plain rows below.
    if (entry.dump >= 0 && foldsDumps())
    {
        const auto found = dumps.find (entry.dump);

        if (found == dumps.end())
            return;

        if (found->second.first == entry.number)
            rows.push_back ({ entry.number, true, entry.dump });

        if (found->second.open)
            rows.push_back ({ entry.number, false, entry.dump });

        return;
    }

    rows.push_back ({ entry.number, false, -1 });
}

void MonitorHistory::rebuildRows()
{
    rows.clear();

    for (const auto& entry : entries)
        appendRowsFor (entry);
}

void MonitorHistory::setFilter (const Filter& newFilter)
{
    if (newFilter == filter)
        return;

    filter = newFilter;
    rebuildRows();
}

void MonitorHistory::toggleDump (int dump)
{
    const auto found = dumps.find (dump);

    if (found != dumps.end())
    {
        found->second.open = ! found->second.open;
        rebuildRows();
    }
}

bool MonitorHistory::isDumpOpen (int dump) const
{
    const auto found = dumps.find (dump);
    return found != dumps.end() && found->second.open;
}

const MonitorHistory::Entry* MonitorHistory::find (int64_t number) const
{
    if (entries.empty() || number < entries.front().number || number > entries.back().number)
        return nullptr;

    // With 101 as the oldest number, frame 105 is at index 4, so no search is needed.
    return &entries[(size_t) (number - entries.front().number)];
}

juce::String MonitorHistory::meaningOf (const Row& row) const
{
    if (row.isDump)
    {
        const auto found = dumps.find (row.dump);
        const auto frames = found != dumps.end() ? found->second.frames : 0;
        const auto complete = found != dumps.end() && found->second.complete;
        return "Memory dump: " + juce::String (frames) + " frames" + (complete ? "" : " so far");
    }

    const auto* entry = find (row.number);
    return entry != nullptr ? entry->meaning.text : juce::String();
}

juce::String MonitorHistory::hexOf (const Row& row) const
{
    if (row.isDump)
        return isDumpOpen (row.dump) ? juce::String ("(opened below)") : juce::String ("(double-click to open)");

    const auto* entry = find (row.number);
    return entry != nullptr ? entry->hex : juce::String();
}

double MonitorHistory::timeOf (const Row& row) const
{
    const auto* entry = find (row.number);
    return entry != nullptr ? entry->timeMs : 0.0;
}

bool MonitorHistory::isOutbound (const Row& row) const
{
    const auto* entry = find (row.number);
    return entry != nullptr && entry->outbound;
}

bool MonitorHistory::isDropped (const Row& row) const
{
    const auto* entry = find (row.number);
    return ! row.isDump && entry != nullptr && entry->meaning.dropped;
}

juce::String MonitorHistory::lineOf (const Row& row) const
{
    // Tab-separated columns. A dump's row leaves the last one empty, so the hint that hexOf gives
    // for it stays out of the line.
    return juce::String (timeOf (row), 1) + "\t" + (isOutbound (row) ? "Out" : "In") + "\t" + meaningOf (row) + "\t"
           + (row.isDump ? juce::String() : hexOf (row));
}

std::vector<const MonitorHistory::Entry*> MonitorHistory::framesOf (const Row& row) const
{
    std::vector<const Entry*> frames;

    if (! row.isDump)
    {
        if (const auto* entry = find (row.number))
            frames.push_back (entry);

        return frames;
    }

    const auto* first = find (row.number);

    if (first == nullptr)
        return frames;

    // Starts at the dump's first frame and runs to the end, since keep-alives and outbound frames
    // can lie between its frames. The pointers lead into entries and must not be used once those
    // frames are dropped or cleared.
    for (auto i = (size_t) (row.number - entries.front().number); i < entries.size(); ++i)
        if (entries[i].dump == row.dump)
            frames.push_back (&entries[i]);

    return frames;
}
