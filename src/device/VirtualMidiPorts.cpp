/*
 * Routes messages between named endpoints inside the process. The registry and the open handles
 * share ownership of an endpoint, so a handle stays usable after its name is removed. registryLock
 * guards the two lists, while each endpoint's own lock guards its callbacks or its receiver. No
 * function here takes an endpoint's lock while it holds registryLock, so a callback may list
 * ports, and a slow callback does not hold up the registry.
 */
#include "device/VirtualMidiPorts.h"

struct VirtualMidiPorts::InputEndpoint
{
    explicit InputEndpoint (const juce::String& n)
        : name (n)
    {
    }

    const juce::String name;

    // Held while callbacks run, so that closing a handle waits for a delivery in progress.
    std::mutex callbackLock;
    // In order of opening, which is also the order of delivery.
    std::vector<std::pair<int, InputCallback>> handles;
    // Ids are not reused within an endpoint, so a closing handle finds its own entry whatever has
    // been erased around it.
    int nextHandleId = 0;
};

struct VirtualMidiPorts::OutputEndpoint
{
    OutputEndpoint (const juce::String& n, Receiver r)
        : name (n)
        , receiver (std::move (r))
    {
    }

    const juce::String name;

    // Held while the receiver runs, so that removing the output waits for a send in progress.
    std::mutex receiverLock;
    Receiver receiver;
};

class VirtualMidiPorts::InputHandle : public MidiInputPort
{
public:
    InputHandle (std::shared_ptr<InputEndpoint> e, InputCallback callback)
        : endpoint (std::move (e))
    {
        // The mutex is not recursive: a callback must not open or close a handle of the input that
        // is calling it.
        const std::lock_guard<std::mutex> guard (endpoint->callbackLock);
        id = endpoint->nextHandleId++;
        endpoint->handles.emplace_back (id, std::move (callback));
    }

    ~InputHandle() override
    {
        // Blocks until a delivery in progress has finished; after that the callback is gone from
        // the list.
        const std::lock_guard<std::mutex> guard (endpoint->callbackLock);
        auto& handles = endpoint->handles;
        // After removeInput() the list is already empty, and this erases nothing.
        handles.erase (
            std::remove_if (handles.begin(), handles.end(), [this] (const auto& h) { return h.first == id; }),
            handles.end());
    }

private:
    std::shared_ptr<InputEndpoint> endpoint;
    int id = 0;
};

class VirtualMidiPorts::OutputHandle : public MidiOutputPort
{
public:
    explicit OutputHandle (std::shared_ptr<OutputEndpoint> e)
        : endpoint (std::move (e))
    {
    }

    void sendMessageNow (const juce::MidiMessage& message) override
    {
        // Sends to one output from several threads run one after another, so the receiver is not
        // entered twice at once through its handles.
        const std::lock_guard<std::mutex> guard (endpoint->receiverLock);

        // Once removeOutput() has cleared the receiver, a message sent through an old handle is
        // dropped silently.
        if (endpoint->receiver != nullptr)
            endpoint->receiver (message);
    }

private:
    std::shared_ptr<OutputEndpoint> endpoint;
};

//==============================================================================
VirtualMidiPorts::VirtualMidiPorts() = default;
VirtualMidiPorts::~VirtualMidiPorts() = default;

bool VirtualMidiPorts::addInput (const juce::String& name)
{
    // The search and the insertion share one lock; otherwise two threads could both add the same
    // name.
    const std::lock_guard<std::mutex> guard (registryLock);

    for (auto& input : inputs)
        if (input->name == name)
            return false;

    inputs.push_back (std::make_shared<InputEndpoint> (name));
    return true;
}

