#pragma once

// A desktop of the tests' own: a fresh Xvfb display with the openbox window manager on it, and
// programs started on it as a user starts them. Each runs as a process of its own; the X tools
// (xdotool, xprop) look at and drive what they show.

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace test
{
/** A child process started with the current environment plus some variables; stopped with
    SIGTERM (so that an X server removes its lock file) when it is dropped. */
class Process
{
public:
    Process (const juce::StringArray& command, const juce::StringPairArray& extraEnvironment = {})
    {
        std::vector<std::string> arguments, environment;

        for (const auto& argument : command)
            arguments.push_back (argument.toStdString());

        for (auto** variable = environ; *variable != nullptr; ++variable)
        {
            const juce::String text (*variable);
            if (! extraEnvironment.containsKey (text.upToFirstOccurrenceOf ("=", false, false)))
                environment.push_back (*variable);
        }

        for (const auto& key : extraEnvironment.getAllKeys())
            environment.push_back ((key + "=" + extraEnvironment[key]).toStdString());

        std::vector<char*> argv, envp;
        for (auto& a : arguments)
            argv.push_back (a.data());
        for (auto& e : environment)
            envp.push_back (e.data());
        argv.push_back (nullptr);
        envp.push_back (nullptr);

        if (::posix_spawnp (&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0)
            pid = -1;
    }

    ~Process() { stop(); }

    bool started() const { return pid > 0; }

    /** Waits for the process to end by itself; its exit status, or -1 if it is still running. */
    int waitForExit (int timeoutMs)
    {
        for (const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;;)
        {
            if (pid <= 0)
                return exitStatus;

            int status = 0;
            if (::waitpid (pid, &status, WNOHANG) == pid)
            {
                pid = -1;
                exitStatus = WIFEXITED (status) ? WEXITSTATUS (status) : 128 + WTERMSIG (status);
                return exitStatus;
            }

            if (juce::Time::getMillisecondCounter() > end)
                return -1;

            juce::Thread::sleep (20);
        }
    }

    void stop()
    {
        if (pid <= 0)
            return;

        ::kill (pid, SIGTERM);

        if (waitForExit (5000) == -1)
        {
            ::kill (pid, SIGKILL);
            ::waitpid (pid, nullptr, 0);
            pid = -1;
        }
    }

private:
    pid_t pid = -1;
    int exitStatus = -1;
};

/** Runs a command to its end and returns what it wrote to its standard output. */
inline juce::String outputOf (const juce::StringArray& command, int timeoutMs = 10000)
{
    juce::ChildProcess process;

    if (! process.start (command, juce::ChildProcess::wantStdOut))
        return {};

    auto output = process.readAllProcessOutput();
    process.waitForProcessToFinish (timeoutMs);
    return output;
}

/** Waits until the condition holds or the time is up; true if it held. */
inline bool waitFor (const std::function<bool()>& condition, int timeoutMs)
{
    for (const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs; ! condition();)
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;

        juce::Thread::sleep (50);
    }

    return true;
}

/** A display number for an X server of the tests' own. Never :0, which the framework opens when
    DISPLAY is not set (a test of a program started without a display counts on nothing being
    there), and spread by process so that tests running side by side rarely try the same one;
    when one is taken, the server started on it ends at once and the caller tries the next. */
inline int candidateDisplayNumber()
{
    static int tries = 0;
    return 100 + (int) ((::getpid() * 7919L + tries++) % 30000);
}

/** A fresh X display with openbox managing its windows, for the fixture's life. */
class DesktopSession
{
public:
    /** The screen as Xvfb takes it: width x height x depth. */
    explicit DesktopSession (juce::String screenToUse = "1280x1024x24")
        : screen (std::move (screenToUse))
    {
        // A loaded machine can be slow to bring a server up, and a display number can be taken
        // by a test running alongside: a few tries before giving up.
        for (int attempt = 0; attempt < 10 && ! running; ++attempt)
            running = start();
    }

    ~DesktopSession()
    {
        windowManager = nullptr;
        server = nullptr;
    }

    /** True once the display is up and the window manager runs on it. */
    bool isRunning() const { return running; }

    /** What went wrong if it is not running. */
    juce::String getProblem() const { return problem; }

    /** DISPLAY for the programs started on this desktop. */
    juce::StringPairArray environment() const
    {
        juce::StringPairArray variables;
        variables.set ("DISPLAY", display);
        return variables;
    }

    /** Runs an X tool on this display and returns its output. */
    juce::String x (juce::StringArray command) const
    {
        command.insert (0, "DISPLAY=" + display);
        command.insert (0, "env");
        return outputOf (command);
    }

    /** The visible top-level window with exactly this title, once one is there; empty if none came. */
    juce::String waitForWindow (const juce::String& title, int timeoutMs = 60000) const
    {
        juce::String id;
        waitFor (
            [&]
            {
                id = x ({ "xdotool", "search", "--onlyvisible", "--name", "^" + title + "$" }).trim();
                return id.isNotEmpty() && ! id.containsChar ('\n');
            },
            timeoutMs);
        return id;
    }

    /** The window's size as "1024x715". */
    juce::String sizeOf (const juce::String& window) const
    {
        return x ({ "xdotool", "getwindowgeometry", window }).fromFirstOccurrenceOf ("Geometry:", false, false).trim();
    }

private:
    bool start()
    {
        windowManager = nullptr;
        server = nullptr;
        numberFile.getFile().deleteFile();

        // Xvfb writes the display number to the file once it takes clients, and ends at once
        // when the number is taken.
        server = std::make_unique<Process> (juce::StringArray {
            "/bin/sh",
            "-c",
            "exec Xvfb :" + juce::String (candidateDisplayNumber()) + " -displayfd 3 -nolisten tcp -screen 0 " + screen
                + " 3>'" + numberFile.getFile().getFullPathName() + "' 2>/dev/null" });

        if (! waitFor (
                [this] {
                    return numberFile.getFile().loadFileAsString().trim().isNotEmpty() || server->waitForExit (0) != -1;
                },
                20000)
            || numberFile.getFile().loadFileAsString().trim().isEmpty())
        {
            problem = "Xvfb did not start";
            return false;
        }

        display = ":" + numberFile.getFile().loadFileAsString().trim();
        windowManager = std::make_unique<Process> (juce::StringArray { "openbox" }, environment());

        // The window manager announces itself on the root window once it manages windows.
        if (! waitFor (
                [this] {
                    return x ({ "xprop", "-root", "_NET_SUPPORTING_WM_CHECK" }).contains ("window id");
                },
                20000))
        {
            problem = "openbox did not start on " + display;
            return false;
        }

        return true;
    }

    juce::TemporaryFile numberFile;
    juce::String screen, display, problem;
    std::unique_ptr<Process> server, windowManager;
    bool running = false;
};
} // namespace test
