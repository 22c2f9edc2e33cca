// The demo program: the editor itself, with a simulated instrument on virtual ports added to the
// port lists. Options are listed by --help.

#include <iostream>

#include "app/CorvaneApplication.h"
#include "app/DemoSession.h"

// Adds a DemoSession to the editor's start and end, and builds the editor on the session's ports
// through createMainComponent().
class DemoApplication : public CorvaneApplication
{
public:
    const juce::String getApplicationName() override { return "Tavelle Ember Editor"; }

    void initialise (const juce::String& commandLine) override
    {
        DemoOptions options;
        juce::String error;
        auto arguments = getCommandLineParameterArray();

        // Asking for --help skips the parse, so error stays empty and the exit code is 0; a failed
        // parse fills error and gives 2.
        if (arguments.contains ("--help") || ! parseDemoOptions (arguments, options, error))
        {
            if (error.isNotEmpty())
                std::cerr << error << "\n";
            std::cerr << demoUsage;
            setApplicationReturnValue (error.isNotEmpty() ? 2 : 0);
            quit();
            return;
        }

        // createMainComponent() dereferences session, so it has to exist before the base class
        // starts up.
        session = std::make_unique<DemoSession> (options);
        CorvaneApplication::initialise (commandLine);
    }

    void shutdown() override
    {
        // The editor was built on the session's ports, so the session goes only after the base
        // class has shut down.
        CorvaneApplication::shutdown();
        session = nullptr;
    }

protected:
    std::unique_ptr<MainComponent> createMainComponent (const juce::String&) override
    {
        auto editor = std::make_unique<MainComponent> (session->getPorts());
        session->attach (*editor);
        return editor;
    }

private:
    std::unique_ptr<DemoSession> session;
};

START_JUCE_APPLICATION (DemoApplication)
