// Runs every test on the process's main thread, which is JUCE's message thread, so that
// components, timers and modal loops behave as they do in the editor.
//
// With EMBER_TEST_OWN_DISPLAY set (scripts/test sets it), the process first makes a desktop of
// its own: an Xvfb server on a display that Xvfb picks itself, and a fresh home folder, so that
// CTest can run tests side by side without their windows, focus, popups or settings files
// meeting. CTest runs each test in a process of its own, so each test has both to itself.

#include "support/DesktopSession.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace test
{
void createWindowManagerAtoms(); // controls/XServerAtoms.cpp
}

namespace
{
/** An Xvfb server and a home folder for this process's life. The server is a child that the
    kernel stops when this process ends in any way (a crash, a time-out's kill), so none is left
    behind. */
class OwnDesktop
{
public:
    OwnDesktop()
    {
        char homeTemplate[] = "/tmp/ember-test-home-XXXXXX";

        if (::mkdtemp (homeTemplate) == nullptr)
        {
            problem = "no home folder could be made";
            return;
        }

        home = homeTemplate;
        ::setenv ("HOME", home.c_str(), 1);

        // A display number that a test running alongside took makes the server end at once.
        std::string number;

        for (int attempt = 0; attempt < 20 && number.empty(); ++attempt)
            number = startServer (test::candidateDisplayNumber());

        if (number.empty())
        {
            problem = "Xvfb did not start";
            return;
        }

        ::setenv ("DISPLAY", (":" + number).c_str(), 1);
        test::createWindowManagerAtoms();
    }

    ~OwnDesktop()
    {
        if (server > 0)
        {
            ::kill (server, SIGTERM);
            ::waitpid (server, nullptr, 0);
        }

        if (! home.empty())
            juce::File (home).deleteRecursively();
    }

    std::string problem;

private:
    /** Starts Xvfb on the display; the display's number once it takes clients, or nothing. */
    std::string startServer (int display)
    {
        int numberPipe[2];

        if (::pipe (numberPipe) != 0)
            return {};

        const auto parent = ::getpid();
        const auto name = ":" + std::to_string (display);
        server = ::fork();

        if (server == 0)
        {
            ::prctl (PR_SET_PDEATHSIG, SIGTERM);

            if (::getppid() != parent)
                ::_exit (1);

            ::close (numberPipe[0]);
            ::dup2 (numberPipe[1], 3);

            if (numberPipe[1] != 3)
                ::close (numberPipe[1]);

            if (std::freopen ("/dev/null", "w", stderr) == nullptr)
                ::_exit (1);

            // The same screen as xvfb-run's, which these tests ran under before.
            ::execlp ("Xvfb",
                      "Xvfb",
                      name.c_str(),
                      "-displayfd",
                      "3",
                      "-nolisten",
                      "tcp",
                      "-screen",
                      "0",
                      "1280x1024x24",
                      nullptr);
            ::_exit (127);
        }

        ::close (numberPipe[1]);

        if (server < 0)
        {
            ::close (numberPipe[0]);
            return {};
        }

        // Xvfb writes the number once it takes clients (a loaded machine can be slow); the pipe
        // closes without it when the server ends.
        std::string number;
        pollfd readable { numberPipe[0], POLLIN, 0 };

        while (::poll (&readable, 1, 30000) > 0)
        {
            char c = 0;

            if (::read (numberPipe[0], &c, 1) != 1 || c == '\n')
                break;

            number += c;
        }

        ::close (numberPipe[0]);

        if (number.empty())
        {
            ::kill (server, SIGTERM);
            ::waitpid (server, nullptr, 0);
            server = -1;
        }

        return number;
    }

    pid_t server = -1;
    std::string home;
};
} // namespace

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);

    if (::testing::GTEST_FLAG (list_tests))
        return RUN_ALL_TESTS();

    std::unique_ptr<OwnDesktop> desktop;

    if (std::getenv ("EMBER_TEST_OWN_DISPLAY") != nullptr)
    {
        desktop = std::make_unique<OwnDesktop>();

        if (! desktop->problem.empty())
        {
            std::fprintf (stderr, "No desktop of the test's own: %s\n", desktop->problem.c_str());
            return 1;
        }
    }

    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juceInitialiser;
        result = RUN_ALL_TESTS();
    }
    return result;
}