void VirtualMidiPorts::removeInput (const juce::String& name)
{
    // Keeps the endpoint alive past the erase, even when no handle is open, because its lock is
    // still needed below.
    std::shared_ptr<InputEndpoint> removed;

    {
        const std::lock_guard<std::mutex> guard (registryLock);
        auto found = std::find_if (inputs.begin(), inputs.end(), [&] (const auto& i) { return i->name == name; });

        if (found == inputs.end())
            return;

        removed = *found;
        inputs.erase (found);
    }

    // A delivery may have found the endpoint just before it was unlisted; this waits for it, then
    // detaches the callbacks of the handles still open.
    const std::lock_guard<std::mutex> guard (removed->callbackLock);
    removed->handles.clear();
}

// Returns a shared pointer, so the endpoint survives a removal that happens after the lock is
// released.
std::shared_ptr<VirtualMidiPorts::InputEndpoint> VirtualMidiPorts::findInput (const juce::String& name) const
{
    const std::lock_guard<std::mutex> guard (registryLock);

    for (auto& input : inputs)
        if (input->name == name)
            return input;

    return {};
}

// The result tells only whether the name is registered: true also when no handle is open or the
// message was dropped as incomplete.
bool VirtualMidiPorts::deliverToInput (const juce::String& name, const juce::MidiMessage& message)
{
    auto endpoint = findInput (name);

    if (endpoint == nullptr)
        return false;

    // The same promise as the system's ports: a cut-off SysEx message reaches no callback.
    if (! isCompleteMidiMessage (message))
        return true;

    // The callbacks run under this lock, so two deliveries to one input cannot overlap.
    const std::lock_guard<std::mutex> guard (endpoint->callbackLock);

    for (auto& handle : endpoint->handles)
        handle.second (message);

    return true;
}

bool VirtualMidiPorts::addOutput (const juce::String& name, Receiver receiver)
{
    const std::lock_guard<std::mutex> guard (registryLock);

    for (auto& output : outputs)
        if (output->name == name)
            return false;

    outputs.push_back (std::make_shared<OutputEndpoint> (name, std::move (receiver)));
    return true;
}

void VirtualMidiPorts::removeOutput (const juce::String& name)
{
    std::shared_ptr<OutputEndpoint> removed;

    {
        const std::lock_guard<std::mutex> guard (registryLock);
        auto found = std::find_if (outputs.begin(), outputs.end(), [&] (const auto& o) { return o->name == name; });

        if (found == outputs.end())
            return;

        removed = *found;
        outputs.erase (found);
    }

    // Taken after registryLock is released: a receiver that is running may itself need the
    // registry.
    const std::lock_guard<std::mutex> guard (removed->receiverLock);
    removed->receiver = nullptr;
}

juce::StringArray VirtualMidiPorts::getInputNames()
{
    const std::lock_guard<std::mutex> guard (registryLock);
    juce::StringArray names;

    for (auto& input : inputs)
        names.add (input->name);

    return names;
}

juce::StringArray VirtualMidiPorts::getOutputNames()
{
    const std::lock_guard<std::mutex> guard (registryLock);
    juce::StringArray names;

    for (auto& output : outputs)
        names.add (output->name);

    return names;
}

std::unique_ptr<MidiInputPort> VirtualMidiPorts::openInput (int index, InputCallback onMessage)
{
    if (onMessage == nullptr)
        return {};

    std::shared_ptr<InputEndpoint> endpoint;

    {
        const std::lock_guard<std::mutex> guard (registryLock);

        if (! juce::isPositiveAndBelow (index, (int) inputs.size()))
            return {};

        endpoint = inputs[(size_t) index];
    }

    // Built outside registryLock because the handle's constructor waits for the callback lock,
    // which a running delivery may hold.
    return std::make_unique<InputHandle> (std::move (endpoint), std::move (onMessage));
}

std::unique_ptr<MidiOutputPort> VirtualMidiPorts::openOutput (int index)
{
    const std::lock_guard<std::mutex> guard (registryLock);

    if (! juce::isPositiveAndBelow (index, (int) outputs.size()))
        return {};

    // The constructor takes no lock, so it can run while the registry is held.
    return std::make_unique<OutputHandle> (outputs[(size_t) index]);
}
