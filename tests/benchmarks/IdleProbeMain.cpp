// Bench-only build of the editor with the simulated instrument on virtual ports, as the demo
// program runs it: it clicks connect, waits for the connected state, then measures its own CPU
// on the application's real, blocking event loop (StartupProbe.h's IdleMeter) and prints:
//     idle cpu_percent <percent of one core> seconds <wall> pings <keep-alive requests answered> connected <0|1>

#include "StartupProbe.h"
#include "app/CorvaneApplication.h"
#include "app/DemoSession.h"

class IdleProbe : public CorvaneApplication, private juce::Timer
{
public:
    void initialise (const juce::String& commandLine) override
    {
        session = std::make_unique<DemoSession> (DemoOptions {});
        CorvaneApplication::initialise (commandLine);
        editor->getHeader().connectButton.triggerClick();

        meter.onMeasured = [this] (double percent, double seconds)
        {
            std::printf ("idle cpu_percent %.4f seconds %.3f pings %d connected %d\n",
                         percent,
                         seconds,
                         session->getInstrument()->getVersionRequestsAnswered() - pingsAtStart,
                         editor->getLinkState().connected ? 1 : 0);
            std::fflush (stdout);
            quit();
        };

        startTimer (50);
    }

    void shutdown() override
    {
        stopTimer();
        CorvaneApplication::shutdown();
        session = nullptr;
    }

protected:
    std::unique_ptr<MainComponent> createMainComponent (const juce::String&) override
    {
        auto component = std::make_unique<MainComponent> (session->getPorts());
        editor = component.get();
        return component;
    }

private:
    // Waits for the connected state, then hands over to the meter.
    void timerCallback() override
    {
        if (editor->getLinkState().connected)
        {
            stopTimer();
            pingsAtStart = session->getInstrument()->getVersionRequestsAnswered();
            meter.start();
        }
        else if (juce::Time::getMillisecondCounterHiRes() - startMs > 10000.0)
        {
            stopTimer();
            std::fputs ("the editor did not connect\n", stderr);
            setApplicationReturnValue (1);
            quit();
        }
    }

    std::unique_ptr<DemoSession> session;
    MainComponent* editor = nullptr;
    startup_probe::IdleMeter meter;
    double startMs = juce::Time::getMillisecondCounterHiRes();
    int pingsAtStart = 0;
};

START_JUCE_APPLICATION (IdleProbe)
