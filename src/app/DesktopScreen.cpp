/*
 * Reads two desktop settings from the X server: the resource text and the work area. Both
 * functions pass a lambda to withConnection, which supplies the Xlib calls and the display, or
 * returns the given empty value when either is missing. Callers therefore get an empty result
 * instead of an error and need a fallback, as MainWindow has for the work area.
 */
#include "app/DesktopScreen.h"

// After the framework's headers: the X11 headers define names such as None.
#include "app/XlibCalls.h"

#include <X11/Xatom.h>

namespace
{
/** Runs the reader on the editor's shared connection to the server in DISPLAY. */
template <typename Result, typename Reader>
Result withConnection (Result none, Reader&& read)
{
    // The connection is shared with other users, so it is not closed after the read.
    auto* x = XlibCalls::get();
    auto* display = XlibCalls::sharedDisplay();

    if (x == nullptr || display == nullptr)
        return none;

    return read (*x, display);
}
} // namespace

juce::String DesktopScreen::xResources()
{
    return withConnection (juce::String(),
                           [] (const XlibCalls& x, ::Display* display)
                           {
                               // The string belongs to the display: it is copied, not freed, and
                               // is null when the server has no resources set.
                               const auto* text = x.resourceManagerString (display);
                               return text != nullptr ? juce::String::fromUTF8 (text) : juce::String();
                           });
}

juce::Rectangle<int> DesktopScreen::workArea()
{
    return withConnection (juce::Rectangle<int>(),
                           [] (const XlibCalls& x, ::Display* display)
                           {
                               // True asks only for an existing atom; 0 means that no client has
                               // ever named it, so there is no work area to read.
                               const auto atom = x.internAtom (display, "_NET_WORKAREA", True);
                               juce::Rectangle<int> area;

                               if (atom == 0)
                                   return area;

                               Atom type = 0;
                               int format = 0;
                               unsigned long count = 0, remaining = 0;
                               unsigned char* data = nullptr;

                               // The first desktop's area: x, y, width, height.
                               if (x.getWindowProperty (display,
                                                        x.defaultRootWindow (display),
                                                        atom,
                                                        0,
                                                        4,
                                                        False,
                                                        XA_CARDINAL,
                                                        &type,
                                                        &format,
                                                        &count,
                                                        &remaining,
                                                        &data)
                                       == Success
                                   && data != nullptr && format == 32 && count == 4)
                               {
                                   // Xlib returns format 32 items as C longs, 8 bytes each on
                                   // 64-bit Linux. Read as 32-bit integers there, 0, 27, 1920,
                                   // 1053 would come out as 0, 0, 27, 0.
                                   const auto* values = reinterpret_cast<const long*> (data);
                                   area = { (int) values[0], (int) values[1], (int) values[2], (int) values[3] };
                               }

                               // Data can be allocated even when the type of answer was not the
                               // expected one, so it is freed outside the check.
                               if (data != nullptr)
                                   x.free (data);

                               return area;
                           });
}
