#include "app/DesktopWindowName.h"

// After the framework's headers: the X11 headers define names such as None and Bool.
#include "app/XlibCalls.h"

void writeDesktopWindowName (juce::Component& window)
{
    auto* peer = window.getPeer();
    auto* x = XlibCalls::get();
    auto* display = XlibCalls::sharedDisplay();

    if (peer == nullptr || x == nullptr || display == nullptr)
        return;

    // A round trip on the framework's connection first, so that the window exists at the server.
    peer->isMinimised();
    const auto nativeWindow = (::Window) reinterpret_cast<juce::pointer_sized_uint> (peer->getNativeHandle());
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

    x->flush (display);
}
