// Bench-only build of the editor: the application itself, with the first-paint probe added.

#include "StartupProbe.h"
#include "app/CorvaneApplication.h"

class ProbedEditor : public CorvaneApplication
{
public:
    void initialise (const juce::String& commandLine) override
    {
        CorvaneApplication::initialise (commandLine);
        probe = startup_probe::attachToFirstWindow();
    }

    void shutdown() override
    {
        probe = nullptr;
        CorvaneApplication::shutdown();
    }

private:
    std::unique_ptr<startup_probe::PaintProbe> probe;
};

START_JUCE_APPLICATION (ProbedEditor)
