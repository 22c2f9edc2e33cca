#pragma once

// The monitor's memory: the last 20,000 frames with what they mean, the memory dumps folded into
// one row each, and the rows that the filters let through. Frames are decoded once, as they come
// in; the rows are kept up to date as frames arrive, and rebuilt only when a filter changes.
// Message thread only.

#include <deque>
#include <map>

#include "device/FrameCapture.h"
#include "monitor/FrameDecoder.h"

class MonitorHistory
{
public:
    static constexpr int maximumFrames = 20000;

    struct Entry
    {
        int64_t number = 0; // counts every frame since the monitor was cleared
        double timeMs = 0.0;
        bool outbound = false;
        FrameBytes bytes;
        FrameMeaning meaning;
        juce::String hex;
        int dump = -1; // the memory dump the frame belongs to, if any
    };

    struct Row
    {
        int64_t number = 0; // the frame, or the first frame of a dump
        bool isDump = false;
        int dump = -1;
    };

    struct Filter
    {
        bool showInbound = true;
        bool showOutbound = true;
        bool hideKeepAlive = true;
        juce::String search;

        bool operator== (const Filter&) const = default;
    };

    explicit MonitorHistory (const DeviceImage& names);

    /** Decodes and keeps one frame; the oldest goes when the history is full. */
    void add (double timeMs, bool outbound, const uint8_t* data, int size);
    void add (const FrameCapture::Frame& frame)
    {
        add (frame.timeMs, frame.outbound, frame.message.getRawData(), frame.message.getRawDataSize());
    }

    void clear();

    void setFilter (const Filter& newFilter);
    const Filter& getFilter() const noexcept { return filter; }

    /** Opens or folds a memory dump's row. */
    void toggleDump (int dump);
    bool isDumpOpen (int dump) const;

    int getNumFrames() const noexcept { return (int) entries.size(); }

    /** The memory dumps remembered: those with a frame still kept, and the one under way. */
    int getNumDumps() const noexcept { return (int) dumps.size(); }

    /** Every frame added since the monitor opened, kept or gone. */
    int64_t getTotalAdded() const noexcept { return nextNumber; }
    int getNumRows() const noexcept { return (int) rows.size(); }
    const Row& getRow (int index) const { return rows[(size_t) index]; }

    /** The frame of this number; nullptr when it has left the history. */
    const Entry* find (int64_t number) const;

    /** What a row says: "Memory dump: 516 frames" for a dump's row, the meaning otherwise. */
    juce::String meaningOf (const Row& row) const;
    juce::String hexOf (const Row& row) const;
    double timeOf (const Row& row) const;
    bool isOutbound (const Row& row) const;
    bool isDropped (const Row& row) const;

    /** The row as one line of text: time, direction, meaning, hex. */
    juce::String lineOf (const Row& row) const;

    /** The frames a row stands for: one, or every frame of its dump. */
    std::vector<const Entry*> framesOf (const Row& row) const;

private:
    struct Dump
    {
        int64_t first = 0;
        int frames = 0;
        bool open = false;
        bool complete = false;
    };

    bool passes (const Entry& entry) const;
    bool foldsDumps() const noexcept { return filter.search.isEmpty(); }
    void appendRowsFor (const Entry& entry);
    void rebuildRows();
    void dropOldest();
    void endDump (int dump);
    void keepDumpRowOnItsFrames (int dump);

    const DeviceImage& names;
    FrameDecoder decoder;
    std::deque<Entry> entries;
    std::deque<Row> rows;
    std::map<int, Dump> dumps;
    int64_t nextNumber = 0;
    int nextDump = 0;
    int currentDump = -1; // the dump under way: inbound frames belong to it
    Filter filter;
};
