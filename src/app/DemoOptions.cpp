/*
 * Turns the demo program's command line into a DemoOptions. parseDemoOptions walks the arguments
 * from left to right and writes each accepted value straight into options; if a script was named,
 * its text goes to parseDemoScript once the walk is over. Decimal numbers in both pass through
 * readNumber, which checks them against a range. The first mistake ends the parse with false and a
 * message in error, and whatever was stored before it stays in options.
 */
#include "app/DemoOptions.h"

// Kept by hand beside the parser: an option added to parseDemoOptions has to be listed here too.
const char* const demoUsage =
    "Usage: Tavelle Ember Editor Demo [options]\n"
    "  --firmware MAJOR.MINOR      firmware the instrument reports (default 1.05)\n"
    "  --compat N                  compatibility level (default 2)\n"
    "  --model N                   device model index (default 0)\n"
    "  --reply-delay-ms N          delay before each reply (default 0)\n"
    "  --dump-rate BYTES_PER_SEC   pace of the memory dump (default 0, unlimited)\n"
    "  --silent-after-pings N      stop answering keep-alive pings after N answers\n"
    "  --drop-every N              ignore every Nth frame from the editor other than requests,\n"
    "                              as a lossy cable would (default 0, none)\n"
    "  --no-ack                    leave out the Acknowledge that ends the dump\n"
    "  --no-effect-report          do not answer an effect category or preset choice with the\n"
    "                              effect settings (by default the instrument reports them)\n"
    "  --no-instrument             no simulated instrument at all\n"
    "  --power-cycle-after-ms N    the instrument forgets what was not stored, N ms after the start\n"
    "  --unplug-after-ms N         the instrument's ports disappear N ms after the start, as on a\n"
    "                              USB unplug\n"
    "  --replug-after-ms N         and come back N ms after the start\n"
    "  --script FILE               frames the instrument sends once connected: ms, then hex bytes\n"
    "  --log FILE                  every frame in both directions: ms tx|rx HEX BYTES\n";

namespace
{
// Takes digits only, so a sign, a space or a decimal point is refused and the -1 that means
// "never" in DemoOptions cannot be typed in. result is written even if the range check then fails,
// so callers go by the return value.
bool readNumber (const juce::String& text, int minimum, int maximum, int& result)
{
    // Nine digits are at most 999999999, which fits in an int, so the conversion below cannot
    // overflow.
    if (text.isEmpty() || ! text.containsOnly ("0123456789") || text.length() > 9)
        return false;

    result = text.getIntValue();
    return result >= minimum && result <= maximum;
}

// Splits at the first dot and reads each side as a whole number: "1.05" gives 1 and 5, and so does
// "1.5", while "1.0.5" fails because "0.5" is not all digits. major and minor are set only when
// both sides pass.
bool readFirmware (const juce::String& text, uint8_t& major, uint8_t& minor)
{
    int majorValue = 0, minorValue = 0;

    if (! text.containsChar ('.') || ! readNumber (text.upToFirstOccurrenceOf (".", false, false), 0, 127, majorValue)
        || ! readNumber (text.fromFirstOccurrenceOf (".", false, false), 0, 99, minorValue))
        return false;

    major = (uint8_t) majorValue;
    minor = (uint8_t) minorValue;
    return true;
}
} // namespace

// Appends to entries without clearing it; after a bad line, the entries from the lines before it
// are still there.
bool parseDemoScript (const juce::String& text, std::vector<DemoOptions::ScriptEntry>& entries, juce::String& error)
{
    juce::StringArray lines;
    lines.addLines (text);

    for (int lineNumber = 0; lineNumber < lines.size(); ++lineNumber)
    {
        auto line = lines[lineNumber].trim();
        if (line.isEmpty() || line.startsWithChar ('#'))
            continue;

        auto tokens = juce::StringArray::fromTokens (line, " \t", "");
        tokens.removeEmptyStrings();

        DemoOptions::ScriptEntry entry;
        // A time needs at least one byte after it and may run to 24 hours, 86400000 ms. From here
        // on ok carries the verdict down to the single error report.
        bool ok = tokens.size() >= 2 && readNumber (tokens[0], 0, 24 * 3600 * 1000, entry.delayMs);

        for (int i = 1; ok && i < tokens.size(); ++i)
        {
            const auto& token = tokens[i];
            // Each byte is its own token of exactly two digits: "F0 7F" is two bytes, while "F07F"
            // and "7" are refused.
            ok = token.length() == 2 && token.containsOnly ("0123456789abcdefABCDEF");
            if (ok)
                entry.frame.push_back ((uint8_t) token.getHexValue32());
        }

        if (! ok)
        {
            // Blank and comment lines are counted too, so the number matches what a text editor
            // shows.
            error = "script line " + juce::String (lineNumber + 1) + " is not \"MILLISECONDS HEX BYTES\": " + line;
            return false;
        }

        // File order is kept, not sorted by time. DemoSession plays entries in this order, so a
        // line with a smaller time than the one before it waits for that one.
        entries.push_back (std::move (entry));
    }

    return true;
}

