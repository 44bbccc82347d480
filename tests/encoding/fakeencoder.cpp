// A stand-in for lame, flac and audiocv in the tests and the benchmark. It takes the
// command lines the encoder tool gives those programs: the output is the argument after
// "--output-name=" when there is one (the input is then the argument before it), otherwise
// the last argument (the input the one before it).
//
// What it does is chosen by KRV_FAKE_MODE_<program name> or KRV_FAKE_MODE:
//   copy      copies the input to the output and exits 0 (the default)
//   small     writes 16 bytes and exits 0
//   nooutput  writes nothing and exits 0
//   empty     creates an empty output and exits 0
//   partial   writes part of the output and exits 3
//   crash     writes part of the output and aborts (a crash)
//   sleep     writes part of the output and sleeps until it is stopped
//   stubborn  like sleep, but ignores SIGTERM (only a kill stops it)
// KRV_FAKE_ARGV names a file to which each call appends one line: the program name and
// every argument, separated by the byte 0x1F.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::string BaseName(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

bool WriteBytes(const std::string& path, const std::string& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

std::string ReadAll(const std::string& path) {
    std::string bytes;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return bytes;
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
    std::fclose(f);
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string name = BaseName(argv[0]);
    if (const char* log = std::getenv("KRV_FAKE_ARGV")) {
        std::string line = name;
        for (int i = 1; i < argc; ++i) line += std::string("\x1f") + argv[i];
        line += "\n";
        if (std::FILE* f = std::fopen(log, "ab")) {
            std::fwrite(line.data(), 1, line.size(), f);
            std::fclose(f);
        }
    }
    std::string input, output;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--output-name=", 14) == 0) {
            output = argv[i] + 14;
            if (i > 1) input = argv[i - 1];
        }
    }
    if (output.empty() && argc >= 3) {
        output = argv[argc - 1];
        input = argv[argc - 2];
    }
    const char* mode = std::getenv(("KRV_FAKE_MODE_" + name).c_str());
    if (!mode) mode = std::getenv("KRV_FAKE_MODE");
    const std::string m = mode ? mode : "copy";
    std::printf("fake %s: %s -> %s (%s)\n", name.c_str(), input.c_str(), output.c_str(), m.c_str());
    std::fflush(stdout);
    if (output.empty()) return 2;

    if (m == "copy") return WriteBytes(output, ReadAll(input)) ? 0 : 1;
    if (m == "small") return WriteBytes(output, "0123456789abcdef") ? 0 : 1;
    if (m == "nooutput") return 0;
    if (m == "empty") return WriteBytes(output, "") ? 0 : 1;
    WriteBytes(output, "partial output");
    if (m == "partial") return 3;
    if (m == "crash") std::abort();
    if (m == "stubborn") std::signal(SIGTERM, SIG_IGN);
    if (m == "sleep" || m == "stubborn") {
        for (;;) pause();
    }
    return 4;
}
