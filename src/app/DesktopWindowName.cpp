#include "app/DesktopWindowName.h"

// After the framework's headers: the X11 headers define names such as None and Bool.
#include "app/XlibCalls.h"

void writeDesktopWindowName (juce::Component& window)
{
    const auto own = XlibCalls::openFor (window);

    if (own.display == nullptr)
        return;

    auto* x = own.x;
    auto* display = own.display;
    const auto nativeWindow = own.window;
    const auto utf8 = x->internAtom (display, "UTF8_STRING", False);
    const auto title = window.getName().toStdString();

    for (const auto* property : { "_NET_WM_NAME", "_NET_WM_ICON_NAME" })
        x->changeProperty (display,
                           nativeWindow,
                           x->internAtom (display, property, False),
                           utf8,
                           8,
                           PropModeReplace,
                           reinterpret_cast<const unsigned char*> (title.data()),
                           (int) title.size());

    // Closing the connection flushes it.
    x->closeDisplay (display);
}