bool parseDemoOptions (const juce::StringArray& arguments, DemoOptions& options, juce::String& error)
{
    for (int i = 0; i < arguments.size(); ++i)
    {
        const auto& name = arguments[i];
        const auto hasValue = i + 1 < arguments.size();
        const auto value = hasValue ? arguments[i + 1] : juce::String();
        auto& instrument = options.instrument;
        int number = 0;

        // Takes the verdict of a reader that has already run on value. On success it steps i past
        // the value, so the loop does not take it for an option. A missing value arrives as an
        // empty string, which the readers refuse: "--compat" at the end gives "needs a value",
        // "--compat 200" gives "does not take".
        auto needs = [&] (bool valid)
        {
            if (! valid)
                error = name + (hasValue ? " does not take \"" + value + "\"" : " needs a value");
            else
                ++i;
            return valid;
        };

        if (name == "--firmware")
        {
            if (! needs (readFirmware (value, instrument.firmwareMajor, instrument.firmwareMinor)))
                return false;
        }
        else if (name == "--compat" || name == "--model")
        {
            // The range is checked while the number is still an int, so the cast to uint8_t below
            // loses nothing.
            if (! needs (readNumber (value, 0, 127, number)))
                return false;
            (name == "--compat" ? instrument.compatibilityLevel : instrument.deviceModel) = (uint8_t) number;
        }
        else if (name == "--reply-delay-ms" || name == "--dump-rate" || name == "--silent-after-pings")
        {
            if (! needs (readNumber (value, 0, 1000 * 1000 * 1000, number)))
                return false;
            (name == "--reply-delay-ms" ? instrument.replyDelayMs
             : name == "--dump-rate"    ? instrument.dumpBytesPerSecond
                                        : instrument.silentAfterPings) = number;
        }
        else if (name == "--drop-every")
        {
            if (! needs (readNumber (value, 0, 1000 * 1000, number)))
                return false;
            instrument.dropEveryNth = number;
        }
        else if (name == "--power-cycle-after-ms" || name == "--unplug-after-ms" || name == "--replug-after-ms")
        {
            // 0 is a valid time and differs from the default of -1, for which DemoSession starts
            // no timer.
            if (! needs (readNumber (value, 0, 1000 * 1000 * 1000, number)))
                return false;
            (name == "--unplug-after-ms"   ? options.unplugAfterMs
             : name == "--replug-after-ms" ? options.replugAfterMs
                                           : options.powerCycleAfterMs) = number;
        }
        else if (name == "--script" || name == "--log")
        {
            // A relative path is resolved against the working directory; getChildFile takes an
            // absolute one as it is.
            if (! needs (value.isNotEmpty()))
                return false;
            (name == "--script" ? options.scriptFile : options.logFile) =
                juce::File::getCurrentWorkingDirectory().getChildFile (value);
        }
        else if (name == "--no-ack")
        {
            // Options without a value do not call needs, so the next argument is read as an option
            // in its own right.
            instrument.sendAcknowledge = false;
        }
        else if (name == "--no-effect-report")
        {
            instrument.reportEffectChoice = false;
        }
        else if (name == "--no-instrument")
        {
            options.withInstrument = false;
        }
        else
        {
            error = "unknown option \"" + name + "\"";
            return false;
        }
    }

    // Waits until the loop is done, so a script is loaded only if every option was valid, and only
    // the last of several --script files is read.
    if (options.scriptFile != juce::File())
    {
        if (! options.scriptFile.existsAsFile())
        {
            error = "no script file " + options.scriptFile.getFullPathName();
            return false;
        }

        return parseDemoScript (options.scriptFile.loadFileAsString(), options.script, error);
    }

    return true;
}
