// Runs a fuzz target once over every input file given (or every file in a folder given),
// without libFuzzer: the quick replay of the corpus that scripts/test makes in its sanitizer
// build. A broken invariant or a sanitizer's finding ends the process as in a fuzzing run.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerInitialize (int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size);

int main (int argc, char** argv)
{
    LLVMFuzzerInitialize (&argc, &argv);

    std::vector<std::filesystem::path> inputs;
    for (int i = 1; i < argc; ++i)
    {
        if (std::filesystem::is_directory (argv[i]))
        {
            for (const auto& entry : std::filesystem::directory_iterator (argv[i]))
                if (entry.is_regular_file())
                    inputs.push_back (entry.path());
        }
        else
        {
            inputs.emplace_back (argv[i]);
        }
    }

    for (const auto& path : inputs)
    {
        std::ifstream stream (path, std::ios::binary);
        const std::vector<char> bytes ((std::istreambuf_iterator<char> (stream)), std::istreambuf_iterator<char>());
        LLVMFuzzerTestOneInput ((const uint8_t*) bytes.data(), bytes.size());
    }

    std::printf ("%s: %zu inputs replayed\n", argv[0], inputs.size());
    std::fflush (stdout);

    // The targets keep the framework alive for the whole run, as libFuzzer does; end without
    // tearing it down.
    std::_Exit (0);
}
